#pragma once

#include "view/CPoligonFactory.h"

class CElement;
class CFloatBox;
class CNodeSet;
struct GLViewState;

// The window-plane shape of one projected box or element: its points, their rectangle and
// their depth range. Built on the stack and refilled for every shape it tests.
struct CSilhouette {
    static constexpr unsigned capacity = CPoligonFactory::capacity;

    CPoligonFactory factory;
    unsigned count = 0;
    double zMin = 0.0;
    double zMax = 0.0;
    CHullPoint points[capacity];
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    // Adds a projected point, widening the rectangle and the depth range.
    void add(double wx, double wy, double wz);
};

// The eight corners of the box projected with the state's matrices.
bool silhouetteOfBox(const GLViewState& state, const CFloatBox* box, CSilhouette& s);
// The element's nodes projected; a node the set lacks is left out. An element of more than 64
// nodes throws OutOfIndexException.
bool silhouetteOfElement(const GLViewState& state, const CElement* element, CNodeSet* nodeSet,
                         CSilhouette& s);

// What a pick looks for in the window, tested against silhouettes.
class CCapture {
public:
    virtual ~CCapture() = default;
    // Takes what it looks for into the window coordinates of viewState.
    virtual void init() = 0;
    virtual bool inBox(const CSilhouette& s) const = 0;
    virtual bool inHull(CSilhouette& s) const = 0;

    GLViewState* viewState = nullptr;
};

// A window point: (x, y) with y downward, tested as OpenGL's (x, viewport height - y). Edges
// count as inside.
class CCapturePoint : public CCapture {
public:
    CCapturePoint(double x, double y) : x(x), y(y) {}

    void init() override;
    bool inBox(const CSilhouette& s) const override;
    bool inHull(CSilhouette& s) const override;

    double px = 0.0;
    double py = 0.0;
    double x;
    double y;
};
