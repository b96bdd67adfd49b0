#include "view/qt/CBitmap.h"

#include <cstring>

void CBitmap::release() {
    bitmap.reset();
    pixels.reset();
    width = 0;
    height = 0;
}

// Blue, green, red bytes in rows padded to four bytes: the picture's own rows already have the
// read-back layout, only their order is turned over.
bool CBitmap::create(int newWidth, int newHeight) {
    release();
    width = newWidth;
    height = newHeight;
    if (newWidth <= 0 || newHeight <= 0) {
        return false;
    }
    bitmap = std::make_unique<QImage>(newWidth, newHeight, QImage::Format_BGR888);
    if (bitmap->isNull()) {
        bitmap.reset();
        return false;
    }
    bitmap->setDotsPerMeterX(3780); // 96 dots per inch: font points become the screen's pixels
    bitmap->setDotsPerMeterY(3780);
    pixels = std::make_unique<unsigned char[]>(static_cast<std::size_t>(imageSize()));
    return true;
}

const unsigned char* CBitmap::readPixels() {
    if (bitmap == nullptr || pixels == nullptr) {
        return nullptr;
    }
    const auto row = static_cast<std::size_t>(rowSize());
    const auto used = std::min<std::size_t>(row, static_cast<std::size_t>(bitmap->bytesPerLine()));
    for (int r = 0; r < height; ++r) {
        unsigned char* out = pixels.get() + static_cast<std::size_t>(r) * row;
        std::memcpy(out, bitmap->constScanLine(height - 1 - r), used);
        std::memset(out + used, 0, row - used);
    }
    return pixels.get();
}
