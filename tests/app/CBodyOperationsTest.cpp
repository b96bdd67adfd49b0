/*
 * Tests the commands the application object runs on a loaded model: switching the value set and
 * style of every contour, commands run with no model, starting a new model, edge extraction,
 * smoothing and the voxel-mesh export. Most tests open a two-quad plate first. Some also add a
 * second component, two value sets with their scales and one contour per component before acting.
 */
#include "BodyFixture.h"
#include "app/CBody.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"
#include "view/CContour.h"
#include "view/CSeparatedContour.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct OperationsFixture : RoadFixture {
    ScratchFile parts{plateNastran(2, 1), L"parts.nas"};

    // Opens the plate with a second component of its second quad, the value sets "w" and "z"
    // over its six nodes and one contour of "z" per component.
    std::vector<CComponentEntity*> openWithContours() {
        EXPECT_TRUE(body.open(parts.path()));
        // The plate's first component is left as loaded, and a component with id 2 holding element
        // 2 is added.
        auto right = std::make_unique<CComponentEntity>(2, L"right");
        right->elementIds->assign({2});
        model()->componentGroup->addChild(std::move(right));
        for (const wchar_t* name : {L"w", L"z"}) {
            auto* values = new CAutoFloatValueSet(name);
            for (unsigned id = 1; id <= 6; ++id)
                values->setValue(id, name[0] == L'z' ? id : 10.0 * id);
            model()->getValueSetCollection()->add(values);
        }
        // Scales are built for the value sets before any contour is made over them.
        makeValueSetRulers(*model());
        std::vector<CComponentEntity*> components;
        body.collectComponents(&components);
        for (CComponentEntity* component : components)
            body.makeContour({component}, L"z");
        return components;
    }

    // A child that is not a contour comes back as a null pointer, which the tests check for.
    std::vector<CContour*> contours() const {
        std::vector<CContour*> found;
        for (CEntityNode* child : model()->contourGroup->getChildren())
            found.push_back(dynamic_cast<CContour*>(child));
        return found;
    }
};

// Runs a test in a folder of its own and goes back.
struct ScratchFolder {
    // Makes the scratch folder the process's working folder. The destructor goes back to the
    // folder saved at construction and deletes the scratch folder.
    ScratchFolder() {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path home = std::filesystem::current_path();
    // The process id keeps test processes that run at the same time from sharing one folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmora-export-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(OperationsFixture, SubjectAndModeRebuildEveryContourOnTheChosenScale) {
    ASSERT_EQ(openWithContours().size(), 2U);
    CRuler* w = model()->findRuler(L"w");
    CRuler* z = model()->findRuler(L"z");
    ASSERT_EQ(contours().size(), 2U);

    body.setContourSubject(L"w");
    EXPECT_TRUE(w->active);
    EXPECT_FALSE(z->active);
    for (CContour* contour : contours()) {
        ASSERT_NE(contour, nullptr);
        EXPECT_EQ(contour->getRuler(), w);
    }
    // Scale names are matched exactly, so the lower-case w stays the subject.
    body.setContourSubject(L"W");
    EXPECT_TRUE(w->active) << "no scale of that exact name: nothing changes";

    // The names are taken before the switch to banded, which replaces each contour with a
    // separated one.
    const std::vector<std::wstring> names{contours()[0]->name, contours()[1]->name};
    body.setContourMode(ContourMode::banded);
    EXPECT_TRUE(w->separate && z->separate);
    ASSERT_EQ(contours().size(), 2U);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<CSeparatedContour*>(contours()[i]), nullptr);
        EXPECT_EQ(contours()[i]->name, names[i]) << "replaced under the same name";
        EXPECT_EQ(contours()[i]->getRuler(), w);
    }
    for (ContourMode mode : {ContourMode::element, ContourMode::smooth}) {
        // Each mode is reached from banded, so the test sees separated contours turned back into
        // plain ones.
        body.setContourMode(ContourMode::banded);
        body.setContourMode(mode);
        EXPECT_FALSE(w->separate || z->separate);
        for (CContour* contour : contours())
            EXPECT_EQ(dynamic_cast<CSeparatedContour*>(contour), nullptr);
    }
}

