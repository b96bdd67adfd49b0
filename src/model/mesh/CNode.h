#pragma once

#include "numerics/CFloatBox.h"

#include <cstdint>

// A mesh node. The flag byte: 1 alive (cleared on removal), 2 mark, 4 shown.
class CNode {
public:
    static constexpr std::uint8_t alive = 1;
    static constexpr std::uint8_t mark = 2;
    static constexpr std::uint8_t shown = 4;
    static constexpr std::uint8_t newFlags = alive | shown;

    CNode() = default;
    CNode(unsigned id, double x, double y, double z) : x(x), y(y), z(z), id(id) {}
    CNode(double x, double y, double z) : x(x), y(y), z(z) {}
    // Takes the other node's position only.
    CNode(unsigned id, const CNode& other) : x(other.x), y(other.y), z(other.z), id(id) {}
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;
    virtual ~CNode() = default;

    void set(unsigned newId, double nx, double ny, double nz) {
        id = newId;
        x = nx;
        y = ny;
        z = nz;
    }
    void copyPosition(const CNode& other) {
        x = other.x;
        y = other.y;
        z = other.z;
    }

    // The degenerate box at the node's position.
    virtual bool getBox(CFloatBox& out) const {
        out.set(x, y, z, x, y, z);
        return true;
    }
    virtual bool getPosition(float out[3]) const {
        out[0] = static_cast<float>(x);
        out[1] = static_cast<float>(y);
        out[2] = static_cast<float>(z);
        return true;
    }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    unsigned id = 0;
    std::uint8_t flags = newFlags;
};

// Exact equality of all three coordinates; a NaN makes them unequal.
inline bool samePosition(const CNode& a, const CNode& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
