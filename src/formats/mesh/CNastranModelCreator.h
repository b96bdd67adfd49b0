#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CRepeatedIds.h"
#include "model/containers/CCollection.h"
#include "platform/TextInput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CComponentEntity;
class CElementSet;
class CEntityGroup;
class CEntityNode;
class CNodeSet;

// Reads Nastran bulk data in small fixed fields (".nas"), with the component names and
// colours that HyperMesh keeps in comments:
//
//   $$ ...                          comment
//   $HMNAME COMP    <id 24-31><"name" 32-63>     names the family of a property id
//   $HMCOLOR COMP   <id 24-31><index 32-39>      colours it (HWCOLOR too)
//   $HMNAME LOADCOLS ... (any kind but COMP or COMPS)  another entity's: read over
//   $HMMOVE <id 8>  then "$" lines of element ids at 8, 16, ... 72: extra members
//   GRID    <id>    <cp>    <x>     <y>     <z>
//   CTRIA3, CQUAD4, CTETRA, CHEXA, CPENTA, CROD, CPOINT: <id> <pid> <nodes from 24 ...>
//   CWELD   <id>    <pid>   ...     <ga 40> <gb 48>
//   BEGIN BULK, CEND, ENDDATA, PSHELL   read over; any other card is an unknown label
//
// A node field holding "+" (or field 10 holding "+..." ) continues the card on the next
// line that is no comment. Each property id collects its element ids in a family, a component that
// the read hands to the component group in ascending id order. Large and free fields are not read.
//
// An id given twice keeps its later card; one line counts the node and element ids given more
// than once. A file that opens its bulk data and ends before ENDDATA may be cut inside its last
// card, and a line says so.
class CNastranModelCreator : public CFileModelCreator {
public:
    static constexpr unsigned maxNodes = 16;

    explicit CNastranModelCreator(const std::wstring& path);
    ~CNastranModelCreator() override;

    std::unique_ptr<CModel> create() override;
    // Reads the file into a new group named after it, placed last under the model's root
    // once the file was read; false, with the model untouched, when it cannot be opened.
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // Reads into the target's own node and element sets (made when it has none) and adds
    // the families to the component group. False when the file cannot be opened or there
    // is no component group.
    bool read(const std::wstring& path, CEntityNode* target, CEntityGroup* componentGroup);

    void readCard(std::string& line);
    void readGrid(const std::string& line);
    // False when the node count is above maxNodes. Continuation lines replace line.
    bool readElement(unsigned base, int classCode, unsigned nodeCount, std::string& line);
    void readHyperMeshComment(std::string& line);
    void readHmName(const std::string& line);
    void readHmColor(const std::string& line);
    // Reads the record's id lines into line; the line after them is held for the next read.
    void readHmMove(std::string& line);
    void addToFamily(unsigned propertyId, unsigned elementId);
    // Forgets the families (the tree owns them by now).
    void clearFamilies();

    unsigned nodeIds[maxNodes] = {};
    // By property id; it follows the ids in use, so one id near the limit costs a small page
    // of its own and the directory over the range below it.
    CCollection<CComponentEntity*> families;
    double scale = 1.0;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    // Lines straight from the text layer into the reused line buffers: no copy per line.
    platform::TextInput reader;

private:
    // The family entry of an element that a later card replaced.
    struct Member {
        unsigned family;
        unsigned element;
        bool operator<(const Member& other) const {
            return family != other.family ? family < other.family : element < other.element;
        }
    };
    using Members = std::vector<Member>;

    void readLines();
    void readLine(std::string& line);
    void reportCut(const std::wstring& path) const;
    void dropReplacedMembers();
    static void dropMembers(std::vector<unsigned>& ids, Members::iterator first,
                            Members::iterator end);
    void handOverFamilies(CEntityGroup* componentGroup);
    void deleteFamilies();
    void storeElement(unsigned id, int classCode, std::int32_t propertyId);
    // The family of a property id or component id read from the file; throws a line
    // failure for an id that no table can index (negative, or too large).
    unsigned familyId(std::int32_t id, const std::string& line) const;
    // "Line : ", the line's number in the file and the line in quotes.
    std::wstring failureText(const std::string& line, std::int32_t number) const;
    [[noreturn]] void fail(const std::string& line) const;

    // The held line first, if any.
    bool nextLine(std::string& line);
    // Hands line back, to be the next line read.
    void holdLine(std::string& line);
    // The next line that is no comment, reading the HyperMesh records on the way.
    bool nextContinuation(std::string& line);
    // The number of the last line read, from 1, continuation and record lines included.
    std::int32_t lineNumber() const;

    std::string line_;
    std::string next_;
    std::string held_;
    bool holding_ = false;
    CRepeatedIds repeatedElements;
    CRepeatedIds repeatedNodes;
    Members replacedMembers;
    // BEGIN BULK read and no ENDDATA after it yet.
    bool bulkOpen = false;
};
