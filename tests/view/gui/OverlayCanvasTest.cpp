/*
 * Checks CBitmap and CDisplayInterfaceBC on their own: the bitmap's row padding and its bottom-up,
 * blue-green-red read-back, and how canvas drawing becomes the RGBA buffer. Each slot builds a
 * fresh object and goes through setSize and clear before drawing and calling toRGBA. The RGBA rows
 * run bottom-up, so canvas row y sits at buffer row height − 1 − y. Drawn pixels carry 0 in their
 * fourth byte and black pixels carry 255.
 */
#include "support/gui/GuiTest.h"
#include "view/qt/CBitmap.h"
#include "view/qt/CDisplayInterfaceBC.h"

#include <QTest>

// The offscreen picture and the overlay canvas, without a view: what is painted and how it is
// read back and turned into the image laid over the picture.
class OverlayCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void bitmapRowsArePaddedToFourBytes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("total");
        // Each row is width·3 bytes rounded up to a multiple of 4. 1 gives 3, rounded to 4. 2
        // gives 6, rounded to 8, and times 3 rows gives 24. 2048 gives 6144, and times 2048 rows
        // gives 12582912.
        QTest::newRow("1") << 1 << 1 << 4 << 4;
        QTest::newRow("2") << 2 << 3 << 8 << 24;
        QTest::newRow("4") << 4 << 1 << 12 << 12;
        QTest::newRow("2048") << 2048 << 2048 << 6144 << 12582912;
    }

    void bitmapRowsArePaddedToFourBytes() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(int, total);
        CBitmap bitmap;
        QVERIFY(bitmap.create(width, height));
        QCOMPARE(bitmap.rowSize(), row);
        QCOMPARE(bitmap.imageSize(), total);
    }

    void bitmapReadsBackBottomUpInBlueGreenRed() {
        CBitmap bitmap;
        // Before create there is nothing to read, and readPixels returns null.
        QVERIFY(bitmap.readPixels() == nullptr);
        QVERIFY(bitmap.create(7, 5));
        // A second create replaces the first size.
        QVERIFY(bitmap.create(3, 2));
        QCOMPARE(bitmap.width, 3);
        bitmap.image()->fill(Qt::black);
        bitmap.image()->setPixelColor(0, 0, QColor(255, 0, 0));
        bitmap.image()->setPixelColor(2, 1, QColor(1, 2, 3));
        const unsigned char* pixels = bitmap.readPixels();
        QVERIFY(pixels != nullptr);
        const int row = bitmap.rowSize();
        // Width 3 gives 9 bytes padded to a 12-byte row. The top row (y = 0) starts at offset row,
        // and its first pixel reads 0, 0, 255.
        QCOMPARE(int(pixels[row + 0]), 0); // the top row comes last
        QCOMPARE(int(pixels[row + 1]), 0);
        QCOMPARE(int(pixels[row + 2]), 255);
        QCOMPARE(int(pixels[6]), 3); // the bottom row first: (2, 1) as blue, green, red
        QCOMPARE(int(pixels[7]), 2);
        QCOMPARE(int(pixels[8]), 1);
    }

    void blackIsTransparentAndEveryOtherColourOpaque() {
        CDisplayInterfaceBC canvas;
        canvas.setSize(800, 600);
        canvas.clear();
        canvas.toRGBA();
        QVERIFY(!canvas.getHasContent());
        canvas.setBrushColor(0xFFFFFF);
        canvas.fillRect({0, 0, 1, 1});
        // A colour one step from black still counts as drawn.
        canvas.setBrushColor(0x010000); // red 0, green 0, blue 1
        canvas.fillRect({5, 0, 6, 1});
        canvas.setBrushColor(0xFFFFFF);
        // The rectangle spans no x range, so nothing is filled.
        canvas.fillRect({10, 10, 10, 20}); // no width: nothing
        canvas.toRGBA();
        QVERIFY(canvas.getHasContent());
        const std::vector<unsigned char>& rgba = canvas.getRGBA();
        QCOMPARE(rgba.size(), std::size_t{800 * 600 * 4});
        // Canvas row 0 is the last row of the buffer. Pixel x sits at byte 4x, so pixel 5 is at
        // byte 20.
        const std::size_t lastRow = std::size_t{599} * 800 * 4;
        QCOMPARE(int(rgba[lastRow + 0]), 255);
        QCOMPARE(int(rgba[lastRow + 3]), 0);
        QCOMPARE(int(rgba[lastRow + 4 + 3]), 255); // the pixel right of it stays black
        QCOMPARE(int(rgba[lastRow + 20 + 2]), 1);
        QCOMPARE(int(rgba[lastRow + 20 + 3]), 0);
        QCOMPARE(int(rgba[lastRow + 40 + 3]), 255);
    }

    void linesLeaveOutTheirEndPoint() {
        CDisplayInterfaceBC canvas;
        canvas.setSize(8, 8);
        canvas.clear();
        canvas.setPenColor(0xFFFFFF);
        // Pixels 1 to 3 are set, and the end pixel 4 is left as it was.
        canvas.line(1, 1, 4, 1);
        canvas.line(6, 6, 6, 6); // no length: nothing
        canvas.toRGBA();
        const std::vector<unsigned char>& rgba = canvas.getRGBA();
        // Flips y because the buffer rows run bottom-up.
        const auto alpha = [&](int x, int y) { return int(rgba[((7 - y) * 8 + x) * 4 + 3]); };
        QCOMPARE(alpha(1, 1), 0);
        QCOMPARE(alpha(3, 1), 0);
        QCOMPARE(alpha(4, 1), 255);
        QCOMPARE(alpha(6, 6), 255);
    }

    void textIsPlacedByItsTopLeftCorner() {
        CDisplayInterfaceBC canvas;
        canvas.setSize(200, 100);
        canvas.clear();
        canvas.setFontColor(0xFFFFFF);
        canvas.setFontSize(11);
        canvas.textOut(20, 30, L"Stress");
        canvas.toRGBA();
        int top = 100;
        int left = 200;
        const std::vector<unsigned char>& rgba = canvas.getRGBA();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (rgba[((99 - y) * 200 + x) * 4 + 3] == 0) {
                    top = std::min(top, y);
                    left = std::min(left, x);
                }
        // The text's top edge must fall within one line height below y = 30.
        QVERIFY2(top >= 30 && top < 30 + canvas.textHeight(L"A"), qPrintable(QString::number(top)));
        QVERIFY(left >= 20 && left < 25);
        QVERIFY(canvas.textHeight(L"A") >= 12 && canvas.textHeight(L"A") <= 20);
    }

    void aViewLargerThanTheCanvasReadsOnlyTheCanvas() {
        CDisplayInterfaceBC canvas;
        canvas.setSize(3000, 2500);
        canvas.clear();
        canvas.setBrushColor(0xFFFFFF);
        canvas.fillRect({2040, 2040, 2048, 2048});
        canvas.toRGBA();
        // The area read back is capped at 2048 pixels on each side, even though the canvas is 3000
        // by 2500.
        QCOMPARE(canvas.areaWidth(), 2048);
        QCOMPARE(canvas.areaHeight(), 2048);
        QCOMPARE(canvas.getRGBA().size(), std::size_t{2048} * 2048 * 4);
        // The filled square 2040 to 2048 covers the area's bottom-right pixel. That pixel is the
        // last one of the first buffer row, at index 2047·4.
        QCOMPARE(int(canvas.getRGBA()[2047 * 4 + 3]), 0); // the bottom-right pixel, first row
    }
};

namespace {
const RegisterGuiTest<OverlayCanvasTest> registration;
}

#include "OverlayCanvasTest.moc"
