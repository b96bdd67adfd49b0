/*
 * Gives the CProject tests an importer whose append changes the model in every way an import can
 * and then throws. A test can then check that CProject takes a failed import back completely.
 */
#pragma once

#include "factory/CModelFactory.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"

#include <memory>
#include <string>
#include <vector>

// A reader that puts a group, nodes and an element numbered after the model's own, a value set,
// its scale and the results mark into the model and then fails.
struct FailingImporter : CModelFactory {
    bool append(const std::wstring&, CModel* model,
                std::vector<CComponentEntity*>* added) override {
        auto* part =
            model->componentGroup->addChild(std::make_unique<CComponentEntity>(9, L"half"));
        // The component is pushed into added before the failure, so the caller's list holds a
        // half-finished import.
        added->push_back(part);
        model->root->addChild(std::make_unique<CBranchGroup>(L"half read"));
        CNodeSet& nodes = *model->getNodeSet();
        // The node and element ids are derived from each set's end() plus an offset, so the test
        // can tell the added entries from the model's own.
        const unsigned node = nodes.end() + 7;
        for (unsigned i = 0; i < 3; ++i)
            nodes.add(node + i, CNode(node + i, i, 1.0, 0.0));
        const unsigned element = model->getElementSet()->end() + 5000;
        model->getElementSet()->addTria(element, CTria(element, node, node + 1, node + 2));
        auto* values = new CAutoFloatValueSet(L"half");
        values->setValue(1, 2.5);
        model->getValueSetCollection()->add(values);
        model->rulers[L"half"] = std::make_unique<CRuler>();
        model->hasResults = true;
        model->path = L"half.nas";
        // The throw comes only after every change, so nothing is skipped that a rollback has to
        // undo.
        throw MessageException(L"read failed");
    }
};