TEST_F(OperationsFixture, CommandsWithoutAModelDoNothing) {
    body.setContourSubject(L"z");
    body.setContourMode(ContourMode::banded);
    body.extractEdges();
    body.reportStatus();
    body.makeVisualVector(L"v");
    body.buildDatabase();
    body.smoothing();
    body.debugExportVoxelMesh();
    body.fitting();
    EXPECT_EQ(model(), nullptr);
    EXPECT_EQ(box.count, 0);
}

TEST_F(OperationsFixture, NewModelReplacesTheLoadedOneWithAnEmptyModel) {
    openWithContours();
    const std::size_t shown = mirror.shown.size();
    body.newModel();
    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(model()->name, L"New Model");
    EXPECT_EQ(model()->contourGroup->childCount(), 0U);
    // The browser lets the old model go before the old model is deleted.
    ASSERT_EQ(mirror.shown.size(), shown + 2);
    EXPECT_EQ(mirror.shown[shown], nullptr);
    EXPECT_EQ(mirror.shown.back(), model());
    EXPECT_EQ(body.colorBar, nullptr);
}

TEST_F(OperationsFixture, EdgeExtractionTwiceAddsTwoEdgeGroups) {
    ASSERT_TRUE(body.open(parts.path()));
    const unsigned children = model()->root->childCount();
    // Each call adds a new group named /EDGE/ at the end of the root, so two calls give children +
    // 2.
    body.extractEdges();
    body.extractEdges();
    ASSERT_EQ(model()->root->childCount(), children + 2);
    for (unsigned i = children; i < children + 2; ++i)
        EXPECT_EQ(model()->root->childAt(i)->name, L"/EDGE/");
}

TEST_F(OperationsFixture, SmoothingBeforeAnySurfaceMapLeavesTheHeightsAlone) {
    openWithContours();
    double before = 0.0;
    ASSERT_TRUE(dynamic_cast<CFloatValueSet*>(model()->findValueSet(L"z"))->getValue(3, before));
    // No surface map was loaded, so smoothing must leave node 3's z value as it was.
    body.smoothing();
    double after = 0.0;
    ASSERT_TRUE(dynamic_cast<CFloatValueSet*>(model()->findValueSet(L"z"))->getValue(3, after));
    EXPECT_EQ(after, before);
}

TEST_F(OperationsFixture, TheVoxelMeshExportWritesTestNasInTheWorkingFolder) {
    ASSERT_TRUE(body.open(parts.path()));
    // test.nas is written relative to the working folder, which ScratchFolder moves into a folder
    // of its own.
    ScratchFolder folder;
    body.debugExportVoxelMesh();
    EXPECT_FALSE(std::filesystem::exists("test.nas")) << "no group named \"Voxel Mesh\"";

    // A group named Voxel Mesh holding one node, id 7, gives the export something to write.
    auto voxels = std::make_unique<CBranchGroup>(L"Voxel Mesh");
    auto nodes = std::make_unique<CNodeSet>();
    nodes->add(7, CNode(7, 1.5, 2.5, 3.5));
    voxels->setNodeSet(std::move(nodes));
    model()->root->addChild(std::move(voxels));
    body.debugExportVoxelMesh();
    ASSERT_TRUE(std::filesystem::exists("test.nas"));
    std::ifstream written("test.nas");
    const std::string text((std::istreambuf_iterator<char>(written)), {});
    // The grid card puts GRID in the first eight columns and the id right-aligned in the next
    // eight, so the text is searched for with its spaces.
    EXPECT_NE(text.find("GRID           7"), std::string::npos) << text;
}
