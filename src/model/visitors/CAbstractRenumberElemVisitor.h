#pragma once

#include "model/containers/CIdMap.h"
#include "model/tree/CApplicationVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"

#include <map>
#include <memory>

// Renumbers the node sets or the element sets (TSet) of the groups it visits, group before
// children, and keeps an old-to-new id map per set (0 where no item had the old id) for
// its caller until clearMap or its destruction. The maps follow the ids in use, so a model
// numbered anywhere up to eight digits renumbers in the memory of its ids, and a caller
// reads them as they are: a plain copy would cost the largest old id again.
template <class TSet> class CAbstractRenumberElemVisitor : public CApplicationVisitor {
public:
    CAbstractRenumberElemVisitor() = default;
    virtual ~CAbstractRenumberElemVisitor() = default;
    CAbstractRenumberElemVisitor(const CAbstractRenumberElemVisitor&) = delete;
    CAbstractRenumberElemVisitor& operator=(const CAbstractRenumberElemVisitor&) = delete;

    // Carries the component through the map of its set, when that set was renumbered.
    void visitComponent(CComponentEntity& component) override {
        TSet* set = getSet(&component);
        if (set == nullptr) {
            return;
        }
        const auto entry = maps.find(set);
        if (entry != maps.end()) {
            remapComponent(&component, entry->second.get());
        }
    }
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override {
        if (root == nullptr) {
            root = &group;
        }
        renumberGroup(&group);
        visitChildren(group, *this);
    }
    void visitContour(CEntityGroup&) override {}

    virtual TSet* getSet(CEntityNode* entity) = 0;
    virtual void renumberGroup(CEntityNode* group) = 0;
    virtual void remapComponent(CComponentEntity* component, CIdMap* map) = 0;

    // The map recorded for a set, sized to the set's old end, or null.
    const CIdMap* getIdMap(const TSet* set) const {
        const auto entry = maps.find(const_cast<TSet*>(set));
        return entry != maps.end() ? entry->second.get() : nullptr;
    }

    // Releases every map; the visitor can fill them again.
    void clearMap() { maps.clear(); }

    CBranchGroup* root = nullptr;

protected:
    // The map of a set, made on first request, for the renumbering to fill.
    CIdMap* mapFor(TSet* set) {
        auto& slot = maps[set];
        if (!slot) {
            slot = std::make_unique<CIdMap>();
        }
        return slot.get();
    }

private:
    std::map<TSet*, std::unique_ptr<CIdMap>> maps;
};
