/*
 * The generic CMatrix operations, written only through the virtual create, set and get, plus text
 * input and output. loadSparse parses the whole sparse file into a list before it calls create, so
 * a parse failure leaves the matrix untouched. saveCsv formats each cell with a caller's wide
 * printf format, encodes it as CP932 and writes one row at a time, stopping at the first failure.
 * The anonymous-namespace helpers split and parse words and format cells.
 */
#include "numerics/CMatrix.h"

#include "foundation/CsvFields.h"
#include "foundation/NumberField.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

// The base returns 0 for every row whatever the vector holds; it takes part only where a subclass
// overrides it.
template <class T> T CMatrix<T>::rowDot(std::uint32_t, const CVec<T>&) const {
    return 0;
}

template <class T> bool CMatrix<T>::fill(T value) {
    // The results of set are ignored, so fill returns true even where a cell was refused.
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            set(i, j, value);
        }
    }
    return true;
}

template <class T> bool CMatrix<T>::getDiagonal(std::uint32_t i, T& value) const {
    return get(i, i, value);
}

template <class T> bool CMatrix<T>::setDiagonal(std::uint32_t i, T value) {
    return set(i, i, value);
}

template <class T> bool CMatrix<T>::copyFrom(const CMatrix<T>* source) {
    if (source == nullptr) {
        return false;
    }
    // The result of create is ignored. Zero cells of source are not written and keep whatever
    // create leaves there.
    create(source->rows, source->cols);
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            if (source->get(i, j, value) && value != 0) {
                set(i, j, value);
            }
        }
    }
    return true;
}

template <class T>
void CMatrix<T>::copyBlock(CMatrix<T>& target, std::uint32_t row0, std::uint32_t col0,
                           std::uint32_t targetRow0, std::uint32_t targetCol0,
                           std::uint32_t rowCount, std::uint32_t colCount) const {
    // A start equal to the row or column count is accepted and gives a height or width of 0. The
    // guard also keeps the unsigned subtractions below from wrapping.
    if (row0 > rows || col0 > cols || targetRow0 > target.rows || targetCol0 > target.cols) {
        return;
    }
    // Cells outside either matrix would be refused by get or set one by one; the loops stop at
    // the nearer edge instead of walking counts that may be far larger.
    const std::uint32_t height = std::min({rowCount, rows - row0, target.rows - targetRow0});
    const std::uint32_t width = std::min({colCount, cols - col0, target.cols - targetCol0});
    // Because i starts at 1, a 0-based start maps directly to 1-based cells: row0 = 2 with height
    // 3 reads rows 3, 4 and 5.
    for (std::uint32_t i = 1; i <= height; ++i) {
        for (std::uint32_t j = 1; j <= width; ++j) {
            T value;
            if (get(row0 + i, col0 + j, value) && value != 0) {
                target.set(targetRow0 + i, targetCol0 + j, value);
            }
        }
    }
}

template <class T>
void CMatrix<T>::countTriangles(std::uint32_t& upper, std::uint32_t& lower) const {
    upper = 0;
    lower = 0;
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            // Only cells that get refuses are skipped; zero cells are counted, unlike in
            // countNonZero.
            if (!get(i, j, value)) {
                continue;
            }
            if (j >= i) {
                ++upper;
            }
            if (i >= j) {
                ++lower;
            }
        }
    }
}

template <class T> std::uint32_t CMatrix<T>::countNonZero() const {
    std::uint32_t count = 0;
    for (std::uint32_t i = 1; i <= rows; ++i) {
        for (std::uint32_t j = 1; j <= cols; ++j) {
            T value;
            // NaN compares unequal to 0, so a NaN cell is counted.
            if (get(i, j, value) && value != 0) {
                ++count;
            }
        }
    }
    return count;
}

