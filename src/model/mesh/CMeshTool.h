#pragma once

#include <string>

class CComponentEntity;
class CFloatValueSet;
class CModel;
class CNodeSet;
class COrderedElementSet;

// Turns a structured grid of nx x ny cells into a mesh component of a model. The node in
// column c and row r has the id 1 + r (nx + 1) + c; the cell in column i and row j has the
// id 1 + j nx + i and the nodes b, b + 1, b + nx + 2, b + nx + 1 with b = 1 + j (nx + 1) + i,
// counter-clockwise seen from +z. Cells are not stored: the ordered element set builds them
// from the counts on request. The tool keeps no state.
class CMeshTool {
public:
    virtual ~CMeshTool() = default;

    // A flat grid at height z over width x height from (x0, y0). In a group of its own named
    // like the component when inGroup; otherwise its sets replace the root's. The group and
    // the component are passed over by picking. False only for a null model.
    bool makeGridComponent(double width, double height, double x0, double y0, double z, unsigned nx,
                           unsigned ny, CModel* model, bool inGroup,
                           const std::wstring& name) const;
    bool makeGridComponent(double width, double height, double x0, double y0, double z, unsigned nx,
                           unsigned ny, CModel* model, const std::wstring& name) const;
    // A grid of nodesX x nodesY nodes in a group of its own, named like the values, whose
    // node heights are the values under the node ids. Nodes whose value is a missing-value
    // marker are removed; the cells stay. No node in a direction gives an empty component.
    // The model must not be null.
    CComponentEntity* makeGridComponentMasked(CModel* model, double width, double height,
                                              unsigned nodesX, unsigned nodesY,
                                              CFloatValueSet* values, unsigned componentId) const;
    // Describes the grid in the element set, adds its nodes and lists its cells in the
    // component. Always true.
    bool buildGrid(double width, double height, double x0, double y0, double z, unsigned nx,
                   unsigned ny, CNodeSet* nodes, COrderedElementSet* elements,
                   CComponentEntity* component) const;
};
