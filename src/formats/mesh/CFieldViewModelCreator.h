#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "formats/mesh/ReadFailureException.h"
#include "foundation/CTextFileReader.h"
#include "model/values/CValueSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CNodeSet;
class CValueSetCollection;

// Reads FieldView unstructured text (".fvw", ".uns"; ".fvwe" with the values per element).
// Outside a section a line is lower-cased and searched for a section word; anything else
// (the FIELDVIEW header, the boundary table, blank lines) is read over:
//
//   Variable Names <n>        n lines, one name each
//   Nodes <n>                 n lines "x y z": nodes 1..n
//   Boundary Faces <n>        n lines "<type> <k> <k node ids> [component]", k = 2, 3, 4:
//                             elements 1..n as rods, triangles and quadrilaterals
//   Elements                  read over, line by line
//   Variables                 per variable name, values for ids 1.. in 12-column fields
//   Components Name <n>       n lines "<x> <number> "name""
//   Lines Connectivity <n>    n lines "<x> <node> <node> [component]": rods numbered on
//                             after the highest element id
//
// A count may stand on its header line or alone on the next line. Numbers that do not parse
// read as 0. A line of a section that cannot be read, or a file that ends before a section's
// count is reached (or before the variables have their values), ends that section with a
// message; reading goes on with the next line.
class CFieldViewModelCreator : public CFileModelCreator {
public:
    static constexpr unsigned columnWidth = 12;

    explicit CFieldViewModelCreator(const std::wstring& path);
    ~CFieldViewModelCreator() override;

    // The new model, or null (without a message) when the file does not open.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    CBranchGroup* rootGroup = nullptr;
    CModel* model = nullptr;
    CBranchGroup* componentGroup = nullptr;
    // "simpcomp", id 0: every element of the faces and lines sections.
    CComponentEntity* defaultComponent = nullptr;
    CValueSetCollection* valueSets = nullptr;
    CTextFileReader reader;
    std::vector<std::string> variableNames;
    // Where every value set read lives: CValueSet::perNode or CValueSet::perElement.
    std::int32_t location = CValueSet::perNode;
    std::map<unsigned, CComponentEntity*> components;

private:
    std::unique_ptr<CModel> readFile();
    void processLine(const std::string& line);
    void readVariableNames(const std::string& header);
    void readNodes(const std::string& header);
    void readBoundaryFaces(const std::string& header);
    void readComponentNames(const std::string& header);
    void readLinesConnectivity(const std::string& header);
    void readVariables();
    void readNode(unsigned id, const std::string& line);
    // False when the vertex count makes no element.
    bool readBoundaryFace(unsigned id, const std::string& line);
    void readLineConnectivity(unsigned id, const std::string& line);
    void readComponentName(const std::string& line);
    // Every 12-character column of the line, appended; neither blanks short of a column after
    // the last one nor a number cut short by the end of the file.
    // wholeAt is the end of the id table where these values finish the section; a cut
    // column is a value only where it brings the values to it.
    void readColumns(std::vector<double>& values, const std::string& line, std::size_t wholeAt);
    CValueSet* makeValueSet(const std::string& variable, const std::vector<double>& values) const;
    void addToComponent(unsigned number, unsigned elementId);
    void addVelocityVector();

    // The count on the header line after its words, else the next line's.
    std::int64_t sectionCount(const std::string& header, unsigned headerWords);
    // Runs readItem(k, line) for k = 1..count on the next count lines; a line that fails
    // and the end of the file both throw ReadFailureException.
    template <class F> void readItems(std::int64_t count, F readItem);
    // readItems for a faces or lines section: readElement(k, line) answers the id of the
    // element it made, if any; those ids join the default component.
    template <class F> void readElementItems(std::int64_t count, F readElement);
    std::string nextSectionLine();
    void listInDefaultComponent(const std::vector<unsigned>& ids);
    ReadFailureException lineFailure(const std::string& line) const;
    // The file ended where a section needed a further line.
    ReadFailureException endOfFileFailure() const;
};
