/*
 * Implements the dense grid's storage, checked and unchecked cell access, products and shape
 * transforms for float and double. Storage is built by newStorage as one cell block plus a table
 * of row pointers into it; create installs what allocate returns, while keepColumns builds its own
 * so that a failure keeps the old grid. set, add, get and rowDot count rows from 1, while
 * rowPointers and most other methods count from 0. The copy transforms share copyMapped, and
 * cropping runs findDataRectangle, then alternating shrinkColumns and shrinkRows passes, then
 * copies the rectangle into the target.
 */
#include "numerics/CSquareArray.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Larger grids are refused before the allocator is asked: no machine this runs on holds them,
// and counts read from a file must not reserve address space that is never there.
constexpr std::uint64_t maxGridBytes = std::uint64_t{1} << 40;

} // namespace

// Leaves the array 0 x 0 with no storage; allocate calls it before asking for new memory, so the
// old and new blocks are never held at the same time.
template <class T> void CSquareArray<T>::release() {
    block.reset();
    rowPointers.reset();
    rows = 0;
    cols = 0;
}

template <class T>
bool CSquareArray<T>::newStorage(std::uint32_t newRows, std::uint32_t newCols,
                                 std::unique_ptr<T[]>& newBlock,
                                 std::unique_ptr<T*[]>& newRowPointers) {
    // Both outputs start null so that every failing return below hands back no storage.
    newBlock.reset();
    newRowPointers.reset();
    // A zero count is not an error here: it yields no storage and true, and create then reports
    // false because block stays null.
    if (newRows == 0 || newCols == 0) {
        return true;
    }
    // 64 bits hold any product of two 32-bit counts; the byte size is checked before it is
    // formed so that it cannot wrap either.
    const std::uint64_t cells = std::uint64_t{newRows} * newCols;
    // Cells are compared against the limit divided by the cell size, so nothing is multiplied past
    // 64 bits; for double the limit is 2^40 / 8 = 2^37 cells.
    if (cells > maxGridBytes / sizeof(T)) {
        return false;
    }
    // The nothrow form gives null instead of throwing, which turns an allocation failure into a
    // false return.
    std::unique_ptr<T[]> cellBlock(new (std::nothrow) T[cells]);
    if (!cellBlock) {
        return false;
    }
    // If this allocation fails, cellBlock frees the cells as it leaves scope.
    std::unique_ptr<T*[]> table(new (std::nothrow) T*[newRows]);
    if (!table) {
        return false;
    }
    for (std::uint32_t i = 0; i < newRows; ++i) {
        // The offset is formed in 64 bits: row 70000 of a 70000-column grid starts 4.9e9 cells in,
        // past the 32-bit range.
        table[i] = cellBlock.get() + std::uint64_t{i} * newCols;
    }
    // The outputs are filled only after both allocations have succeeded.
    newBlock = std::move(cellBlock);
    newRowPointers = std::move(table);
    return true;
}

template <class T>
bool CSquareArray<T>::allocate(std::uint32_t newRows, std::uint32_t newCols,
                               std::unique_ptr<T[]>& newBlock,
                               std::unique_ptr<T*[]>& newRowPointers) {
    // The release comes first even when the allocation then fails, so a failed allocate leaves the
    // array 0 x 0.
    release();
    return newStorage(newRows, newCols, newBlock, newRowPointers);
}

// Moves the storage and counts out of other and leaves it 0 x 0; copyMapped and cropInto use it to
// set the current cells aside before this array is rebuilt.
template <class T> void CSquareArray<T>::takeStorage(CSquareArray<T>& other) {
    block = std::move(other.block);
    rowPointers = std::move(other.rowPointers);
    rows = other.rows;
    cols = other.cols;
    other.rows = 0;
    other.cols = 0;
}

// The two-argument form fills every cell with 0.
template <class T> bool CSquareArray<T>::create(std::uint32_t rows, std::uint32_t cols) {
    return create(rows, cols, 0);
}

