#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CMeshTool.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/visitors/CResizeModelVisitor.h"
#include "support/Own.h"
#include "view/CProjectBoundVisitor.h"
#include "view/CProjectOctTreePickupVisitor.h"
#include "view/CSilhouette.h"
#include "view/GLMatrix4.h"
#include "view/GLProjection.h"
#include "view/GLViewState.h"
#include "view/ViewCamera.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The pick and the bounds project through the camera the view keeps as numbers: no display,
// no rendering context. The window points they are checked against are worked out here from
// the same numbers, independently of the projection code.

namespace {

constexpr int width = 640;
constexpr int height = 480;

// A plate of 100 x 40 in z = 0 of 8 x 4 quads, nodes and elements numbered row by row from 1:
// in the model's own sets, or as a grid of its own (a group with a node set and an ordered
// element set, which makes each element on lookup) as a CSV grid is read.
struct Plate {
    explicit Plate(bool grid = false) {
        if (grid) {
            heights.location = CValueSet::perNode;
            for (unsigned id = 1; id <= 45; ++id)
                heights.setValue(id, 0.0);
            CMeshTool().makeGridComponentMasked(&model, 100.0, 40.0, 9, 5, &heights, 1);
            return;
        }
        auto* nodes = new CNodeSet;
        auto* elements = new CBasicElementSet;
        auto* part = new CComponentEntity(1, L"plate");
        for (unsigned j = 0; j <= 4; ++j)
            for (unsigned i = 0; i <= 8; ++i) {
                const unsigned id = 1 + i + 9 * j;
                nodes->add(id, CNode(id, 12.5 * i, 10.0 * j, 0.0));
            }
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned i = 0; i < 8; ++i) {
                const unsigned id = 1 + i + 8 * j;
                const unsigned a = 1 + i + 9 * j;
                elements->addQuad(id, CQuad(id, a, a + 1, a + 10, a + 9));
                part->elementIds->push_back(id);
            }
        model.root->setNodeSet(own(nodes));
        model.root->setElementSet(own(elements));
        model.componentGroup->addChild(own(part));
    }
    CModel model{L"plate"};
    CAutoFloatValueSet heights{L"z"};
};

// A camera fitted to the plate as a load fits it, then turned.
struct Camera {
    std::string name;
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {0, 0, width, height};
    Point3<float> centre;

    GLViewState state() const { return {{modelview, projection, viewport}, centre}; }

    // The window point of a model point: the model-view matrix applied to the point moved by
    // -centre, then the projection, the division by w and the viewport; w itself on request.
    void window(double x, double y, double z, double& wx, double& wy, double* w = nullptr) const {
        const double p[4] = {x - centre.x, y - centre.y, z - centre.z, 1.0};
        double clip[16];
        multiply4(projection, modelview, clip);
        double out[4] = {};
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[row] += clip[4 * k + row] * p[k];
        wx = viewport[0] + (out[0] / out[3] + 1.0) / 2.0 * viewport[2];
        wy = viewport[1] + (out[1] / out[3] + 1.0) / 2.0 * viewport[3];
        if (w != nullptr)
            *w = out[3];
    }
};

void PrintTo(const Camera& c, std::ostream* out) {
    *out << c.name;
}

enum class Turn { none, quarter, tilt };

Camera camera(const std::string& name, Turn turn, GL_PROJECTION_MODE mode) {
    CFloatBox box;
    box.set(0, 0, 0, 100, 40, 0);
    Camera c;
    c.name = name;
    const CameraFit fit = fitCamera(box, Point3<float>(50.0F, 20.0F, 0.0F), 30.0);
    c.centre = fit.centre;
    setIdentity4(c.modelview);
    if (turn == Turn::quarter)
        turnQuarter(c.modelview, QuarterTurn::counterClockwise);
    if (turn == Turn::tilt)
        rotate4(c.modelview, 35.0F, 1.0F, 0.4F, 0.1F);
    c.modelview[12] = 7.0; // a pan
    c.modelview[14] = fit.viewDistance;
    const ClipDistances clip = clipDistances(fit.viewDistance, fit.zbufDistance);
    const double scale = mode == pmOrtho ? 10.0 : 1.0;
    projectionMatrix(projectionBox({mode, width, height, height, height, scale, 30.0}, clip),
                     c.projection);
    return c;
}

// The id of the element picked at window point (x, y), y counted from the top; 0 for none.
unsigned pick(CModel& model, const Camera& c, double x, double y) {
    CCapturePoint capture(x, y);
    CProjectOctTreePickupVisitor visitor(&capture, c.state());
    model.root->accept(visitor);
    const CElement* element = visitor.pickNearest();
    return element != nullptr ? element->id : 0;
}

// Every node of the model scaled as the resize dialog scales it.
void scaleBy(CModel& model, double x, double y) {
    CResizeModelVisitor resize(x, y, 1.0);
    model.root->accept(resize);
}

