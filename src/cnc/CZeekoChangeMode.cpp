/*
 * Reads the change-mode table into rows and hands them out one at a time through a cursor, each
 * while the given Y is below the row's key. It also turns each row's angle parameters into the two
 * A/B pairs that a change block switches between. setStartAngles should run before rows are handed
 * out, since next copies a row as it stands.
 */
#include "cnc/CZeekoChangeMode.h"

#include "cnc/TableCells.h"

#include "foundation/CSectionReader.h"
#include "foundation/CStringList.h"
#include "foundation/CTable.h"
#include "foundation/CTableReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double pi = 3.141592653589793;

bool isOn(const std::string& cell) {
    // Only these two exact spellings count as set, so "off", "TRUE" or an empty cell all read as
    // false.
    return cell == "true" || cell == "on";
}

// Rounding can carry a sine product just past 1; the arcsine of the bound is meant.
double clampedAsin(double x) {
    return std::asin(std::clamp(x, -1.0, 1.0));
}

} // namespace

void CZeekoChangeModeItem::clear() {
    *this = CZeekoChangeModeItem();
}

void CZeekoChangeModeItem::setStartAngles(double a, double b) {
    exchangedA[0] = exchangedA[1] = a;
    exchangedB[0] = exchangedB[1] = b;
    // Pair 0 comes from parameters 0 and 2, pair 1 from parameters 1 and 3; without exchange both
    // pairs keep the start angles.
    if (exchangeAAngle) {
        exchangeAngles(angleParameters[0], angleParameters[2], exchangedA[0], exchangedB[0]);
        exchangeAngles(angleParameters[1], angleParameters[3], exchangedA[1], exchangedB[1]);
    }
}

void CZeekoChangeModeItem::exchangeAngles(double a, double b, double& exchangedAOut,
                                          double& exchangedBOut) {
    const double alpha = a / 180.0 * pi;
    const double beta = b / 180.0 * pi;
    // Example: (90, 0) gives sin β = 0, so B' = 0, s = -1, t ≈ 0 and c = 1, which makes A' =
    // asin(-2 / 2) = -90°.
    const double bPrime = clampedAsin(std::sqrt(2.0) * std::sin(alpha) * std::sin(beta));
    const double s = -std::sin(alpha) * std::cos(beta);
    const double t = -std::cos(alpha);
    const double c = std::cos(bPrime);
    const double aPrime = clampedAsin(((s - t) + (s + t) * c) / (c * c + 1.0));
    exchangedAOut = aPrime / pi * 180.0;
    exchangedBOut = bPrime * 57.29577951308232;
}

bool CZeekoChangeMode::read(CSectionReader& reader) {
    CTableReader tableReader(reader.source, "<change_mode>", "</change_mode>");
    CStringTable table;
    if (!tableReader.read(&table)) {
        return true;
    }
    for (std::int32_t i = 0; i < table.getRowCount(); ++i) {
        CZeekoChangeModeItem row;
        row.key = table_cells::number(table, i, 0);
        row.reverseSpin = isOn(table_cells::text(table, i, 1));
        row.repeatAtEdges = isOn(table_cells::text(table, i, 2));
        row.exchangeAAngle = isOn(table_cells::text(table, i, 3));
        row.angleParameters[1] = table_cells::number(table, i, 4);
        row.repeatAtEdges2 = isOn(table_cells::text(table, i, 5));
        // Column 6 is skipped.
        row.wait = table_cells::number(table, i, 7);
        rows.push_back(row);
    }
    return true;
}

bool CZeekoChangeMode::next(double y, CZeekoChangeModeItem& out) {
    // With keys 100 then 50: y = 120 takes nothing; y = 80 takes 100 and moves on to 50, which
    // waits until y is below 50. A NaN key never matches.
    if (cursor >= rows.size() || !(rows[cursor].key > y)) {
        return false;
    }
    out = rows[cursor];
    ++cursor;
    return true;
}

void CZeekoChangeMode::setStartAngles(double a, double b) {
    for (CZeekoChangeModeItem& row : rows) {
        row.setStartAngles(a, b);
    }
}