template <class T> bool CSquareArray<T>::create(std::uint32_t rows, std::uint32_t cols, T fill) {
    std::unique_ptr<T[]> newBlock;
    std::unique_ptr<T*[]> newRowPointers;
    // On failure allocate has already released the old storage, so the array stays 0 x 0.
    if (!allocate(rows, cols, newBlock, newRowPointers)) {
        return false;
    }
    block = std::move(newBlock);
    rowPointers = std::move(newRowPointers);
    // The counts are stored even when one is zero and no block exists; fill then does nothing.
    this->rows = rows;
    this->cols = cols;
    this->fill(fill);
    // False for a zero count, since newStorage made no block for it.
    return block != nullptr;
}

template <class T> bool CSquareArray<T>::set(std::uint32_t row, std::uint32_t col, T value) {
    // Checked and 1-based: (1, 1) is the first cell, and a row or column of 0 is rejected.
    if (row < 1 || row > rows || col < 1 || col > cols) {
        return false;
    }
    rowPointers[row - 1][col - 1] = value;
    return true;
}

template <class T> bool CSquareArray<T>::add(std::uint32_t row, std::uint32_t col, T value) {
    if (row < 1 || row > rows || col < 1 || col > cols) {
        return false;
    }
    rowPointers[row - 1][col - 1] += value;
    return true;
}

template <class T> bool CSquareArray<T>::get(std::uint32_t row, std::uint32_t col, T& value) const {
    if (row < 1 || row > rows || col < 1 || col > cols) {
        return false;
    }
    // value is written only when the indices are in range.
    value = rowPointers[row - 1][col - 1];
    return true;
}

template <class T>
bool CSquareArray<T>::setUnchecked(std::uint32_t row, std::uint32_t col, T value) {
    // 0-based and unchecked, unlike set; the result is always true.
    rowPointers[row][col] = value;
    return true;
}

template <class T> bool CSquareArray<T>::fill(T value) {
    // An array without storage, such as a 0 x n one, has nothing to fill.
    if (!block) {
        return true;
    }
    // The cell count is formed in 64 bits because rows * cols can pass 32 bits.
    const std::uint64_t cells = std::uint64_t{rows} * cols;
    for (std::uint64_t i = 0; i < cells; ++i) {
        block[i] = value;
    }
    return true;
}

// The requires clause limits this to double; each cell is multiplied by x in place.
template <class T> void CSquareArray<T>::scale(T x) requires std::same_as<T, double> {
    if (!block) {
        return;
    }
    const std::uint64_t cells = std::uint64_t{rows} * cols;
    for (std::uint64_t i = 0; i < cells; ++i) {
        block[i] = x * block[i];
    }
}

template <class T>
std::vector<CMatrixElement<T>>& CSquareArray<T>::getRowElements(std::uint32_t row) {
    // The buffer is a member reused on every call, so the returned reference shows only the latest
    // row; row is 0-based and unchecked, and each element holds a 0-based column with its nonzero
    // value.
    rowBuffer_.clear();
    const T* cells = rowPointers[row];
    for (std::uint32_t j = 0; j < cols; ++j) {
        if (cells[j] != 0) {
            rowBuffer_.push_back({j, cells[j]});
        }
    }
    return rowBuffer_;
}

// Gives an empty 0 x 0 grid of the same type behind the CMatrix interface.
template <class T> std::unique_ptr<CMatrix<T>> CSquareArray<T>::newInstance() const {
    return std::make_unique<CSquareArray<T>>();
}

template <class T> bool CSquareArray<T>::multiply(const CVec<T>& in, CVec<T>& out) {
    // The output's size is checked too: writing past it would corrupt the heap.
    if (in.size() != cols || out.count() < std::uint64_t{rows} + 1) {
        return false;
    }
    // The whole of out is zeroed and row i's sum lands in entry i + 1, so entry 0 stays 0: with 2
    // rows, out needs at least 3 entries and gets (0, r0, r1).
    const T* x = in.values();
    T* y = &out.at(0);
    for (std::uint32_t i = 0; i < out.count(); ++i) {
        y[i] = 0;
    }
    for (std::uint32_t i = 0; i < rows; ++i) {
        const T* cells = rowPointers[i];
        for (std::uint32_t j = 0; j < cols; ++j) {
            y[i + 1] += cells[j] * x[j];
        }
    }
    return true;
}

