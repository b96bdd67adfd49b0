#pragma once

#include "FailingImporter.h"
#include "PlateFile.h"
#include "app/CBody.h"
#include "app/CModelMirror.h"
#include "foundation/MessageException.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/ErrorBox.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The application object without a display: no message pane and no view, so only the model,
// the browser and the error box are looked at; the picture is the GUI tests' business.

struct MirrorLog {
    std::vector<CModel*> shown;
    int clears = 0;
    bool failNextShow = false; // the next model shown, not the browser's emptying
};

class FakeMirror : public CModelMirror {
public:
    explicit FakeMirror(MirrorLog& log) : log(log) {}
    void clear() override { ++log.clears; }
    void setModel(CModel* model) override {
        log.shown.push_back(model);
        if (log.failNextShow && model != nullptr) {
            log.failNextShow = false;
            throw MessageException(L"cannot show");
        }
    }
    void rebuild() override {}
    MirrorLog& log;
};

struct BoxRecord {
    std::wstring text;
    std::wstring caption;
    int count = 0;
};

struct RoadFixture : ::testing::Test {
    RoadFixture() {
        platform::setErrorBoxHook([this](const std::wstring& text, const std::wstring& caption) {
            box.text = text;
            box.caption = caption;
            ++box.count;
        });
        body.setModelBrowser(std::make_unique<FakeMirror>(mirror));
    }
    ~RoadFixture() override { platform::setErrorBoxHook({}); }

    CModel* model() const { return body.currentModel(); }
    double nodeX(unsigned id) const { return model()->getNodeSet()->find(id)->x; }

    ConsoleCapture console;
    BoxRecord box;
    MirrorLog mirror;
    CBody body{nullptr, nullptr};
    ScratchFile plate{plateNastran(2, 1), L"plate.nas"};
};
