#pragma once

#include <QImage>
#include <memory>

// An offscreen picture that the overlay is painted on, with a buffer into which its pixels are
// read back as a 24-bit image: the bottom row first, each pixel blue, green, red, each row
// padded to a multiple of four bytes.
class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap() { release(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    void release();
    // A new picture and buffer of that size, the old ones released; false for an empty size.
    bool create(int newWidth, int newHeight);
    // ((width * 24 + 31) / 32) * 4 bytes a row, times the height.
    int imageSize() const { return rowSize() * height; }
    int rowSize() const { return ((width * 24 + 31) / 32) * 4; }
    // The picture read back into the buffer; null when there is no picture.
    const unsigned char* readPixels();
    // What the canvas paints on; null when there is no picture.
    QImage* image() { return bitmap.get(); }

    int width = 0;
    int height = 0;

private:
    std::unique_ptr<QImage> bitmap;
    std::unique_ptr<unsigned char[]> pixels;
};