// row counts from 1 here, and in must hold at least cols values; neither is checked.
template <class T> T CSquareArray<T>::rowDot(std::uint32_t row, const CVec<T>& in) const {
    const T* cells = rowPointers[row - 1];
    const T* x = in.values();
    T sum = 0;
    for (std::uint32_t j = 0; j < cols; ++j) {
        sum += cells[j] * x[j];
    }
    return sum;
}

template <class T> bool CSquareArray<T>::getRow(std::uint32_t row, CVec<T>& vec) {
    vec.resize(cols - 1, 0);
    for (std::uint32_t j = 0; j < cols; ++j) {
        vec.at(j) = rowPointers[row][j];
    }
    return true;
}

template <class T> bool CSquareArray<T>::setRow(std::uint32_t row, const CVec<T>& vec) {
    // Copies as many entries as both the row and the vector have; cells past the end of a short
    // vector keep their values.
    const std::uint32_t m = std::min(cols, vec.count());
    for (std::uint32_t j = 0; j < m; ++j) {
        rowPointers[row][j] = vec.at(j);
    }
    return true;
}

template <class T> bool CSquareArray<T>::getColumn(std::uint32_t col, CVec<T>& vec) {
    vec.resize(rows - 1, 0);
    for (std::uint32_t i = 0; i < rows; ++i) {
        vec.at(i) = rowPointers[i][col];
    }
    return true;
}

template <class T> bool CSquareArray<T>::setColumn(std::uint32_t col, const CVec<T>& vec) {
    // As in setRow: cells past the end of a short vector keep their values.
    const std::uint32_t m = std::min(rows, vec.count());
    for (std::uint32_t i = 0; i < m; ++i) {
        rowPointers[i][col] = vec.at(i);
    }
    return true;
}

// The products check no sizes beyond those stated in the header; every sum adds its terms
// into the target cell one at a time in ascending order, so results are repeatable.

// cell(i, j) += a(i, k) b(k, j), or b(j, k) when transposed, then cell := x cell when scaled.
template <class T>
template <bool transposed>
void CSquareArray<T>::accumulateProduct(const CSquareArray<T>& a, const CSquareArray<T>& b,
                                        const T* x) {
    // Each cell is finished, scaling included, before the next one: a cell of 2 with a row (1, 2),
    // a column (3, 4) and x = 0.5 becomes 2 + 3 + 8 = 13, then 6.5.
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            T& cell = rowPointers[i][j];
            // The inner count is a.cols, which the prepare methods require to match b.rows, or
            // b.cols when transposed.
            for (std::uint32_t k = 0; k < a.cols; ++k) {
                cell +=
                    a.rowPointers[i][k] * (transposed ? b.rowPointers[j][k] : b.rowPointers[k][j]);
            }
            if (x != nullptr) {
                cell = *x * cell;
            }
        }
    }
}

// Readies this as the zeroed a.rows x b.cols target for addProduct: a 2 x 3 with a 3 x 4 gives a 2
// x 4 target. False when the inner counts differ.
template <class T>
bool CSquareArray<T>::prepareProduct(const CSquareArray<T>& a, const CSquareArray<T>& b) {
    if (b.rows != a.cols) {
        return false;
    }
    // A failed allocation is a failure; an empty product is not.
    return create(a.rows, b.cols, 0) || a.rows == 0 || b.cols == 0;
}

template <class T>
void CSquareArray<T>::addProduct(const CSquareArray<T>& a, const CSquareArray<T>& b) {
    accumulateProduct<false>(a, b, nullptr);
}

// Likewise for addProductT, which pairs rows of a with rows of b: a 2 x 3 with a 4 x 3 gives a 2 x
// 4 target.
template <class T>
bool CSquareArray<T>::prepareProductT(const CSquareArray<T>& a, const CSquareArray<T>& b) {
    if (b.cols != a.cols) {
        return false;
    }
    return create(a.rows, b.rows, 0) || a.rows == 0 || b.rows == 0;
}

