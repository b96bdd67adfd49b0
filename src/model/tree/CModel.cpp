/*
 * Builds, tears down and queries the model document. Construction takes a fresh serial and calls
 * init, which rebuilds the standard tree through buildTree and only then sets the names, because
 * buildTree's clear empties the model name. Node, element and value sets are read from the root.
 * The component table is refilled by a visitor over the whole tree, and rulers are kept in a map
 * sorted by value-set name.
 */
#include "model/tree/CModel.h"

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CMakeComponentTableVisitor.h"

#include <atomic>

namespace {

std::uint64_t nextSerial() {
    // The counter starts at 0 and is pre-incremented, so the first model gets 1; being atomic, it
    // gives models made on different threads distinct serials.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

CModel::CModel(const std::wstring& name) : serial(nextSerial()) {
    init(L"", name);
}

CModel::CModel(const std::wstring& path, const std::wstring& name) : serial(nextSerial()) {
    init(path, name);
}

CModel::~CModel() {
    clear();
}

void CModel::init(const std::wstring& newPath, const std::wstring& newName) {
    path = newPath;
    buildTree();
    root->name = newName;
    name = newName;
    hasResults = false;
    defaultComponentName = L"FIELD";
    nextComponentId = 0;
}

CBranchGroup* CModel::buildTree() {
    // clear also drops the rulers, so rebuilding the tree discards every colour scale.
    clear();
    root = std::make_unique<CBranchGroup>(L"Root");
    componentGroup = root->addChild(std::make_unique<CBranchGroup>(L"Component"));
    contourGroup = root->addChild(std::make_unique<CBranchGroup>(L"Contour"));
    vectorGroup = root->addChild(std::make_unique<CBranchGroup>(L"Vector"));
    root->setElementSet(std::make_unique<CBasicElementSet>());
    root->setNodeSet(std::make_unique<CNodeSet>());
    root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    return root.get();
}

void CModel::clear() {
    // The root goes before the rulers, and the three group pointers are nulled because they
    // pointed into it.
    root.reset();
    componentGroup = nullptr;
    contourGroup = nullptr;
    vectorGroup = nullptr;
    name.clear();
    rulers.clear();
}

CElementSet* CModel::getElementSet() const {
    return root != nullptr ? root->elementSet.get() : nullptr;
}

CNodeSet* CModel::getNodeSet() const {
    return root != nullptr ? root->nodeSet.get() : nullptr;
}

CValueSetCollection* CModel::getValueSetCollection() const {
    // The root has no parent, so this is the root's own collection.
    return root != nullptr ? root->findValueSetCollection() : nullptr;
}

void CModel::accept(CApplicationVisitor& visitor) {
    if (root != nullptr) {
        static_cast<CApplicationAcceptor&>(*root).accept(visitor);
    }
}

CValueSet* CModel::findValueSet(const std::wstring& setName) const {
    CValueSetCollection* sets = getValueSetCollection();
    return sets != nullptr ? sets->findByName(setName) : nullptr;
}

CValueSet* CModel::firstValueSet() const {
    CValueSetCollection* sets = getValueSetCollection();
    return sets != nullptr ? sets->get(0) : nullptr;
}

bool CModel::holdsValues() const {
    if (const CValueSetCollection* sets = getValueSetCollection()) {
        for (unsigned i = 0; i < sets->count(); ++i) {
            // Returns at the first set with a positive count; no collection, or only empty sets,
            // gives false.
            if (sets->get(i)->getCount() > 0) {
                return true;
            }
        }
    }
    return false;
}

CComponentEntity* CModel::findComponent(const std::wstring& componentName) const {
    if (componentGroup == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CComponentEntity*>(componentGroup->findChildByName(componentName));
}

CComponentEntity* CModel::getFieldComponent() {
    CComponentEntity* field = findComponent(defaultComponentName);
    // The new component takes the current next id, which then moves on, so a later component does
    // not reuse it.
    if (field == nullptr) {
        field = componentGroup->addChild(
            std::make_unique<CComponentEntity>(nextComponentId, defaultComponentName));
        ++nextComponentId;
    }
    return field;
}

void CModel::makeComponentTable() {
    if (root == nullptr) {
        return;
    }
    // Emptied before the visitor refills it from the whole tree.
    componentTable.clear();
    CMakeComponentTableVisitor visitor(&componentTable);
    accept(visitor);
}

CComponentEntity* CModel::componentAt(unsigned i) const {
    return componentTable.entry(i);
}

CRuler* CModel::findRuler(const std::wstring& setName) const {
    const auto found = rulers.find(setName);
    return found != rulers.end() ? found->second.get() : nullptr;
}

CRuler* CModel::getActiveRuler() const {
    CRuler* active = nullptr;
    // Each active ruler overwrites the previous one, so with several active rulers the one with
    // the greatest name wins, because std::map iterates in key order.
    for (const auto& [key, ruler] : rulers) {
        if (ruler != nullptr && ruler->active) {
            active = ruler.get();
        }
    }
    return active;
}

void CModel::setRulersFlag(bool value) {
    for (auto& [key, ruler] : rulers) {
        if (ruler != nullptr) {
            ruler->separate = value;
        }
    }
}

bool CModel::getRulersFlag() const {
    bool all = true;
    for (const auto& [key, ruler] : rulers) {
        if (ruler != nullptr) {
            // Null entries are skipped and do not count against the result.
            all = all && ruler->separate;
        }
    }
    return all;
}