namespace {

constexpr std::string_view blanks = " \t\r\n";

// The words are views into line, so line must outlive them. Runs of blanks give no empty words: "
// 1 2\t3" gives "1", "2", "3".
std::vector<std::string_view> splitAtBlanks(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t begin = line.find_first_not_of(blanks);
    while (begin != std::string_view::npos) {
        const std::size_t end = line.find_first_of(blanks, begin);
        words.push_back(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        begin = end == std::string_view::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// An unsigned decimal count with an optional plus sign, within 32 bits.
bool parseCount(std::string_view word, std::uint32_t& out) {
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    // At most ten digits fit in 64 bits without overflow, and the 32-bit limit is checked after
    // the loop: "4294967296" has ten digits yet is refused.
    if (word.empty() || word.size() > 10)
        return false;
    std::uint64_t value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

struct SparseEntry {
    std::uint32_t row, col;
    double value;
};

// Exactly three words are required, so any trailing text fails the line.
bool parseSparseEntry(std::string_view line, SparseEntry& entry) {
    const std::vector<std::string_view> words = splitAtBlanks(line);
    return words.size() == 3 && parseCount(words[0], entry.row) &&
           parseCount(words[1], entry.col) && parseDoubleField(words[2], entry.value);
}

// The cell text of a caller's wide printf format, grown until it fits; false when the format
// cannot print the value.
bool formatCell(const std::wstring& format, double value, std::string& out) {
    std::vector<wchar_t> buffer(64);
    for (;;) {
        // swprintf gives a negative result when the text does not fit, so the buffer grows by four
        // times from 64 up to 65536 before formatCell gives up.
        const int length = std::swprintf(buffer.data(), buffer.size(), format.c_str(), value);
        if (length >= 0 && static_cast<std::size_t>(length) < buffer.size()) {
            out += platform::encodeCp932(std::wstring_view(buffer.data(), length));
            return true;
        }
        if (buffer.size() >= 65536)
            return false;
        buffer.resize(buffer.size() * 4);
    }
}

bool writeBytes(std::FILE* file, const std::string& bytes) {
    // A short write counts as failure.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

} // namespace

template <class T> bool CMatrix<T>::loadSparse(const std::wstring& path) {
    platform::TextInput input;
    std::uint64_t fileBytes = 0;
    // The file size lets the count line be checked against what the file could really hold.
    if (!input.open(path) || !platform::fileSize(path, fileBytes))
        return false;
    std::string line;
    // The first line is read and discarded, whatever it holds.
    input.readLine(line);
    if (!input.readLine(line))
        return false;
    const std::vector<std::string_view> counts = splitAtBlanks(line);
    std::uint32_t rowCount = 0, colCount = 0, entryCount = 0;
    if (counts.size() != 3 || !parseCount(counts[0], rowCount) ||
        !parseCount(counts[1], colCount) || !parseCount(counts[2], entryCount))
        return false;
    // A grid with zero rows or zero columns is refused.
    if (rowCount == 0 || colCount == 0 || !raggedGridFitsFile(rowCount, colCount, fileBytes))
        return false;
    // The entries are read before the matrix is touched, so a bad line leaves it as it was;
    // the list grows with the lines the file really has, never with the count it claims.
    std::vector<SparseEntry> entries;
    // Exactly entryCount lines are read, so any lines after them are ignored, and a count of 0
    // reads none.
    while (entries.size() < entryCount) {
        SparseEntry entry{};
        if (!input.readLine(line) || !parseSparseEntry(line, entry))
            return false;
        entries.push_back(entry);
    }
    // create runs only after every line has parsed. Entries are cast from double to T here, so a
    // float matrix may round them.
    if (!create(rowCount, colCount))
        return false;
    for (const SparseEntry& entry : entries)
        set(entry.row, entry.col, static_cast<T>(entry.value));
    return true;
}

template <class T>
bool CMatrix<T>::saveCsv(const std::wstring& path, const std::wstring& format,
                         const std::wstring& name) const {
    platform::UniqueFile file = platform::openFile(path, "wb");
    if (!file)
        return false;
    // The header lists cols before rows.
    bool written = writeBytes(file.get(), std::to_string(cols) + ", " + std::to_string(rows) +
                                              ", " + platform::encodeNarrow(name) + "\r\n");
    std::string line;
    for (std::uint32_t i = 1; written && i <= rows; ++i) {
        line.clear();
        for (std::uint32_t j = 1; written && j <= cols; ++j) {
            // value starts at zero, so a cell that get refuses prints as 0.
            T value{};
            get(i, j, value);
            written = formatCell(format, static_cast<double>(value), line);
            // A separator is appended even after a failed format, but written then stops both
            // loops and the line is never written.
            line += j < cols ? ", " : "\r\n";
        }
        written = written && writeBytes(file.get(), line);
    }
    // The file is closed even after a failed write, and both the writes and the close must
    // succeed.
    return platform::closeFile(file) && written;
}

template <class T> bool CMatrix<T>::save(const std::wstring& path) const {
    // The format prints up to 16 significant digits; the name is empty.
    return saveCsv(path, L"%1.16lg", L"");
}

// Only float and double are instantiated, matching the extern declarations in the header.
template class CMatrix<float>;
template class CMatrix<double>;
