#pragma once

#include <cstdint>
#include <vector>

class CComponentEntity;
struct CZygMapTarget;

// The pixel raster of one Zygo map as its data lines arrive: the header's size, the node id
// of the first line, and where every accepted line lies. Line k has the node id firstId + k.
// While each line is the next pixel of the raster in row order from the first line's pixel,
// as the format writes them, the cells are found by counting; a file with missing or shuffled
// lines makes cells only between pixels that are true neighbours by their numbers.
struct CZygRaster {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned firstId = 1;

    void accept(std::int32_t column, std::int32_t row);
    std::uint64_t count() const { return count_; }
    // One quadrilateral per cell whose four corners are kept nodes with measured heights,
    // listed by the component.
    void buildQuads(const CZygMapTarget& target, CComponentEntity& component) const;

private:
    struct Pixel {
        std::int32_t column;
        std::int32_t row;
    };

    Pixel expected(std::uint64_t k) const;
    void countingWalk(const CZygMapTarget& target, CComponentEntity& component) const;
    void neighbourWalk(const CZygMapTarget& target, CComponentEntity& component) const;

    std::uint64_t count_ = 0;
    Pixel first_{0, 0};
    bool regular_ = true;
    // Every accepted line's pixel, kept only once the lines left the raster order.
    std::vector<Pixel> pixels_;
};
