/*
 * Builds and owns a model's entity tree. init stores the path, rebuilds the standard tree through
 * buildTree, then names the root and the model. buildTree calls clear first, so the old tree is
 * deleted and the group pointers are reset before the new ones are made. The model's sets live on
 * the root, and the getters read them there.
 */
#include "model/CModel.h"

#include "model/CApplicationVisitor.h"
#include "model/CBasicElementSet.h"
#include "model/CNodeSet.h"
#include "model/CValueSetCollection.h"

CModel::CModel(const std::wstring& path, const std::wstring& name) {
    init(path, name);
}

CModel::~CModel() {
    clear();
}

void CModel::init(const std::wstring& newPath, const std::wstring& newName) {
    path = newPath;
    root = nullptr;
    buildTree();
    // Naming must follow buildTree, because the clear inside it empties the model's name.
    root->name = newName;
    name = newName;
    hasResults = false;
    defaultComponentName = L"FIELD";
    nextComponentId = 0;
}

CBranchGroup* CModel::buildTree() {
    clear();
    root = new CBranchGroup(L"Root");
    componentGroup = new CBranchGroup(L"Component");
    contourGroup = new CBranchGroup(L"Contour");
    vectorGroup = new CBranchGroup(L"Vector");
    root->addChild(componentGroup);
    root->addChild(contourGroup);
    root->addChild(vectorGroup);
    root->setElementSet(new CBasicElementSet());
    root->setNodeSet(new CNodeSet());
    root->setValueSetCollection(new CValueSetCollection());
    return root;
}

void CModel::clear() {
    delete root;
    root = nullptr;
    componentGroup = nullptr;
    contourGroup = nullptr;
    vectorGroup = nullptr;
    name.clear();
}

CElementSet* CModel::getElementSet() const {
    return root != nullptr ? root->elementSet : nullptr;
}

CNodeSet* CModel::getNodeSet() const {
    return root != nullptr ? root->nodeSet : nullptr;
}

CValueSetCollection* CModel::getValueSetCollection() const {
    return root != nullptr ? root->findValueSetCollection() : nullptr;
}

void CModel::accept(CApplicationVisitor& visitor) {
    if (root != nullptr) {
        static_cast<CApplicationAcceptor&>(*root).accept(visitor);
    }
}
