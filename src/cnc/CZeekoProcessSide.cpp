/*
 * Reads one side band from its item's lines and answers queries against the regions built from it.
 * read needs enabled = true, then reads division 1. Divisions 2, 3 and onward follow until the
 * first missing number, and finally the optional exchange values. The region builder later fills
 * each division's plane and its inner, outer and rise values. findDivision looks a point up in the
 * region triangles. rateTerm, edgePlane and accumulateRise then compute from those built values.
 */
#include "cnc/CZeekoProcessSide.h"

#include "foundation/CPostMessage.h"
#include "foundation/CSectionReader.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "numerics/CGeometryTool.h"

#include <cmath>

void CZeekoProcessSide::setup(const std::string& begin, const std::string& end,
                              const Tuple3<double>& outward) {
    beginTag = begin;
    endTag = end;
    direction = outward;
}

bool CZeekoProcessSide::read(CStringList& itemLines) {
    CStringList lines("=");
    // The reader works on the item's lines, so the side's tags are searched only within its own
    // item.
    CSectionReader reader(&itemLines);
    if (!reader.read(beginTag, endTag, &lines)) {
        return false;
    }
    std::string value;
    enabled = lines.getValue("enabled", value) && value.find("true") != std::string::npos;
    if (!enabled) {
        // A disabled side reports false, so it does not count toward the item's need for limits.
        return false;
    }
    if (!readFirstDivision(lines) || !readFurtherDivisions(lines)) {
        return false;
    }
    readExchange(lines);
    return true;
}

// Division 1 may be written with plain keys or with "(1)" keys; both read into the same
// values, so a "(1)" key overrides its plain form. Only a width without increase and rate in
// either form fails it; a side without any division 1 key has one division of zeros.
bool CZeekoProcessSide::readFirstDivision(CStringList& lines) {
    double width = 0.0;
    double increase = 0.0;
    double rate = 0.0;
    const int plain =
        readDivision(lines, "width", "increase", "rate_by_source", width, increase, rate);
    const int numbered =
        readDivision(lines, "width(1)", "increase(1)", "rate_by_source(1)", width, increase, rate);
    if (plain == divisionRead || numbered == divisionRead) {
        divisions[0].width = width;
        divisions[0].increase = increase;
        divisions[0].rateBySource = rate;
    } else if (plain == widthOnly || numbered == widthOnly) {
        messageSink->println(L"Error : could not read width, increase or rate_by_source in " +
                             CStaticMethod::multiByteToWide(beginTag.c_str()) + L" id = " +
                             CStaticMethod::intToWString(1));
        return false;
    }
    // Set to 1 on success whether or not any key was found, so further divisions are numbered from
    // 2.
    divisionCount = 1;
    return true;
}

bool CZeekoProcessSide::readFurtherDivisions(CStringList& lines) {
    const std::wstring tag = CStaticMethod::multiByteToWide(beginTag.c_str());
    for (;;) {
        // Reading stops at the first gap: with width(2) and width(4) present, division 3 is
        // missing, so only two divisions are read.
        const std::int32_t n = divisionCount + 1;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + a string.
        std::string number(1, '(');
        number += CStaticMethod::intToString(n);
        number += ')';
        // Reset on every pass, so a key that one division leaves out reads as zero, not as the
        // previous division's value.
        double width = 0.0;
        double increase = 0.0;
        double rate = 0.0;
        const int code = readDivision(lines, "width" + number, "increase" + number,
                                      "rate_by_source" + number, width, increase, rate);
        if (code == noDivision) {
            return true;
        }
        if (code == widthOnly) {
            messageSink->println(L"Error : could not read increase or rate_by_source in " + tag +
                                 L" id = " + CStaticMethod::intToWString(n));
            return false;
        }
        // Checked only after a division was found, so a side may list exactly 100 divisions; a
        // present division 101 fails, and n - 1 never passes index 99.
        if (n > maxDivisions) {
            messageSink->println(L"Error : The division id is too big." + tag + L" id = " +
                                 CStaticMethod::intToWString(n));
            return false;
        }
        divisions[n - 1].width = width;
        divisions[n - 1].increase = increase;
        divisions[n - 1].rateBySource = rate;
        divisionCount = n;
    }
}

