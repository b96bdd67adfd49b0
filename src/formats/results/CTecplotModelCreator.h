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
class CValueSet;

// Reads one finite-element zone of Tecplot text (".tec"):
//
//   line 1   title, not read
//   line 2   VARIABLES = X, Y, Z, T ...   comma fields; unquoted "y" and "z" are coordinates,
//            every other field after the first is a value variable (named by its text)
//   line 3   ZONE T="...", N=8, E=1, ET=BRICK, F=FEBLOCK   keywords anywhere on the line:
//            the element type by ET= (brick, tetrahedron, quadrilateral, triangle) or ZONETYPE=
//            (FEBRICK ...), any letter case; without either, the fourth comma field names it;
//            the counts by N= / NODES= and E= / ELEMENTS=; the packing by F= or DATAPACKING=;
//            with counts, VARLOCATION=([4-5]=CELLCENTERED) gives variables one value a cell
//   line 4   not read, unless the zone gives its counts and the line holds numbers: then it is
//            the first line of the data
//   block    one block of numbers per coordinate, then one per variable, then one element a
//            packing  line (node ids). Without counts a coordinate block ends at a line of at most
//            one character; with them it ends after the line that completes its N numbers or
//            at a blank line, and blank lines before a block are read over. A variable ends when
//            every node has a value or at a blank line; elements end at a blank line (or after
//            E lines)
//   point    with the counts only: N nodes of every coordinate and variable in turn (numbers
//   packing  apart by blanks, tabs or commas, on any number of lines), then E element lines
//
// In a block, fields are split at every single blank (two blanks enclose an empty field, read
// as 0); element lines at runs of blanks. Numbers are decimal prefixes rounded to single
// precision. Node ids and element ids count from 1 in file order. A zone whose counts are not
// met says so. The model carries results, so the viewer draws a first contour.
class CTecplotModelCreator : public CFileModelCreator {
public:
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

    // The number of coordinate blocks; the value-variable names are appended to names, and
    // their numbers on the line (from 1) to numbers when it is given.
    unsigned readVariables(const std::string& line, std::vector<std::string>& names,
                           std::vector<unsigned>* numbers = nullptr) const;
    Zone readZone(const std::string& line) const;

private:
    void read();
    void readBlockData(const Zone& zone, unsigned blocks, const std::vector<std::string>& names,
                       const std::vector<unsigned>& numbers);
    void readPointData(std::uint32_t nodes, unsigned blocks, const std::vector<std::string>& names);
    CNodeSet* readNodes(unsigned blocks);
    CNodeSet* readCountedNodes(unsigned blocks, std::uint32_t count);
    void readNodeLine(CNodeSet* nodes, unsigned& id, std::string_view line, unsigned block,
                      unsigned last);
    CValueSet* readValueSet(const std::string& name, unsigned end);
    void readValueLine(CAutoFloatValueSet* values, unsigned& index, std::string_view line);
    CElementSet* readElements(CElement& blank, std::uint32_t count);
    bool readElementLine(unsigned id, std::string_view line, CElement& blank,
                         CElementSet* elements);
    void reportCounts(const Zone& zone) const;
    // The next line into line_, the data line kept from the header first.
    bool nextLine();
    // Reads lines until one is not blank; false at the end of the file.
    bool skipBlankLines();

    CTextFileReader reader;
    CModel* model = nullptr;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    std::string line_;
    bool pending_ = false;
};
