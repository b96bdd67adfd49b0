#pragma once

#include "model/containers/CMultiListArray.h"
#include "view/GLViewTypes.h"

// What the drawing asks of an agent besides the elements themselves: face culling, the blit of
// the overlay's pixel block, the closing of a pending primitive and the per-node colours of a
// smooth contour.
class CDrawAgent {
public:
    using NodeColors = CMultiListArray<float, 4>;

    virtual void setCullMode(CullMode mode) = 0;
    // An RGBA block (rows bottom-up, 4-byte aligned) laid over the picture at (x, y, z).
    virtual void drawPixels(int width, int height, double x, double y, double z,
                            const void* rgba) = 0;
    // Closes whatever is pending before the caller changes other drawing state.
    virtual void flush() = 0;
    // While set, faces and lines give every vertex the colour of its node; null: none.
    virtual void setNodeColors(const NodeColors* colors) = 0;

protected:
    CDrawAgent() = default;
    CDrawAgent(const CDrawAgent&) = default;
    CDrawAgent& operator=(const CDrawAgent&) = default;
    ~CDrawAgent() = default;
};