template <class T>
void CSquareArray<T>::addProductT(const CSquareArray<T>& a, const CSquareArray<T>& b) {
    accumulateProduct<true>(a, b, nullptr);
}

// this must already be a.rows x b.cols; x is passed by address so that accumulateProduct can tell
// the scaled form from the unscaled one by null.
template <class T>
void CSquareArray<T>::scaledProduct(T x, const CSquareArray<T>& a, const CSquareArray<T>& b) {
    accumulateProduct<false>(a, b, &x);
}

template <class T>
void CSquareArray<T>::scaledProductT(T x, const CSquareArray<T>& a, const CSquareArray<T>& b) {
    accumulateProduct<true>(a, b, &x);
}

template <class T> bool CSquareArray<T>::addOuterProduct(T x, const CVec<T>& u, const CVec<T>& v) {
    if (u.count() != v.count()) {
        return false;
    }
    const std::uint32_t c = u.count();
    // A zero count still succeeds and leaves a 0 x 0 array.
    if (!create(c, c, 0) && c != 0) {
        return false;
    }
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            // u_i is scaled first and then multiplied by v_j, the same order for every cell: x =
            // 2, u = (1, 3), v = (4, 5) gives rows (8, 10) and (24, 30).
            rowPointers[i][j] = (x * u.at(i)) * v.at(j);
        }
    }
    return true;
}

// A k past a's last row doubles no row. With 3 rows and k = 1, cell (i, j) gains x (a0j a0i + 2
// a1j a1i + a2j a2i).
template <class T> void CSquareArray<T>::addGram(T x, std::uint32_t k, const CSquareArray<T>& a) {
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            T& cell = rowPointers[i][j];
            for (std::uint32_t r = 0; r < a.rows; ++r) {
                const T w = r == k ? 2 : 1;
                cell += (w * x) * a.rowPointers[r][j] * a.rowPointers[r][i];
            }
        }
    }
}

// Loops over this array's counts only, so a must be at least as large.
template <class T> void CSquareArray<T>::assignScaled(T x, const CSquareArray<T>& a) {
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            rowPointers[i][j] = x * a.rowPointers[i][j];
        }
    }
}

// this must be a.cols x a.rows, since cell (i, j) reads a's cell (j, i).
template <class T> void CSquareArray<T>::assignScaledT(T x, const CSquareArray<T>& a) {
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            rowPointers[i][j] = x * a.rowPointers[j][i];
        }
    }
}

template <class T>
template <class Map>
void CSquareArray<T>::copyMapped(const CSquareArray<T>& source, std::uint32_t newRows,
                                 std::uint32_t newCols, Map map) {
    // When source is this, create would free the cells being read, so they are first moved into a
    // local array that lives through the copy.
    if (&source == this) {
        CSquareArray<T> original;
        original.takeStorage(*this);
        copyMapped(original, newRows, newCols, map);
        return;
    }
    // A zero count or a failed allocation leaves nothing to copy into.
    if (!create(newRows, newCols, 0)) {
        return;
    }
    for (std::uint32_t i = 0; i < source.rows; ++i) {
        const T* cells = source.rowPointers[i];
        for (std::uint32_t j = 0; j < source.cols; ++j) {
            // map returns the 0-based target row and column for source cell (i, j).
            const auto [ti, tj] = map(i, j);
            rowPointers[ti][tj] = cells[j];
        }
    }
}

template <class T> void CSquareArray<T>::copyFlippedVertical(const CSquareArray<T>& source) {
    const std::uint32_t r = source.rows;
    copyMapped(source, source.rows, source.cols, [r](std::uint32_t i, std::uint32_t j) {
        // With 3 rows, row 0 goes to row 2, row 2 to row 0, and row 1 stays.
        return std::pair{r - 1 - i, j};
    });
}

