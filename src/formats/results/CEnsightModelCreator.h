#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "formats/results/CEnsightCaseFile.h"
#include "foundation/CBinaryFileReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CComponentEntity;
class CElement;
class CStaticFloatValueSet;

// Reads an EnSight Gold case (".case", read by CEnsightCaseFile) with its C-binary geometry and
// scalar variables per node and per element; a transient case is read at its first step.
//
// Geometry: "C Binary", two descriptions, "node id <off|assign|given|ignore>", "element id
// ...", an optional "extents" record of six reals, then parts to the end of the file (or to
// "END TIME STEP"):
//
//   part / number / description
//   coordinates / n / [n node ids] / n x / n y / n z      then element blocks up to the next
//   <element type> / m / [m element ids] / nodes ...       part: every block is read (a part
//                                                          of points alone holds none)
//   block [curvilinear|rectilinear|uniform] [iblanked] [with_ghost] [range] / i j k / ...
//                                                          quads or hexahedra over i x j x k
//
// Element types drawn: point, bar2, tria3, quad4, nsided, tetra4, pyramid5, penta6, hexa8,
// nfaced (and their g_ ghost forms); the quadratic ones are read over by their length with one
// message per type and file. Files are named relative to the case's folder. Node and element
// ids run from 1 over all parts in file order. The binary files are big-endian as EnSight
// writes them, or little-endian as many converters write them: the first part tells which.
// Every count is checked against the bytes left before anything is read or sized by it; a file
// that ends inside a part keeps the parts before it, and one that ends before anything of it
// is made gives no model. A polyhedron (nfaced) whose faces one element cannot hold with its
// nodes is kept as the polygon of its nodes, with a line. Variable files follow the geometry's
// parts and blocks, so that every value lands on its own node or element: the blocks of parts
// the geometry does not hold are read over, a block that does not fit its part gives no value,
// and a variable of no value is not kept. After the case, the interface flow report is
// printed when the model has "InterfaceVolumeFlow" and "Phase".
class CEnsightModelCreator : public CFileModelCreator {
public:
    static constexpr std::size_t recordSize = 80;
    static constexpr std::size_t headerRecords = 5;

    explicit CEnsightModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

    // The new model, or null, with a message saying why, when the case or its geometry cannot
    // be read.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    bool readCase(const std::wstring& path);
    // The geometry into the model (made by readCase, or by the caller beforehand). False when
    // the file does not open or is not C binary (the second says why).
    bool readGeometry(const std::wstring& path);
    bool readGeometry(CBinaryFileReader& reader, const std::wstring& path);
    // A variable entry of the case, its file at its first step relative to folder.
    bool readVariable(const CEnsightCaseFile& caseFile, const CEnsightCaseFile::Entry& entry,
                      const std::wstring& folder);
    void readVariable(int location, const std::wstring& name, CBinaryFileReader& reader,
                      const std::wstring& path);
    void reportInterfaceFlow(double radius, const std::wstring& flowName);

    std::unique_ptr<CModel> model;
    // The order the geometry was found in; variable files are read in it.
    ByteOrder byteOrder = ByteOrder::Big;

    // A part as read from the file and a structured part's grid, known only to the reader's
    // own files.
    struct PartData;
    struct Structured;

private:
    // One element block of a part as the model holds it: its type word, its count, and where
    // its elements went (firstElement 0: not drawn; ids: per element, 0 for a blanked cell).
    struct BlockRange {
        std::string word;
        std::uint32_t count = 0;
        unsigned firstElement = 0;
        std::vector<unsigned> ids;
    };
    // Where each part's nodes and elements went, so that the blocks of a variable file land
    // on their own part's ids.
    struct PartRange {
        std::uint32_t number = 0;
        unsigned firstNode = 1;
        unsigned nodeCount = 0;
        std::vector<BlockRange> blocks;
    };

    // next: read on with the record after the part; truncated: the file ends inside the part,
    // which is dropped; stop: a record this reader cannot go past, the part kept as read.
    enum class PartRead { next, truncated, stop };

    bool readHeader(CBinaryFileReader& reader, const std::wstring& path, std::string& record);
    PartRead readPart(CBinaryFileReader& reader, std::string& record, bool first,
                      const std::wstring& path);
    bool chooseByteOrder(CBinaryFileReader& reader, const unsigned char* number,
                         const unsigned char* count, std::uint64_t perCount);
    PartRead readCoordinates(CBinaryFileReader& reader, PartData& part);
    PartRead readElementBlocks(CBinaryFileReader& reader, PartData& part, std::string& record,
                               const std::wstring& path);
    PartRead readElementBlock(CBinaryFileReader& reader, PartData& part, const std::string& word,
                              const std::wstring& path);
    PartRead readStructured(CBinaryFileReader& reader, PartData& part, std::string& record,
                            const std::wstring& path);
    PartRead readGrid(CBinaryFileReader& reader, Structured& grid, PartData& part,
                      const std::wstring& path);
    static std::uint64_t structuredWordsPerI(const std::string& kind);
    // Makes the part's nodes, elements and component; says which polyhedra it keeps without
    // their faces.
    void addPart(PartData& part, const std::wstring& path);
    void addStructuredCells(PartData& part, PartRange& range);

    // What the blocks of one variable file gave: how many blocks it began (those of parts that
    // the geometry does not hold too), how many values reached a node or element, the blocks of
    // absent parts, and whether every block fitted its part.
    struct VariableRead {
        unsigned blocks = 0;
        std::size_t placed = 0;
        unsigned absentParts = 0;
        std::vector<std::uint32_t> absentNumbers; // the first few, to name them
        bool fits = true;
    };
    // Where one block's values go: count values, to ids (0: nowhere) or else from first on (0:
    // not drawn).
    struct ValueTarget {
        std::uint32_t count = 0;
        unsigned first = 0;
        const std::vector<unsigned>* ids = nullptr;
    };

    void reportVariable(const VariableRead& read, const std::wstring& name,
                        const std::wstring& path) const;
    void readVariableBlocks(CBinaryFileReader& reader, CStaticFloatValueSet& values, int location,
                            const std::wstring& path, VariableRead& read) const;
    // The part's blocks; record is the record after the part on return, empty at the end of the
    // file. False where a block does not fit the part.
    bool readPartValues(CBinaryFileReader& reader, CStaticFloatValueSet& values, int location,
                        const PartRange& part, std::string& record, const std::wstring& path,
                        VariableRead& read) const;
    static bool targetOf(const PartRange& part, int location, const std::string& key,
                         std::vector<bool>& used, unsigned blocksOfPart, ValueTarget& target);

    std::vector<PartRange> parts;
    unsigned nextNodeId = 1;
    unsigned nextElementId = 1;
    // The geometry being read ends inside its header.
    bool geometryCut = false;
    bool nodeIdsListed = false;
    bool elementIdsListed = false;
    // The element types read over in the geometry being read, each reported once.
    std::set<std::string> skippedTypes;
};
