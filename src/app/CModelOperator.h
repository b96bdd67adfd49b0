#pragma once

#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"

#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CElement;
class CElementSet;
class CContour;
class CEntityGroup;
class CModel;
class CRuler;
struct GLViewState;

// The whole-tree operations on one model: built on the stack around the model for one call.
// Every visitor is a local of its operation. Without a model or a root group an operation
// does nothing and answers false.
class CModelOperator {
public:
    explicit CModelOperator(CModel* model) : model(model) {}

    // Appends a "/EDGE/" group of the free edges to the root (one more group per call).
    void extractEdges();
    // The box of the visible components, stored as the model's bounds too, and the centroid of
    // their shown elements' nodes. False when no node was counted: the centroid then keeps
    // what the caller put there.
    bool scanBounds(CFloatBox& box, Point3<float>& centroid);
    bool scanBoundsOnly(CFloatBox& box);
    // rect := (minimum x, minimum y, maximum x, maximum y) of the drawn nodes in window
    // coordinates of the view's camera. False, with rect untouched, when no node was
    // projected.
    bool projectBounds(const GLViewState& view, double rect[4]);
    // One colour scale per value-set name in the model's map.
    void makeRreRulers();
    // Walks the status visitor; posts nothing.
    void reportStatus();
    void buildOctTree();
    // Appends every component under the branch groups in tree order; out is not emptied.
    void collectComponents(std::vector<CComponentEntity*>* out);
    // Vector arrows of the vector value set of that name over the whole tree, added to the
    // "Vector" group (nothing without one). pixelScale: the world length of a screen pixel.
    void makeVisualVector(const std::wstring& name, double pixelScale);
    // The element under the window point (y downward) seen with the view's camera, as its
    // element set's buffered copy; null when none. An element of more than 64 nodes under
    // the point throws OutOfIndexException. component, when given, receives the component
    // that lists the element in the set it was found in (an imported part numbers its
    // components and elements on its own; a reader may leave the element's part id 0), or
    // null.
    CElement* pickElement(int x, int y, const GLViewState& view,
                          CComponentEntity** component = nullptr);
    // Switches every contour of the model to the scale of that value-set name, or to the scale
    // given (none: the contours stay as they are).
    void manageContours(const std::wstring& name);
    void manageContours(CRuler* ruler);

    // Adds a contour named after the sources to the group, unless the group holds one of that
    // name already and forceNew is false; nothing without a group or a ruler.
    void makeContour(const std::vector<CComponentEntity*>& sources, CEntityGroup* group,
                     CRuler* ruler, bool forceNew);
    // Whether the model's contour group has a child of exactly that name.
    bool findContour(const std::wstring& name) const;
    // A contour of the kind the ruler asks for, updated once and in no group; an empty name
    // stands for the sources' name. Null without a ruler, or for a name the model's contour
    // group holds when forceNew is false.
    std::unique_ptr<CContour> createContour(const std::wstring& name,
                                            const std::vector<CComponentEntity*>& sources,
                                            CRuler* ruler, bool forceNew) const;

    CModel* model;

private:
    CComponentEntity* holderOf(const CElement& element, const CElementSet* set) const;
    bool hasTree() const;
};