template <class T> void CSquareArray<T>::flipVertical() {
    // Cell contents are swapped, not row pointers, so the pointer table stays in step with the
    // block; the middle row of an odd count stays put.
    for (std::uint32_t i = 0; i < rows / 2; ++i) {
        std::swap_ranges(rowPointers[i], rowPointers[i] + cols, rowPointers[rows - 1 - i]);
    }
}

template <class T> void CSquareArray<T>::copyFlippedHorizontal(const CSquareArray<T>& source) {
    const std::uint32_t c = source.cols;
    copyMapped(source, source.rows, source.cols, [c](std::uint32_t i, std::uint32_t j) {
        return std::pair{i, c - 1 - j};
    });
}

template <class T> void CSquareArray<T>::copyRotated(const CSquareArray<T>& source) {
    const std::uint32_t r = source.rows;
    copyMapped(source, source.cols, source.rows, [r](std::uint32_t i, std::uint32_t j) {
        // A 2 x 3 source becomes 3 x 2: cell (0, 0) goes to (0, 1) and cell (1, 0) to (0, 0).
        return std::pair{j, r - 1 - i};
    });
}

template <class T> void CSquareArray<T>::copyRotatedBack(const CSquareArray<T>& source) {
    const std::uint32_t c = source.cols;
    copyMapped(source, source.cols, source.rows, [c](std::uint32_t i, std::uint32_t j) {
        // A 2 x 3 source becomes 3 x 2: cell (0, 0) goes to (2, 0), the bottom of the first
        // column, and cell (0, 2) to (0, 0).
        return std::pair{c - 1 - j, i};
    });
}

template <class T> bool CSquareArray<T>::keepColumns(std::uint32_t start, std::uint32_t count) {
    if (start >= cols) {
        return false;
    }
    // With 10 columns, start 7 and count 5 keep the 3 columns 7 to 9.
    const std::uint32_t n = std::min(count, cols - start);
    // The narrower storage is made while the old one is still in place, so that a failed
    // allocation leaves the array as it was.
    std::unique_ptr<T[]> newBlock;
    std::unique_ptr<T*[]> newRowPointers;
    if (!newStorage(rows, n, newBlock, newRowPointers)) {
        return false;
    }
    // newBlock is null when rows or n is 0; then no row is copied and the array ends without
    // storage.
    for (std::uint32_t i = 0; newBlock && i < rows; ++i) {
        std::copy_n(rowPointers[i] + start, n, newRowPointers[i]);
    }
    block = std::move(newBlock);
    rowPointers = std::move(newRowPointers);
    cols = n;
    return true;
}

template <class T>
bool CSquareArray<T>::isMarker(std::int64_t row, std::int64_t col, T marker) const {
    // Plain equality, so a NaN marker matches no cell and every cell counts as data.
    return rowPointers[row][col] == marker;
}

// Scans the rows from the top: the first data cell fixes top, the leftmost data cell left,
// the end of the longest data run right, and the first data-free row below the middle
// bottom. Cells differing from marker are data; NaN never equals it. False when no cell is.
template <class T> bool CSquareArray<T>::findDataRectangle(T marker, Rectangle& r) const {
    // top is set by the first data row; left, right and bottom start at the middle, left only
    // moving left of it and right only right of it, while bottom is the row below which a
    // data-free row ends the scan.
    r = Rectangle{rows / 2, rows / 2, cols / 2, cols / 2};
    bool seen = false;
    for (std::uint32_t row = 0; row < rows; ++row) {
        bool rowHasData = false;
        bool previousData = false;
        for (std::uint32_t col = 0; col < cols; ++col) {
            const bool data = !isMarker(row, col, marker);
            if (data) {
                if (!seen) {
                    r.top = row;
                    seen = true;
                }
                r.left = std::min<std::int64_t>(r.left, col);
                rowHasData = true;
            } else if (previousData && r.right < col) {
                r.right = col - 1;
            }
            previousData = data;
        }
        // With 10 rows bottom starts at 5: a data-free row 3 is passed over, while a data-free row
        // 7 sets bottom to 6 and ends the scan.
        if (!rowHasData && row > r.bottom) {
            r.bottom = row - 1;
            break;
        }
    }
    return seen;
}

