#pragma once

#include "model/conditions/CCondition.h"
#include "model/containers/CCollection.h"
#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CApplicationVisitor;
class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CNodeSet;
class CRuler;
class CValueSet;
class CValueSetCollection;

// The document of one loaded file (or of several appended ones): the entity tree with its
// standard groups, the boundary conditions and the colour scales by value-set name. The
// three group pointers look into the tree that `root` owns.
class CModel {
public:
    explicit CModel(const std::wstring& name);
    CModel(const std::wstring& path, const std::wstring& name);
    // The tree goes before the rulers: contours in the tree point at them.
    virtual ~CModel();
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    void init(const std::wstring& newPath, const std::wstring& newName);
    // Replaces the tree by "Root" holding "Component", "Contour" and "Vector", with an empty
    // node set, element set and value-set collection on the root. The model's name is
    // emptied on the way (clear) and not given back.
    CBranchGroup* buildTree();
    // Deletes the tree and the rulers and empties the name; the path, the bounds, the
    // component table and the conditions stay.
    void clear();

    CElementSet* getElementSet() const;
    CNodeSet* getNodeSet() const;
    CValueSetCollection* getValueSetCollection() const;
    void accept(CApplicationVisitor& visitor);
    // Letter case is ignored.
    CValueSet* findValueSet(const std::wstring& setName) const;
    CValueSet* firstValueSet() const;
    // Whether some value set of the root holds a value: a model without one has nothing that
    // a contour or a colour bar could show.
    bool holdsValues() const;

    // A direct child of the component group with exactly this name, when it is a component.
    CComponentEntity* findComponent(const std::wstring& componentName) const;
    // The whole-field component, made on first use under the next component id.
    CComponentEntity* getFieldComponent();
    void makeComponentTable();
    CComponentEntity* componentAt(unsigned i) const;
    CFloatBox getBounds() const { return bounds; }

    // Exact, case-sensitive name.
    CRuler* findRuler(const std::wstring& setName) const;
    // The last current ruler in name order.
    CRuler* getActiveRuler() const;
    void setRulersFlag(bool value);
    // The separate flags of all rulers combined with AND; true for a model without rulers.
    bool getRulersFlag() const;

    // Unique over the run: tells a model from one made later at the same address, for those
    // that keep pointers into a model they made.
    const std::uint64_t serial;
    std::wstring name;
    std::wstring path;
    std::wstring defaultComponentName = L"FIELD";
    int nextComponentId = 0;
    CBranchGroup* componentGroup = nullptr;
    CBranchGroup* contourGroup = nullptr;
    CBranchGroup* vectorGroup = nullptr;
    CFloatBox bounds;
    // The centroid of the visible components' shown nodes at the last bound scan, which
    // stored it when it counted any node (hasCentroid).
    Point3<float> centroid;
    bool hasCentroid = false;
    // By component id, following the ids in use.
    CCollection<CComponentEntity*> componentTable;
    double mapResolution = 0.0;
    bool hasResults = false;
    std::unique_ptr<CBranchGroup> root;
    CCondition condition;
    std::map<std::wstring, std::unique_ptr<CRuler>> rulers;
};
