#pragma once

#include "conditions/CMizo.h"
#include "conditions/CThread.h"

#include <cstdint>
#include <vector>

struct CMizoMarkingGrid;

// Rasterises grooves onto a marking grid: every grid point between the two side lines of a
// groove is marked 1. Mode 0 or less sweeps the whole grid along the groove, mode 1 from the
// groove point to the plate edge it points to, mode 2 or more from its point to its end.
// Grooves and target are borrowed.
class CMizoGroupWorker : public CThread {
public:
    explicit CMizoGroupWorker(bool noThread);
    ~CMizoGroupWorker() override;

    void setup(const std::vector<CMizo>* mizos, CMizoMarkingGrid* grid, double x, double y,
               double direction, std::uint32_t from, std::uint32_t to, std::int32_t sweepMode);
    // Grooves first to last - 1; a grid without area or divisions is left unmarked.
    std::uint32_t run() override;

    const std::vector<CMizo>* grooves = nullptr;
    CMizoMarkingGrid* target = nullptr;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double angle = 0.0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::int32_t mode = 1;
};
