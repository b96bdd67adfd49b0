#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The small conversions every part of the program needs: case, trimming, quotes, cutting at
// a separator, numbers, code page 932 and wide text, and taking paths apart. The operations
// keep no state of their own (apart from the number buffer of uintToWString, shared by all),
// so every instance gives the same results; files hold one through StringHelper.h.
class CStaticMethod {
public:
    // Only A to Z change; the narrow form works byte by byte, so the second byte of a
    // double-byte character in 0x41..0x5A is lowered too.
    static std::string toLower(const std::string& text);
    static std::wstring toLower(const std::wstring& text);

    // Removes leading and trailing blanks, tabs, line feeds and carriage returns only.
    static std::string trim(const std::string& text);
    static std::wstring trim(const std::wstring& text);
    // The same cut as trim, as a view into text, for readers that must not copy every line.
    static std::string_view trimView(std::string_view text);
    // A text from a fixed-width field of a file without the blanks and zeros that pad it.
    static std::wstring trimPadding(const std::wstring& text);

    // The text between the first two double quotes (after the first one when there is no
    // second); the text unchanged when it holds no double quote.
    static std::string unquote(const std::string& text);

    // Cuts text at the first occurrence of separator. When it is missing, before gets the
    // whole text, after keeps its value and the result is false.
    static bool split(const std::string& text, const std::string& separator, std::string& before,
                      std::string& after);
    static bool split(const std::wstring& text, const std::wstring& separator, std::wstring& before,
                      std::wstring& after);

    // What lies between the first open marker and the first close marker after it.
    static bool between(const std::string& text, const std::string& open, const std::string& close,
                        std::string& out);

    // The first run of decimal digits anywhere in the text, wrapping modulo 2^32; 0 for a
    // null text or a text without digits.
    static std::uint32_t parseUInt(const char* text);
    // One hexadecimal number, optionally after blanks, a sign and 0x; 0 when there is none.
    static std::int32_t hexToInt(const char* text);
    // The leading decimal number of the text (0 when there is none); false only when the
    // number is out of the range of a double.
    static bool strToDouble(const std::string& text, double& out);
    // The leading decimal integer; false only when it is out of the 32-bit range.
    static bool strToLong(const std::string& text, std::int32_t& out);

    static std::string intToString(std::int32_t value);
    static std::wstring intToWString(std::int32_t value);
    // The digits of value in a buffer shared by every instance: the text stays valid only
    // until the next call, so callers copy it at once.
    static const wchar_t* uintToWString(std::uint32_t value);

    // Wide text to code page 932; ends at the first character code page 932 cannot express.
    static std::string wideToMultiByte(const std::wstring& text);
    // C text (UTF-8 when valid, else code page 932) to wide text of at most 4096 characters.
    static std::wstring multiByteToWide(const char* text);

    // Paths split at both '/' and '\'. A folder keeps its trailing separator; the extension
    // is looked for in the file name only, never in a folder name.
    static std::wstring getFolder(const std::wstring& path);
    static std::wstring getFileTitle(const std::wstring& path);
    static std::wstring getFileExt(const std::wstring& path);
    // A name read from a file (a project's data file, say) after a folder, its backslashes
    // turned into '/', since such files were written on Windows.
    static std::wstring joinPath(const std::wstring& folder, const std::wstring& name);

    // A plain comma-separated file of numbers as rows of values, one row per line that holds a
    // field. A field that is not wholly a number gives the missing-value marker; nothing is
    // taken for a header. False, with rows untouched, when the file cannot be opened, holds no
    // field, or its longest row times its row count would be far more cells than it has bytes.
    static bool readCsvRows(const std::wstring& path, std::vector<std::vector<double>>& rows);
    // readCsvRows into a grid (a CSquareArray<double> or a plate) through its assignRows, so
    // the grid is made once at its final size; false leaves the grid untouched.
    template <class Grid> static bool readCsvGrid(const std::wstring& path, Grid& grid) {
        std::vector<std::vector<double>> rows;
        if (!readCsvRows(path, rows))
            return false;
        Grid::assignRows(&grid, rows);
        return true;
    }

    // Byte order: destination bytes 0..3 are source bytes 3..0; the areas must differ.
    static void swapBytes32(const unsigned char* source, unsigned char* destination);
    // Four big-endian bytes from the file's position as a host value. False after a short
    // read; the bytes that were missing are then zero.
    static bool readUInt32BE(std::uint32_t& destination, std::FILE* file);
    static bool readUInt32BE(float& destination, std::FILE* file);

    // A packed colour (low byte red, then green, then blue; the top byte ignored) as
    // intensities from 0 to 1.
    static void colorToRgb(std::int32_t color, float& red, float& green, float& blue);
    static void colorToRgb(std::int32_t color, float rgb[3]);

private:
    static wchar_t numberBuffer[32];
};
