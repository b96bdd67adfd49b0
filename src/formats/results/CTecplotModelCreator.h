#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CTextFileReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CAutoFloatValueSet;
class CElement;
class CElementSet;
class CNodeSet;
class CValueSetCollection;

// Reads the first finite-element zone of Tecplot text (".tec"):
//
//   line 1   title, not read
//   line 2   VARIABLES = X, Y, Z, T ...   names apart by commas, blanks or both, in double
//            quotes or not; a name that is x, y or z (any letter case, without its quotes and
//            blanks) is that coordinate, in the place it stands; the first name is x when no
//            name is x and it names no coordinate itself; every other name is a value
//            variable. An unquoted name between commas is kept whole (blanks, line end)
//   line 3   ZONE T="...", N=8, E=1, ET=BRICK, F=FEBLOCK   keywords anywhere on the line:
//            the element type by ET= (brick, tetrahedron, quadrilateral, triangle) or ZONETYPE=
//            (FEBRICK ...), any letter case; without either, the fourth comma field names it;
//            the counts by N= / NODES= and E= / ELEMENTS=; the packing by F= or DATAPACKING=;
//            with counts, VARLOCATION=([4-5]=CELLCENTERED) gives variables one value a cell
//   line 4   not read, unless the zone gives its counts and the line holds numbers: then it is
//            the first line of the data
//   block    one block of numbers per variable in the order of line 2, then one element a
//   packing  line (node ids). With counts the blocks are one stream of numbers: a variable
//            takes the next N numbers (E at the cells) wherever the lines break; a blank line
//            ends a block that falls short; E element lines follow. Without counts a
//            coordinate block ends at a line of at most one character, a variable when every
//            node has a value or at a blank line, and the elements at a blank line
//   point    with the counts only: N nodes of every variable in turn (on any number of
//   packing  lines), then E element lines
//
// Numbers stand apart by runs of blanks, tabs or commas and are decimal prefixes rounded to
// single precision. Node ids and element ids count from 1 in file order. The first coordinate
// block makes the nodes. A line that opens a further zone ends the first one; further zones
// are counted, not read, and said in one line; so is a zone whose counts are not met. Where
// the file ends short of the counts, a last line without its line end was cut: it gives no
// element, the number it ends in is no value, and a node of point packing that it leaves short
// is not made. A zone of which no node is read keeps nothing, so the load says that nothing
// could be read. The model carries results, so the viewer draws a first contour.
class CTecplotModelCreator : public CFileModelCreator {
public:
    // A name of the variable line and what its block is read into: a coordinate, nothing (a
    // coordinate named twice) or a value set of that name.
    struct Variable {
        enum class Role : unsigned char { x, y, z, none, value };
        std::string name;
        Role role = Role::value;
        bool isCoordinate() const { return role != Role::value; }
    };

    // What the zone line says.
    struct Zone {
        std::unique_ptr<CElement> blank; // of the element type; null for an unknown one
        bool pointPacking = false;
        std::optional<std::uint32_t> nodes;
        std::optional<std::uint32_t> elements;
        // The ranges of variable numbers (from 1, coordinates included) that VARLOCATION
        // places at the cells.
        std::vector<std::pair<unsigned, unsigned>> cellCentred;
        bool counted() const { return nodes && elements; }
        bool atCells(unsigned variable) const;
    };

    explicit CTecplotModelCreator(const std::wstring& path);
    ~CTecplotModelCreator() override;

    // The new model, or null when the file does not open; MessageException "Unknown Element
    // Type." for a zone line that names no element type read here, and one for point packing
    // without counts.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // The variables of the line in their order; a variable's number (VARLOCATION) is its place
    // in the list plus 1.
    std::vector<Variable> readVariables(const std::string& line) const;
    Zone readZone(const std::string& line) const;

private:
    void read();
    void readBlocks(const std::vector<Variable>& variables, CValueSetCollection& values);
    void readCountedBlocks(const Zone& zone, const std::vector<Variable>& variables,
                           CValueSetCollection& values);
    void readPointData(const Zone& zone, const std::vector<Variable>& variables,
                       CValueSetCollection& values);
    void readCoordinateBlock(Variable::Role role, bool makesNodes);
    void readNodeLine(unsigned& id, std::string_view line, Variable::Role role, bool makesNodes);
    std::unique_ptr<CAutoFloatValueSet> readValueSet(const std::string& name, unsigned end);
    void readValueLine(CAutoFloatValueSet* values, unsigned& index, std::string_view line);
    template <class Store>
    std::uint32_t readNumbers(std::uint32_t count, bool endsZone, Store store);
    void readElements(const Zone& zone);
    bool readElementLine(unsigned id, std::string_view line, CElement& blank);
    void reportCounts(const Zone& zone) const;
    void reportFurtherZones();
    // The next line of the first zone into line_, the data line kept from the header first;
    // false at the end of the file and at a line that opens a further zone.
    bool nextLine();
    // Reads lines until one is not blank; false when the zone's lines end first.
    bool skipBlankLines();
    // A word of line_ that the end of the file cuts: it runs to the end of a last line without
    // its line end, where the zone goes on, so it may be the head of a longer number.
    bool cutShort(std::string_view word, bool zoneGoesOn) const;

    CTextFileReader reader;
    CModel* model = nullptr;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    std::string line_;
    // Where the numbers of line_ not yet read begin; npos when none are left.
    std::size_t offset_ = std::string::npos;
    bool pending_ = false;
    // A line that opens a further zone has been read (and is counted).
    bool atZone_ = false;
};
