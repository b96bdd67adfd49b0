#pragma once

#include "formats/results/CPoutHeader.h"
#include "foundation/CBinaryFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads pout result files block by block. The file has no header of its own; blocks follow
// one another to its end, every number little-endian:
//   offset  0  64 bytes  name: multibyte text up to the first zero byte (all 64 without one)
//   offset 64  double    width, the grid's extent along x
//   offset 72  double    height, the grid's extent along y
//   offset 80  int32     columns, values along x
//   offset 84  int32     rows, values along y
//   offset 88  double    columns x rows values, row by row
class CPoutFileReader {
public:
    explicit CPoutFileReader(bool verbose = true) : verbose_(verbose) {}
    ~CPoutFileReader() { close(); }
    CPoutFileReader(const CPoutFileReader&) = delete;
    CPoutFileReader& operator=(const CPoutFileReader&) = delete;

    bool open(const std::wstring& path);
    // Opens the file without a word, also when it does not open, for callers that post
    // nothing of their own.
    bool openSilently(const std::wstring& path);
    // Reads blocks from bytes that the caller keeps alive until close; nothing is posted.
    void openMemory(const void* data, std::size_t size);
    bool readHeader(CPoutHeader& header);
    // Reads the next block into a grid with `create(rows, cols, fill)` and row-major
    // `rowPointers` storage (a CSquareArray<double> or a plate). The grid is left untouched
    // unless the header is whole and its counts describe values that the file holds.
    template <class Grid> bool readBlock(CPoutHeader& header, Grid* grid);
    // What the next block's header allows. whole: its counts describe at least one value and
    // either all of its values are in the file or, for a block that ends early, they would take
    // no more than shortLimit bytes (a block the file could have held before it was cut); the
    // count is then columns x rows. end: no byte is left. cutShort: fewer than 88 bytes are.
    // badCounts: a count below 1. beyondFile: more values than the file could hold.
    enum class Header { whole, end, cutShort, badCounts, beyondFile };
    Header readBlockHeader(CPoutHeader& header, std::size_t& valueCount,
                           std::uint64_t shortLimit = 0);
    // The next count values of the block whose header was read last.
    bool readValues(double* target, std::size_t count) {
        return reader_.readFloat64s(target, count);
    }
    std::uint64_t bytesLeft() const { return reader_.remaining(); }
    // How many whole values are left in the file.
    std::size_t valuesLeft() const {
        return static_cast<std::size_t>(reader_.remaining() / sizeof(double));
    }
    void close();

private:
    CBinaryFileReader reader_{ByteOrder::Little};
    bool verbose_;
    bool fileOpen_ = false;
};

template <class Grid> bool CPoutFileReader::readBlock(CPoutHeader& header, Grid* grid) {
    std::size_t valueCount = 0;
    if (grid == nullptr || readBlockHeader(header, valueCount) != Header::whole)
        return false;
    if (!grid->create(static_cast<unsigned>(header.rows), static_cast<unsigned>(header.columns),
                      0.0))
        return false;
    return reader_.readFloat64s(grid->rowPointers[0], valueCount);
}