class PickProjection : public ::testing::TestWithParam<Camera> {};

TEST_P(PickProjection, EveryElementIsPickedWhereTheCameraShowsIt) {
    for (const bool grid : {false, true}) {
        Plate plate(grid);
        const Camera& c = GetParam();
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned i = 0; i < 8; ++i) {
                // A point well inside the element, off its centre.
                double wx = 0.0;
                double wy = 0.0;
                c.window(12.5 * i + 3.0, 10.0 * j + 6.5, 0.0, wx, wy);
                EXPECT_EQ(pick(plate.model, c, wx, height - wy), 1 + i + 8 * j)
                    << "element at column " << i << ", row " << j << (grid ? " of the grid" : "");
            }
        double wx = 0.0;
        double wy = 0.0;
        c.window(-6.0, 45.0, 0.0, wx, wy);
        EXPECT_EQ(pick(plate.model, c, wx, height - wy), 0u) << "beside the plate";
    }
}

// The tree the first pick builds is kept for later picks; once the model changed under it (its
// nodes scaled by a resize and scaled back by a reset, an element added beside it) a pick
// finds what is drawn where it is drawn now, and beside it nothing.
TEST_P(PickProjection, APickAfterTheModelChangedFindsTheElementWhereItIsNow) {
    // Each change may pick on the way, so that the tree the next step finds is rebuilt.
    const struct Change {
        const char* name;
        std::function<void(CModel&, const Camera&)> apply;
        double x, y; // a point well inside the element after the change
        unsigned element;
    } changes[] = {
        {"stretched to x 2", [](CModel& m, const Camera&) { scaleBy(m, 2.0, 1.0); }, 190.0, 26.5,
         24},
        {"stretched, picked, reset",
         [](CModel& m, const Camera& c) {
             scaleBy(m, 2.0, 0.5);
             double wx = 0.0;
             double wy = 0.0;
             c.window(190.0, 8.0, 0.0, wx, wy);
             EXPECT_EQ(pick(m, c, wx, height - wy), 16u) << "stretched";
             scaleBy(m, 0.5, 2.0);
         },
         96.0, 36.5, 32},
        {"an element added",
         [](CModel& m, const Camera&) {
             m.root->getNodeSet()->add(46, CNode(46, 112.5, 0.0, 0.0));
             m.root->getNodeSet()->add(47, CNode(47, 112.5, 10.0, 0.0));
             m.root->getElementSet()->addQuad(33, CQuad(33, 9, 46, 47, 18));
         },
         106.0, 6.5, 33},
    };
    const Camera& c = GetParam();
    for (const Change& change : changes) {
        Plate plate;
        double wx = 0.0;
        double wy = 0.0;
        c.window(3.0, 6.5, 0.0, wx, wy);
        ASSERT_EQ(pick(plate.model, c, wx, height - wy), 1u) << change.name;
        change.apply(plate.model, c);
        c.window(change.x, change.y, 0.0, wx, wy);
        EXPECT_EQ(pick(plate.model, c, wx, height - wy), change.element) << change.name;
        c.window(change.x + 30.0, change.y, 0.0, wx, wy);
        EXPECT_EQ(pick(plate.model, c, wx, height - wy), 0u) << change.name << ", beside it";
    }
}

// The rectangle is that of the corners, and each side carries the depth of the corner that
// makes it: a fit in perspective moves each side by its own depth.
TEST_P(PickProjection, TheBoundsAreThoseOfTheCornersTheCameraShows) {
    Plate plate;
    const Camera& c = GetParam();
    double expected[4] = {1e300, 1e300, -1e300, -1e300};
    double depths[4] = {};
    for (double x : {0.0, 100.0})
        for (double y : {0.0, 40.0}) {
            double at[2] = {};
            double w = 0.0;
            c.window(x, y, 0.0, at[0], at[1], &w);
            for (int axis = 0; axis < 2; ++axis) {
                if (at[axis] < expected[axis]) {
                    expected[axis] = at[axis];
                    depths[axis] = w;
                }
                if (at[axis] > expected[axis + 2]) {
                    expected[axis + 2] = at[axis];
                    depths[axis + 2] = w;
                }
            }
        }
    ProjectedExtent extent;
    ASSERT_TRUE(CProjectBoundVisitor::projectModel(&plate.model, c.state(), extent));
    for (int side = 0; side < 4; ++side) {
        EXPECT_NEAR(extent.rect[side], expected[side], 1e-6) << side;
        EXPECT_NEAR(extent.depth[side], depths[side], 1e-9) << side;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, PickProjection,
    ::testing::Values(camera("FaceOn", Turn::none, pmOrtho),
                      camera("QuarterTurn", Turn::quarter, pmOrtho),
                      camera("Tilted", Turn::tilt, pmOrtho),
                      camera("TiltedInPerspective", Turn::tilt, pmPerspective)),
    [](const ::testing::TestParamInfo<Camera>& info) { return info.param.name; });

} // namespace
