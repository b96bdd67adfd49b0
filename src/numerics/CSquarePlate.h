#pragma once

#include "numerics/CSquareArray.h"

#include <cstdio>
#include <string>

template <class T> class CSquarePlate;

// A grid that knows its physical size: width runs from the first to the last column and
// height from the first to the last row, so the column pitch is width / (cols - 1). The plate
// operations keep width and height in step with the cells; the array operations inherited
// for a plain array source leave them alone.
template <> class CSquarePlate<double> : public CSquareArray<double> {
public:
    using CSquareArray<double>::copyFlippedVertical;
    using CSquareArray<double>::copyFlippedHorizontal;
    using CSquareArray<double>::copyRotated;
    using CSquareArray<double>::copyRotatedBack;
    using CSquareArray<double>::cropToMarker;

    // Narrows the width by the pitch times the columns dropped (counted from count as passed),
    // then keeps the columns as the array does. True in every case.
    bool keepColumns(std::uint32_t start, std::uint32_t count) override;
    void copyFlippedVertical(const CSquarePlate<double>& plate);
    void copyFlippedHorizontal(const CSquarePlate<double>& plate);
    void copyRotated(const CSquarePlate<double>& plate);
    void copyRotatedBack(const CSquarePlate<double>& plate);
    // Sizes target from the requested block, then copies the block as copyBlock does.
    void copyBlockScaled(CSquarePlate<double>& target, std::uint32_t row0, std::uint32_t col0,
                         std::uint32_t targetRow0, std::uint32_t targetCol0, std::uint32_t rowCount,
                         std::uint32_t colCount) const;
    // The target's size is its cell counts times this plate's pitch.
    void cropToMarker(double marker, CSquarePlate<double>& plate);
    void cropToMarker(double marker, CSquarePlate<double>& plate, std::uint32_t& top,
                      std::uint32_t& left);

    // The plate CSV file: "width, height", "cols, rows", then the value rows. False for a null
    // stream or a failed write.
    bool write(std::FILE* file, bool header) const;
    bool write(std::FILE* file) const;
    // False when the file cannot be created or written.
    bool save(const std::wstring& path) const override;
    // Reads a plate CSV file. False, with the plate (width and height included) unchanged,
    // when the file cannot be opened or a header line is not exactly two numbers: two reals,
    // then two positive integers whose cells the file could hold.
    bool loadPlateCsv(const std::wstring& path);

    double width = 0.0;
    double height = 0.0;
};
