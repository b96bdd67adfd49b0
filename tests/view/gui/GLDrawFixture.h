#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/Own.h"
#include "view/CGLCompileVisitor.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// What the drawing tests share: a model tree, a view that draws it as the model view does, and
// the pixels of the picture.
inline constexpr COLORREF blue = makeColorRef(51, 102, 204);
inline const QColor blueColour(51, 102, 204);
inline const QColor red(255, 0, 0);
inline const QColor black(0, 0, 0);

// A group that the tree dispatches as a contour or as vector arrows, as the view's own entity
// classes of those kinds do.
class TestContour : public CBranchGroup {
public:
    using CBranchGroup::CBranchGroup;
    void accept(CApplicationVisitor& visitor) override { visitor.visitContour(*this); }
};

class TestVectors : public CBranchGroup {
public:
    using CBranchGroup::CBranchGroup;
    void accept(CApplicationVisitor& visitor) override { visitor.visitVisualVector(*this); }
};

// A model tree: nodes and elements on the root, components under it. Model units are 10 pixels
// in the 200 x 200 view, the origin in its middle, looking down -z.
struct Scene {
    CBranchGroup root{L"Root"};
    CNodeSet* nodes = new CNodeSet;
    CBasicElementSet* elements = new CBasicElementSet;

    Scene() {
        root.setNodeSet(own(nodes));
        root.setElementSet(own(elements));
    }

    void node(unsigned id, double x, double y, double z = 0.0) {
        nodes->add(id, CNode(id, x, y, z));
    }

    CComponentEntity* component(std::vector<unsigned> ids, COLORREF color = blue, int kind = 1,
                                CEntityGroup* group = nullptr) {
        auto* c = new CComponentEntity(L"part");
        c->kind = static_cast<ComponentKind>(kind);
        *(kind == 1 || kind == 3 ? c->elementIds : c->nodeIds) = std::move(ids);
        c->setColor(color);
        (group != nullptr ? group : &root)->addChild(own(c));
        return c;
    }

    // A value set of the root's, the one it holds.
    CAutoFloatValueSet* valueSet(const std::wstring& name) {
        auto* values = new CAutoFloatValueSet(name);
        auto* sets = new CValueSetCollection;
        sets->add(values);
        root.setValueSetCollection(own(sets));
        return values;
    }

    // Counter-clockwise seen from the viewer, so that its normal points at it.
    CQuad* square(unsigned id, unsigned firstNode, double x0, double y0, double x1, double y1) {
        node(firstNode, x0, y0);
        node(firstNode + 1, x1, y0);
        node(firstNode + 2, x1, y1);
        node(firstNode + 3, x0, y1);
        return elements->addQuad(id,
                                 CQuad(id, firstNode, firstNode + 1, firstNode + 2, firstNode + 3));
    }
};

// One directional white light from the viewer, no ambient light: a lit face that faces the
// viewer shows exactly its diffuse material.
inline void lightFrom(float x, float y, float z) {
    const float zero[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    const float white[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    const float position[4] = {x, y, z, 0.0F};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
}

inline bool near(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline bool same(const QColor& actual, const QColor& expected) {
    return near(actual, expected, 1);
}

#define QVERIFY_COLOUR(actual, expected)                                                           \
    QVERIFY2(same(actual, expected), qPrintable((actual).name() + " != " + (expected).name()))

// The view and a compile visitor that draws the scene's root in every paint, as the model view
// does.
class DrawFixture {
public:
    DrawFixture() {
        box.resize(200, 200);
        box.setVisibleOrigin(false);
        box.show();
        ready = QTest::qWaitForWindowExposed(&box);
        box.setZbufDist(10.0);
        box.setViewDistance(-5.0);
        box.setScreenScale(20.0);
        box.makeCurrent();
        visitor.init();
    }

    // Every paint must leave no GL error: a state change inside glBegin/glEnd is one.
    QImage paint(CEntityGroup& root) {
        GLenum error = GL_NO_ERROR;
        box.OnPaint = [&](TGLPaintBox*) {
            while (glGetError() != GL_NO_ERROR) {
            }
            lightFrom(light[0], light[1], light[2]);
            if (beforeDraw)
                beforeDraw();
            visitor.drawTree(root);
            if (afterDraw)
                afterDraw();
            error = glGetError();
        };
        box.Paint();
        QTest::qVerify(error == GL_NO_ERROR, "error == GL_NO_ERROR", "GL error in the drawing",
                       __FILE__, __LINE__);
        return box.grabFramebuffer();
    }

    TGLPaintBox box;
    CGLCompileVisitor visitor;
    bool ready = false;
    float light[3] = {0.0F, 0.0F, 1.0F};
    std::function<void()> beforeDraw;
    std::function<void()> afterDraw;
};

// Model point (x, y) at z = 0 to its pixel in the grabbed picture.
inline QPoint at(double x, double y) {
    return {static_cast<int>(std::floor(100 + 10 * x)),
            199 - static_cast<int>(std::floor(100 + 10 * y))};
}

inline QColor colourAt(const QImage& picture, double x, double y) {
    return picture.pixelColor(at(x, y));
}

inline int countDiffering(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

#define QVERIFY_SAME_PICTURE(actual, expected)                                                     \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(QString("%1 pixels differ").arg(countDiffering(actual, expected))))

inline int countColoured(const QImage& picture, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += same(picture.pixelColor(x, y), colour) ? 1 : 0;
    return count;
}
