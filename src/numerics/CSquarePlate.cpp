#include "numerics/CSquarePlate.h"

bool CSquarePlate<double>::keepColumns(std::uint32_t start, std::uint32_t count) {
    // A single column has no pitch to measure by; its width stays as it is. The dropped
    // columns are counted in real arithmetic so that a count past the edge cannot wrap.
    if (cols > 1) {
        width = width - (width / (cols - 1)) * (static_cast<double>(cols) - count);
    }
    CSquareArray<double>::keepColumns(start, count);
    return true;
}

void CSquarePlate<double>::copyFlippedVertical(const CSquarePlate<double>& plate) {
    width = plate.width;
    height = plate.height;
    CSquareArray<double>::copyFlippedVertical(plate);
}

void CSquarePlate<double>::copyFlippedHorizontal(const CSquarePlate<double>& plate) {
    width = plate.width;
    height = plate.height;
    CSquareArray<double>::copyFlippedHorizontal(plate);
}

void CSquarePlate<double>::copyRotated(const CSquarePlate<double>& plate) {
    const double sourceWidth = plate.width;
    width = plate.height;
    height = sourceWidth;
    CSquareArray<double>::copyRotated(plate);
}

void CSquarePlate<double>::copyRotatedBack(const CSquarePlate<double>& plate) {
    const double sourceWidth = plate.width;
    width = plate.height;
    height = sourceWidth;
    CSquareArray<double>::copyRotatedBack(plate);
}

void CSquarePlate<double>::copyBlockScaled(CSquarePlate<double>& target, std::uint32_t row0,
                                           std::uint32_t col0, std::uint32_t targetRow0,
                                           std::uint32_t targetCol0, std::uint32_t rowCount,
                                           std::uint32_t colCount) const {
    target.width = (static_cast<double>(colCount) - 1) * width / (cols - 1.0);
    target.height = (static_cast<double>(rowCount) - 1) * height / (rows - 1.0);
    copyBlock(target, row0, col0, targetRow0, targetCol0, rowCount, colCount);
}

void CSquarePlate<double>::cropToMarker(double marker, CSquarePlate<double>& plate) {
    std::uint32_t top = 0, left = 0;
    cropToMarker(marker, plate, top, left);
}

void CSquarePlate<double>::cropToMarker(double marker, CSquarePlate<double>& plate,
                                        std::uint32_t& top, std::uint32_t& left) {
    if (rows == 0 || cols == 0) {
        return;
    }
    const double columnPitch = width / (cols - 1.0);
    const double rowPitch = height / (rows - 1.0);
    CSquareArray<double>::cropToMarker(marker, plate, top, left);
    plate.width = plate.cols * columnPitch;
    plate.height = plate.rows * rowPitch;
}
