#pragma once

#include "foundation/CRepeatedIds.h"

#include <string>
#include <vector>

class CComponentEntity;
class CElement;
class CModel;
class CNodeSet;
class CStringList;
class CStringTokenizer;
class CTextFileReader;
struct CBCFluidNode;
struct CShapeExtra;
template <class T, int n> class CConditionSet;

// Reads the sections of an open condition file into a model. The sections share the file
// position: each search starts where the previous read left the reader. A successful read
// rewinds to the first line, except the material read, which leaves the reader after its
// end tag so that the mesh blocks are read from there; a failed read never rewinds.
//
//   <solver> ... </solver>                 key = value lines
//   <thermal_node_bc> ... </...>           a table: keys, then rows between <data> and </data>
//   <material> ... </material>             a table keyed by material id
//   <part> / <node> / <element>            mesh blocks: header keys, <data> rows, closing tag
//
// The model and the reader are borrowed.
class CCondModelSequencer {
public:
    CCondModelSequencer(CModel* model, CTextFileReader* reader) : model(model), reader(reader) {}
    virtual ~CCondModelSequencer() = default;
    CCondModelSequencer(const CCondModelSequencer&) = delete;
    CCondModelSequencer& operator=(const CCondModelSequencer&) = delete;

    virtual bool readSolver();
    virtual bool read() = 0;

    bool readThermalConditions();
    bool readMechanicalConditions();
    bool readThermalNode();
    bool readThermalElem();
    bool readMechanicalNode();
    bool readMechanicalElem();
    bool readFixedNode();
    bool readSupplement();
    bool readMaterial();
    bool readInlet();
    bool readInletTable(CConditionSet<CBCFluidNode, 2>& target);

    // Each expects the reader on the line after the block's opening tag line.
    bool readPart();
    bool readNode();
    bool readElement();
    // Scans the lines from the reader's position for "<part>", "<node>" and "<element>"
    // (letter case counts) and reads each block; true when every block read succeeded. Ids
    // that the blocks give more than once are counted in one line after the last block.
    bool readMeshBlocks();
    // Refuses, each with a line, the elements, part entries and node condition rows that name
    // a node (or, for an element part, an element) the model does not hold. Runs after the mesh
    // blocks, before any node is made.
    void refuseMissingNodeReferences();

    // Stamps the parts' ids on the elements they list, then appends to the component the
    // elements of the solver setting's dimension (1 lines, 2 faces, 3 solids).
    void assignElementParts(CComponentEntity* component);

    // Appends the lines before the next line holding the tag; that line is consumed.
    void readLinesUntil(CStringList& lines, const std::string& tag);
    // Throw FailureToReadException when the line runs out of fields, or gives a tube size
    // that is no finite number; readElementNodes throws OutOfIndexException for an element id
    // 0, or an id beyond what a model table holds (ConditionId.h).
    static void readElementNodes(CStringTokenizer& tokenizer, CElement& element);
    static void readTubeShape(CStringTokenizer& tokenizer, CShapeExtra& record);

protected:
    int solverType() const;

    CModel* model;
    CTextFileReader* reader;

private:
    template <class Store>
    bool readTable(const char* begin, const char* end, int columns, const wchar_t* rowLine,
                   Store store);
    void skipThrough(const std::string& tag);
    bool readSolverKeys(CStringList& section);
    void refuseElementsOfMissingNodes(CNodeSet& nodes);
    void refusePartEntriesOfMissingRecords(CNodeSet& nodes);
    // Drops from ids, each with a line, the entries for which why gives a reason.
    template <class Ids, class Why>
    void refuseEntries(const CComponentEntity& part, Ids& ids, Why why);
    void refuseConditionRowsOfMissingNodes(CNodeSet& nodes);
    template <class Set>
    void refuseRowsOfMissingNodes(Set& set, const wchar_t* rowLine, CNodeSet& nodes);
    // The end of a refusal line: " names node <id>, which no line of <node> gives."
    static std::wstring missingNodeText(unsigned node);
    // Posts the line that refuses an element: "Error : Failure to read a element. " + what.
    static void refuseElement(const std::wstring& what);

    // The ids that the mesh blocks gave again.
    CRepeatedIds repeatedElements;
    CRepeatedIds repeatedNodes;
};
