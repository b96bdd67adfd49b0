/*
 * Tests that surface fitting and smoothing change the heights only of a model opened from a
 * surface-map project. The test writes two height maps and a project naming them, opens the
 * project, then fits and smooths it. It then opens a plain mesh and checks that both commands
 * leave its heights alone.
 */
#include "app/CBody.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"
#include "surface/ProjectFolder.h"

#include "PlateFile.h"
#include "model/mesh/CNodeSet.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"

#include <gtest/gtest.h>

namespace {

// Collects node z values in the node set's iteration order, so two calls on an unchanged model
// compare equal.
std::vector<double> heights(CModel& model) {
    std::vector<double> z;
    model.getNodeSet()->forEachNode([&](unsigned, CNode* node) { z.push_back(node->z); });
    return z;
}

} // namespace

TEST(CBodySurfaceMaps, SmoothAndFitOnlyTheModelOfTheLastProject) {
    ConsoleCapture console;
    ProjectFolder folder;
    // Writes two 21 by 11 height grids, each a plane in column and row, which the project refers
    // to under left and center.
    folder.writeMap("centre.xyz", 21, 11, [](int c, int r) { return 0.001 * (c + r); });
    folder.writeMap("left.xyz", 21, 11, [](int c, int r) { return 0.002 * (c + 2 * r); });
    const std::wstring project = folder.write(
        "p.zyp", "<common>\nsize_x = 40\nsize_y = 10\ncenter_x = 10\ncenter_y = 5\n"
                 "diameter = 20\nedge_notused = 0\ninspection_pitch = 2\ninspection_size = 1\n"
                 "smoothing_width = 6\nsmoothing_sigma = 4\nmagnification_z = 1000\ncut = 1\n"
                 "</common>\n<left>\nfile = left.xyz\noffset = -10\ncolor = ff\n</left>\n"
                 "<center>\nfile = centre.xyz\noffset = 0\ncolor = ff00\n</center>\n");
    CBody body(nullptr, nullptr);
    ASSERT_TRUE(body.open(project));
    CModel& model = *body.currentModel();
    const std::vector<double> loaded = heights(model);
    body.fitting();
    const std::vector<double> fitted = heights(model);
    EXPECT_NE(fitted, loaded);
    // The test builds the node octree before smoothing.
    COctTreeBuildVisitor().buildNodeOctTree(model.getNodeSet());
    body.smoothing();
    EXPECT_NE(heights(model), fitted);
    ASSERT_NE(model.getActiveRuler(), nullptr);
    EXPECT_EQ(model.getActiveRuler()->title, L"z") << "the heights' contours are shown again";

    // A mesh file replaces the project's model. After that, fitting and smoothing must leave every
    // height as loaded.
    const ScratchFile plate(plateNastran(2, 1), L"plate.nas");
    ASSERT_TRUE(body.open(plate.path()));
    const std::vector<double> mesh = heights(*body.currentModel());
    body.fitting();
    body.smoothing();
    EXPECT_EQ(heights(*body.currentModel()), mesh);
}
