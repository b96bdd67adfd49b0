#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "numerics/CPlane.h"
#include "numerics/Tuple3.h"

#include <cstdint>
#include <string>

class CStringList;

// One division of a side band, counted from the innermost (index 0) out to the edge. The
// project gives width, increase and rate; the region builder fills the rest.
class CZeekoDivision {
public:
    CPlane plane;
    double width = 0.0;
    double increase = 0.0;
    double rateBySource = 0.0;
    double outerCoordinate = 0.0;
    double accumulatedRise = 0.0;
    double innerCoordinate = 0.0;
};

// The band along one edge of the tool path's rectangle: its divisions as the project's side
// section gives them, and the region triangles and value planes built from them.
//
//   <left>
//   enabled = true
//   width = 30               division 1 (also width(1) ...)
//   increase = 0.2
//   rate_by_source = 0
//   width(2) = 20            division 2, and so on without a gap up to 100
//   increase(2) = 0.1
//   exchange_on_edge = 1     kept with wait_on_edge (0.5 when absent)
//   </left>
class CZeekoProcessSide {
public:
    static constexpr int maxDivisions = 100;
    // readDivision's answers.
    static constexpr int divisionRead = 1;
    static constexpr int widthOnly = 0;
    static constexpr int noDivision = 2;

    CZeekoProcessSide() = default;
    CZeekoProcessSide(const CZeekoProcessSide&) = delete;
    CZeekoProcessSide& operator=(const CZeekoProcessSide&) = delete;

    void setup(const std::string& begin, const std::string& end, const Tuple3<double>& outward);
    // True when the side's section holds enabled = ...true... and its divisions were read.
    bool read(CStringList& itemLines);
    // The three keys of one division into the out values (a missing key leaves its value):
    // divisionRead when increase or rate was found, else widthOnly when the width was,
    // else noDivision.
    static int readDivision(CStringList& lines, const std::string& widthKey,
                            const std::string& increaseKey, const std::string& rateKey,
                            double& width, double& increase, double& rate);

    // The division whose region triangle holds the point (the lowest element id wins).
    bool findDivision(const Tuple3<double>& point, int& division);
    // The rate part of a new value at (x, y) for the old value v in division k.
    double rateTerm(int k, double x, double y, double v) const;
    // The vertical plane at |edge| along the outward normal.
    CPlane edgePlane() const;
    // accumulatedRise of division k: the rise over distance plus that of division k - 1.
    void accumulateRise(int k, double distance);

    bool enabled = false;
    double bandInner = 0.0;
    double exchangeOnEdge = 0.0;
    bool hasExchangeOnEdge = false;
    double waitOnEdge = 0.0;
    double edge = 0.0;
    std::int32_t divisionCount = 0;
    CZeekoDivision divisions[maxDivisions];
    Tuple3<double> direction;
    double regionBox[4] = {0.0, 0.0, 0.0, 0.0};
    CBasicElementSet regionElements;
    CNodeSet regionNodes;
    std::string beginTag;
    std::string endTag;

private:
    bool readFirstDivision(CStringList& lines);
    bool readFurtherDivisions(CStringList& lines);
    void readExchange(CStringList& lines);
};
