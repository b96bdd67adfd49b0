#pragma once

#include "factory/CModelFactory.h"
#include "foundation/MessageException.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"

#include <memory>
#include <string>
#include <vector>

// A reader that puts a group, a value set, its scale and the results mark into the model and
// then fails.
struct FailingImporter : CModelFactory {
    bool append(const std::wstring&, CModel* model,
                std::vector<CComponentEntity*>* added) override {
        auto* part =
            model->componentGroup->addChild(std::make_unique<CComponentEntity>(9, L"half"));
        added->push_back(part);
        model->root->addChild(std::make_unique<CBranchGroup>(L"half read"));
        auto* values = new CAutoFloatValueSet(L"half");
        values->setValue(1, 2.5);
        model->getValueSetCollection()->add(values);
        model->rulers[L"half"] = std::make_unique<CRuler>();
        model->hasResults = true;
        model->path = L"half.nas";
        throw MessageException(L"read failed");
    }
};