// One pass down the left and right edges, leaving out their first five and last four cells.
// The edges never cross, which keeps every index inside the grid. True when left moved.
template <class T> bool CSquareArray<T>::shrinkColumns(T marker, Rectangle& r) const {
    bool leftMoved = false;
    bool rightSettled = false;
    for (std::int64_t row = r.top + 5; row + 4 < r.bottom; ++row) {
        // left steps in at most once per pass, when the cell on its edge is the marker.
        if (!leftMoved && r.left < r.right && isMarker(row, r.left, marker)) {
            ++r.left;
            leftMoved = true;
        }
        if (!rightSettled && r.right > r.left && isMarker(row, r.right, marker)) {
            --r.right;
            // right may step in on several rows of a pass; it stops after a step made once left
            // has moved.
            rightSettled = leftMoved;
        }
        if (leftMoved && rightSettled) {
            break;
        }
    }
    return leftMoved;
}

// The same along the top and bottom edges. True when top moved.
template <class T> bool CSquareArray<T>::shrinkRows(T marker, Rectangle& r, bool leftMoved) const {
    bool topMoved = false;
    bool bottomSettled = false;
    for (std::int64_t col = r.left + 5; col + 4 < r.right; ++col) {
        if (!topMoved && r.top < r.bottom && isMarker(r.top, col, marker)) {
            ++r.top;
            topMoved = true;
        }
        if (!bottomSettled && r.bottom > r.top && isMarker(r.bottom, col, marker)) {
            --r.bottom;
            // bottom likewise stops after a step made once left or top has moved in this round.
            bottomSettled = leftMoved || topMoved;
        }
        if (topMoved && bottomSettled) {
            break;
        }
    }
    return topMoved;
}

// The position of the crop is dropped.
template <class T> void CSquareArray<T>::cropToMarker(T marker, CSquareArray<T>& target) {
    std::uint32_t top = 0, left = 0;
    cropToMarker(marker, target, top, left);
}

template <class T>
void CSquareArray<T>::cropToMarker(T marker, CSquareArray<T>& target, std::uint32_t& top,
                                   std::uint32_t& left) {
    cropInto(marker, target, top, left);
}

template <class T>
bool CSquareArray<T>::cropInto(T marker, CSquareArray<T>& target, std::uint32_t& top,
                               std::uint32_t& left) {
    Rectangle r{};
    if (rows == 0 || cols == 0 || !findDataRectangle(marker, r)) {
        return false;
    }
    // A self-crop builds into a temporary and then takes its storage, since target.create would
    // otherwise free the cells still being copied.
    if (&target == this) {
        CSquareArray<T> cropped;
        cropInto(marker, cropped, top, left);
        takeStorage(cropped);
        return true;
    }
    // The shrinking runs only when the data does not start at column 0; passes repeat until a
    // round moves neither left nor top.
    if (r.left != 0) {
        for (;;) {
            const bool leftMoved = shrinkColumns(marker, r);
            const bool topMoved = shrinkRows(marker, r, leftMoved);
            if (!leftMoved && !topMoved) {
                break;
            }
        }
    }
    // Counts are clamped at 0 before narrowing; a zero count leaves target without storage, and
    // the copy loop is skipped.
    const auto rowCount =
        static_cast<std::uint32_t>(std::max<std::int64_t>(0, r.bottom - r.top + 1));
    const auto colCount =
        static_cast<std::uint32_t>(std::max<std::int64_t>(0, r.right - r.left + 1));
    target.create(rowCount, colCount, 0);
    for (std::uint32_t i = 0; target.block && i < rowCount; ++i) {
        std::copy_n(rowPointers[r.top + i] + r.left, colCount, target.rowPointers[i]);
    }
    top = static_cast<std::uint32_t>(r.top);
    left = static_cast<std::uint32_t>(r.left);
    return true;
}

// Only float and double are compiled here; the header's extern declarations keep other files from
// instantiating them again.
template class CSquareArray<float>;
template class CSquareArray<double>;