void CZeekoProcessSide::readExchange(CStringList& lines) {
    double value = 0.0;
    if (!lines.getDouble("exchange_on_edge", value)) {
        return;
    }
    exchangeOnEdge = value;
    waitOnEdge = 0.5;
    lines.getDouble("wait_on_edge", waitOnEdge);
    // The flag is set only when exchange_on_edge was read; otherwise both exchange values keep
    // what they held.
    hasExchangeOnEdge = true;
}

int CZeekoProcessSide::readDivision(CStringList& lines, const std::string& widthKey,
                                    const std::string& increaseKey, const std::string& rateKey,
                                    double& width, double& increase, double& rate) {
    // All three keys are looked up regardless of one another, so a found width is written out even
    // when the answer is widthOnly.
    const bool hasWidth = lines.getDouble(widthKey, width);
    const bool hasIncrease = lines.getDouble(increaseKey, increase);
    const bool hasRate = lines.getDouble(rateKey, rate);
    if (hasIncrease || hasRate) {
        return divisionRead;
    }
    return hasWidth ? widthOnly : noDivision;
}

bool CZeekoProcessSide::findDivision(const Tuple3<double>& point, int& division) {
    // Element ids may have gaps, hence the null checks. The part id returned is the division index
    // the triangle was built with; on no match, division is left untouched.
    for (unsigned id = regionElements.lowest(); id < regionElements.end(); ++id) {
        const CElement* triangle = regionElements.at(id);
        if (triangle == nullptr) {
            continue;
        }
        const CNode* a = regionNodes.find(triangle->nodes[0]);
        const CNode* b = regionNodes.find(triangle->nodes[1]);
        const CNode* c = regionNodes.find(triangle->nodes[2]);
        if (a == nullptr || b == nullptr || c == nullptr) {
            continue;
        }
        if (CGeometryTool::isInsideTriangle({a->x, a->y, a->z}, {b->x, b->y, b->z},
                                            {c->x, c->y, c->z}, point)) {
            division = triangle->partId;
            return true;
        }
    }
    return false;
}

// r = v (1 + S_k + q_k ((x - s Nx) Nx + (y - s Ny) Ny)), summed in this order so that the
// values stay those of the rules as first computed.
double CZeekoProcessSide::rateTerm(int k, double x, double y, double v) const {
    // Worked example, left side with normal (-1, 0, 0), innerCoordinate -20, rate 0.01, k = 0: at
    // x = -25, a = (-25 + 20) * 0.01 * -1 = 0.05, giving r = 1.05 v.
    const double s = std::fabs(divisions[k].innerCoordinate);
    const double q = divisions[k].rateBySource;
    const double a = (x - s * direction.x) * q * direction.x;
    const double b = (y - s * direction.y) * q * direction.y;
    double e = v;
    // The loop builds S_k: each earlier division i adds (w_i - w_(i+1)) q_i v, and for k = 0
    // nothing is added.
    for (int i = 0; i < k; ++i) {
        e = (divisions[i].width - divisions[i + 1].width) * divisions[i].rateBySource * v + e;
    }
    return a * v + b * v + e;
}

CPlane CZeekoProcessSide::edgePlane() const {
    // The right side with edge 50 gives the plane through (50, 0, 0) with normal (1, 0, 0). The
    // left side with edge -50 gives the plane through (-50, 0, 0) with normal (-1, 0, 0).
    const double distance = std::fabs(edge);
    return CPlane(direction, distance * direction.x, distance * direction.y,
                  distance * direction.z);
}

void CZeekoProcessSide::accumulateRise(int k, double distance) {
    // Division 0 has no previous rise. Increases 0.2 and 0.1 over distances 10 and 20 give rises
    // of 2 and then 2 + 2 = 4.
    divisions[k].accumulatedRise =
        distance * divisions[k].increase + (k > 0 ? divisions[k - 1].accumulatedRise : 0.0);
}
