#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CTextFileReader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CAutoFloatValueSet;
class CElement;
class CElementSet;
class CNodeSet;
class CValueSet;

// Reads one zone of Tecplot finite-element text in block packing (".tec"):
//
//   line 1   title, not read
//   line 2   VARIABLES = X, Y, Z, T ...   comma fields; unquoted "y" and "z" are coordinates,
//            every other field after the first is a value variable (named by its text)
//   line 3   ZONE ..., ..., ..., ET=BRICK  the fourth comma field names the element type:
//            brick, tetrahedron, quadrilateral or triangle (any letter case)
//   line 4   not read
//   then     one block of numbers per coordinate, each ending at a line of at most one
//            character; one block per variable, ending when every node has a value or at a
//            blank line; one element a line (node ids), ending at a blank line
//
// Fields are split at every single blank (two blanks enclose an empty field, read as 0);
// numbers are decimal prefixes rounded to single precision. Node ids and element ids count
// from 1 in file order. The model carries results, so the viewer draws a first contour.
class CTecplotModelCreator : public CFileModelCreator {
public:
    explicit CTecplotModelCreator(const std::wstring& path);
    ~CTecplotModelCreator() override;

    // The new model, or null when the file does not open; MessageException "Unknown Element
    // Type." for a zone line that names no element type read here.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // The number of coordinate blocks; the value-variable names are appended to names.
    unsigned readVariables(const std::string& line, std::vector<std::string>& names) const;
    // A blank element of the class the zone line names, or null for an unknown word.
    std::unique_ptr<CElement> readZone(const std::string& line) const;

private:
    void read();
    CNodeSet* readNodes(unsigned blocks);
    void readNodeLine(CNodeSet* nodes, unsigned& id, std::string_view line, unsigned block);
    CValueSet* readValueSet(const std::string& name, unsigned end);
    void readValueLine(CAutoFloatValueSet* values, unsigned& index, std::string_view line);
    CElementSet* readElements(CElement& blank);
    bool readElementLine(unsigned id, std::string_view line, CElement& blank,
                         CElementSet* elements);

    CTextFileReader reader;
    CModel* model = nullptr;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    std::string line_;
};
