/*
 * Builds the model tree that the view tests draw from. A root owns a node set, an element set and
 * a value-set collection holding a per-node Stress set and a per-element Heat set, plus a
 * Component group for parts. node() and part() add to these, and the tests reach each object
 * through the raw pointers kept as members.
 */
#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/Own.h"

#include <initializer_list>
#include <string>

// A tree as the readers leave it: a root with the node set, the element set and the value
// sets, and a "Component" group that holds the components.
struct ContourFixture {
    ContourFixture() {
        root.setNodeSet(own(nodes));
        root.setElementSet(own(elements));
        root.setValueSetCollection(own(sets));
        root.addChild(own(components));
    }

    // Nodes lie at z = 0, and the value goes into the Stress set under the same id.
    void node(unsigned id, double x, double y, double value) {
        nodes->add(id, CNode(id, x, y, 0.0));
        nodeValues->setValue(id, value);
    }
    CComponentEntity* part(const wchar_t* name, std::initializer_list<unsigned> ids) {
        // Each part's number is the count of parts made before it, so parts number from 0.
        auto* component = new CComponentEntity(static_cast<int>(components->childCount()), name);
        component->elementIds->assign(ids);
        components->addChild(own(component));
        return component;
    }

    CBranchGroup root{L"Root"};
    CBranchGroup* components = new CBranchGroup(L"Component");
    CNodeSet* nodes = new CNodeSet;
    CBasicElementSet* elements = new CBasicElementSet;
    // sets must stay declared before nodeValues and elementValues, because members are initialised
    // in declaration order and addSet adds to sets.
    CValueSetCollection* sets = new CValueSetCollection;
    CAutoFloatValueSet* nodeValues = addSet(L"Stress", CValueSet::perNode);
    CAutoFloatValueSet* elementValues = addSet(L"Heat", CValueSet::perElement);

private:
    CAutoFloatValueSet* addSet(const wchar_t* name, int location) {
        auto* set = new CAutoFloatValueSet(name);
        set->location = location;
        sets->add(set);
        return set;
    }
};
