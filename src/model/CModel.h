#pragma once

#include "model/CBranchGroup.h"
#include "model/CCondition.h"
#include "numerics/CFloatBox.h"

#include <string>
#include <vector>

class CApplicationVisitor;
class CComponentEntity;
class CElementSet;
class CNodeSet;
class CValueSetCollection;

// The document: one loaded file with its entity tree and its boundary conditions. The tree
// is "Root" (carrying the model's own node set, element set and value-set collection) with
// the groups "Component", "Contour" and "Vector"; the group pointers are views into it.
class CModel {
public:
    explicit CModel(const std::wstring& name) : CModel(L"", name) {}
    CModel(const std::wstring& path, const std::wstring& name);
    virtual ~CModel();
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    // path := path, a fresh standard tree, and the name given to the model and its root.
    void init(const std::wstring& path, const std::wstring& name);
    // Deletes the tree and builds the standard one afresh; the model's name is left empty
    // and the root is named "Root".
    CBranchGroup* buildTree();
    // Deletes the tree and empties the name; conditions, path and bounds stay.
    void clear();

    // The root's own sets; null without a root.
    CElementSet* getElementSet() const;
    CNodeSet* getNodeSet() const;
    CValueSetCollection* getValueSetCollection() const;
    // The root accepts the visitor; nothing happens without a root.
    void accept(CApplicationVisitor& visitor);

    std::wstring name;
    std::wstring path;
    std::wstring defaultComponentName = L"FIELD";
    int nextComponentId = 0;
    CBranchGroup* componentGroup = nullptr;
    CBranchGroup* contourGroup = nullptr;
    CBranchGroup* vectorGroup = nullptr;
    CFloatBox bounds;
    std::vector<CComponentEntity*> componentTable;
    double mapResolution = 0.0;
    bool hasResults = false;
    CBranchGroup* root = nullptr;
    CCondition condition;
};
