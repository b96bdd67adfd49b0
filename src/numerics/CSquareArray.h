#pragma once

#include "numerics/CMatrix.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextInput;
}

// A dense grid of rows x cols cells (any shape despite the name), row-major in one block with
// a table of row pointers, so that users read and write cells as rowPointers[i][j] (0-based,
// unchecked). Copying is not offered: a copy would have to share or rebuild the row pointers;
// copyFrom and the copy transforms copy cells instead.
template <class T> class CSquareArray : public CMatrix<T> {
public:
    using CMatrix<T>::rows;
    using CMatrix<T>::cols;

    CSquareArray() = default;
    ~CSquareArray() override = default;

    bool create(std::uint32_t rows, std::uint32_t cols) override;
    bool set(std::uint32_t row, std::uint32_t col, T value) override;
    bool add(std::uint32_t row, std::uint32_t col, T value) override;
    bool get(std::uint32_t row, std::uint32_t col, T& value) const override;
    bool multiply(const CVec<T>& in, CVec<T>& out) override;
    T rowDot(std::uint32_t row, const CVec<T>& in) const override;
    bool fill(T value) override;
    std::vector<CMatrixElement<T>>& getRowElements(std::uint32_t row) override;
    std::unique_ptr<CMatrix<T>> newInstance() const override;

    // The one sizing operation: replaces the storage and sets every cell to fill. False when
    // the array has no storage afterwards: a zero count (rows and cols are still set) or a
    // size that cannot be allocated (the array is left 0 x 0).
    virtual bool create(std::uint32_t rows, std::uint32_t cols, T fill);
    virtual bool setUnchecked(std::uint32_t row, std::uint32_t col, T value);

    // Row and column exchange with vectors, 0-based and unchecked; the vector's entry 0
    // holds the first cell.
    virtual bool getRow(std::uint32_t row, CVec<T>& vec);
    virtual bool setRow(std::uint32_t row, const CVec<T>& vec);
    virtual bool getColumn(std::uint32_t col, CVec<T>& vec);
    virtual bool setColumn(std::uint32_t col, const CVec<T>& vec);

    // Products; see each for the size it expects of the target.
    virtual bool prepareProduct(const CSquareArray<T>& a, const CSquareArray<T>& b);
    virtual void addProduct(const CSquareArray<T>& a, const CSquareArray<T>& b);
    virtual bool prepareProductT(const CSquareArray<T>& a, const CSquareArray<T>& b);
    virtual void addProductT(const CSquareArray<T>& a, const CSquareArray<T>& b);
    // this := x (this + a b); this is a.rows x b.cols.
    virtual void scaledProduct(T x, const CSquareArray<T>& a, const CSquareArray<T>& b);
    // Replaces this with the (count x count) array of x u_i v_j over every stored entry.
    virtual bool addOuterProduct(T x, const CVec<T>& u, const CVec<T>& v);
    // this += x aT a with row k of a counted twice; this is a.cols x a.cols.
    virtual void addGram(T x, std::uint32_t k, const CSquareArray<T>& a);
    // this := x (this + a bT); this is a.rows x b.rows.
    virtual void scaledProductT(T x, const CSquareArray<T>& a, const CSquareArray<T>& b);
    virtual void assignScaled(T x, const CSquareArray<T>& a);
    virtual void assignScaledT(T x, const CSquareArray<T>& a);

    void scale(T x) requires std::same_as<T, double>;

    // Value rows of the CSV grid files, one line per grid row from the top, read into the
    // array's current counts afresh (all cells 0 first). Fields that are missing or not wholly
    // a number become the missing-value marker, fields past the last column are ignored, and
    // rows the input has no line for stay 0. Lines are read whole, whatever their length.
    virtual bool readCsv(platform::TextInput& input);
    // The matrix CSV file of saveCsv: "cols, rows, ..." then the value rows. False, with the
    // array unchanged, when the file cannot be opened or its counts are not two positive
    // integers whose cells the file could hold.
    virtual bool loadCsv(const std::wstring& path);
    // Sizes grid to rows.size() x the longest row and copies the rows in, filling the cells a
    // short row leaves open with the missing-value marker. No rows: grid stays as it was.
    static void assignRows(CSquareArray<T>* grid, const std::vector<std::vector<T>>& rows);

    // Transforms. The copy transforms replace this array's storage with the rearranged cells
    // of source; source may be this array itself.
    virtual void copyFlippedVertical(const CSquareArray<T>& source);
    virtual void flipVertical();
    virtual void copyFlippedHorizontal(const CSquareArray<T>& source);
    // The source's first row becomes the last column, top to bottom.
    virtual void copyRotated(const CSquareArray<T>& source);
    // The source's first row becomes the first column, read from the bottom up.
    virtual void copyRotatedBack(const CSquareArray<T>& source);
    // Keeps count columns from start (fewer at the right edge). False, with nothing changed,
    // when start is past the last column or the narrower storage cannot be allocated.
    virtual bool keepColumns(std::uint32_t start, std::uint32_t count);
    // Copies the rectangle that holds the cells unequal to marker (NaN included) into target
    // and gives its first row and column; a grid without such a cell (an empty one included)
    // leaves target, top and left untouched.
    virtual void cropToMarker(T marker, CSquareArray<T>& target);
    virtual void cropToMarker(T marker, CSquareArray<T>& target, std::uint32_t& top,
                              std::uint32_t& left);

    std::unique_ptr<T[]> block;
    std::unique_ptr<T*[]> rowPointers;

protected:
    // Frees the current storage (the array is 0 x 0 until create installs new storage) and
    // allocates rows x cols cells, not initialised, with their row-pointer table, handed back
    // without installing them; a zero count gives none. False, with both outputs null, for a
    // size that cannot be allocated.
    virtual bool allocate(std::uint32_t rows, std::uint32_t cols, std::unique_ptr<T[]>& block,
                          std::unique_ptr<T*[]>& rowPointers);
    void readValueRows(platform::TextInput& input);
    // cropToMarker; false when it found no data and left everything untouched.
    bool cropInto(T marker, CSquareArray<T>& target, std::uint32_t& top, std::uint32_t& left);

private:
    struct Rectangle {
        std::int64_t top, bottom, left, right;
    };

    static bool newStorage(std::uint32_t rows, std::uint32_t cols, std::unique_ptr<T[]>& block,
                           std::unique_ptr<T*[]>& rowPointers);
    void release();
    void takeStorage(CSquareArray<T>& other);
    template <class Map>
    void copyMapped(const CSquareArray<T>& source, std::uint32_t newRows, std::uint32_t newCols,
                    Map map);
    bool findDataRectangle(T marker, Rectangle& r) const;
    bool shrinkColumns(T marker, Rectangle& r) const;
    bool shrinkRows(T marker, Rectangle& r, bool leftMoved) const;
    bool isMarker(std::int64_t row, std::int64_t col, T marker) const;
    template <bool transposed>
    void accumulateProduct(const CSquareArray<T>& a, const CSquareArray<T>& b, const T* x);

    std::vector<CMatrixElement<T>> rowBuffer_;
};

extern template class CSquareArray<float>;
extern template class CSquareArray<double>;
