#pragma once

// An axis-aligned box of doubles: the bounds of node sets, entities and the model, and the
// cell of every octree node. There is no empty marker: a new box is all zeros, so callers
// start a box from their first point or box and grow it from there.
//
// Point operations take any type with x, y and z members (Tuple3<double>, CNode, ...).
class CFloatBox {
public:
    CFloatBox() = default;
    CFloatBox(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax);

    // Stores the bounds as given, without ordering them.
    void set(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax);
    void assign(const CFloatBox& box) { *this = box; }

    double sizeX() const;
    double sizeY() const;
    double sizeZ() const;
    double diagonal() const;

    // Grows this box to hold the other and returns a copy of the result.
    CFloatBox merge(const CFloatBox& box);
    void normalize();
    // Closed intervals: boxes that only touch overlap.
    bool intersects(const CFloatBox& box) const;

    template <class Point> bool contains(const Point& p) const {
        return containsPoint(p.x, p.y, p.z);
    }
    template <class Point> void extend(const Point& p) { extendPoint(p.x, p.y, p.z); }
    // Corners 0-3 run round the lower z face from (xmin, ymin), 4-7 the upper face.
    template <class Point> bool corner(int index, Point& out) const {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (!cornerPoint(index, x, y, z)) {
            return false;
        }
        out.x = x;
        out.y = y;
        out.z = z;
        return true;
    }

    double xmin = 0.0;
    double ymin = 0.0;
    double zmin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    double zmax = 0.0;

private:
    bool containsPoint(double x, double y, double z) const;
    void extendPoint(double x, double y, double z);
    bool cornerPoint(int index, double& x, double& y, double& z) const;
};
