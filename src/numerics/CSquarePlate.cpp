/*
 * Keeps a plate's width and height consistent with its cells as the inherited array operations
 * reshape them, reading the source's size and pitch before its cells change.
 */
#include "numerics/CSquarePlate.h"

bool CSquarePlate<double>::keepColumns(std::uint32_t start, std::uint32_t count) {
    // The width follows the columns actually kept, at the old pitch: a count past the right
    // edge keeps fewer columns than asked, and a start past it keeps the plate as it is. A
    // single column has no pitch to measure by; its width stays.
    const std::uint32_t before = cols;
    // A width of 10 over 11 columns gives a pitch of 1, so keepColumns(2, 5) keeps 5 columns and
    // sets the width to 4.
    const double pitch = before > 1 ? width / (before - 1) : 0.0;
    // When the array call fails, nothing changes, the width included.
    if (CSquareArray<double>::keepColumns(start, count) && before > 1) {
        width = pitch * (cols - 1.0);
    }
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
    // Saved first because plate may be this plate, whose width the next line overwrites.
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
    // A width of 10 over 11 columns with colCount 5 gives a target width of 4, keeping the pitch.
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
    // The pitches are read before cropInto, which replaces this plate's cells and counts when
    // plate is this plate.
    const double columnPitch = width / (cols - 1.0);
    const double rowPitch = height / (rows - 1.0);
    // When no data is found, the target's cells and size stay as they were.
    if (!cropInto(marker, plate, top, left)) {
        return;
    }
    // A width of 10 over 11 columns gives a pitch of 1, so 4 cropped columns give a width of 4.
    plate.width = plate.cols * columnPitch;
    plate.height = plate.rows * rowPitch;
}
