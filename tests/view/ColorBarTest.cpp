/*
 * Checks how the colour bar and its display document draw on a canvas that records each call as
 * one line of text, which the tests then filter by prefix. The colour bar tests trace band, label,
 * tick and heading positions from the bar's position and height. They also show that a missing
 * ruler, range, level, interval or height draws nothing. The document and operator tests cover
 * change tracking, finding or creating a visible bar, repainting only after a change, and the
 * compile visitor's marker cross.
 */
#include "foundation/MessageException.h"
#include "model/values/CRuler.h"
#include "view/CColorBar.h"
#include "view/CDisplayDocument.h"
#include "view/CDisplayDocumentOperator.h"
#include "view/CDocCompileVisitor.h"
#include "view/CTextDocument.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A canvas that writes down what is drawn on it, one line per call; text is 10 pixels high.
class RecordingCanvas : public CDisplayInterface {
public:
    void setFontColor(COLORREF) override {}
    void setPenColor(COLORREF) override {}
    // The brush is remembered so fillRect can log, in hex, the colour each band is filled with.
    void setBrushColor(COLORREF c) override { brush = c; }
    void setBackground(COLORREF) override {}
    COLORREF getBackground() const override { return 0; }
    void setFontName(const std::wstring&) override {}
    void setFontSize(int points) override { log(L"size " + std::to_wstring(points)); }
    void textOut(int x, int y, const std::wstring& text) override {
        log(L"text " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" " + text);
    }
    // Each character is 7 pixels wide, which fixes where labels and headings land.
    int textWidth(const std::wstring& text) override { return 7 * static_cast<int>(text.size()); }
    int textHeight(const std::wstring&) override { return 10; }
    int getWidth() const override { return 2048; }
    int getHeight() const override { return 2048; }
    void blit(int w, int h) override {
        log(L"blit " + std::to_wstring(w) + L" " + std::to_wstring(h));
    }
    void toRGBA() override { log(L"rgba"); }
    void clear() override { log(L"clear"); }
    void fillRect(const TRectangle& r) override {
        std::wostringstream out;
        out << L"fill " << r.left << L" " << r.top << L" " << r.right << L" " << r.bottom << L" "
            << std::hex << brush;
        log(out.str());
    }
    void line(int x1, int y1, int x2, int y2) override {
        std::wostringstream out;
        out << L"line " << x1 << L" " << y1 << L" " << x2 << L" " << y2;
        log(out.str());
    }

    void log(const std::wstring& call) { calls.push_back(call); }
    // Returns, in call order, every logged line that starts with prefix; rfind at position 0
    // serves as a starts-with test.
    std::vector<std::wstring> of(const std::wstring& prefix) const {
        std::vector<std::wstring> out;
        for (const std::wstring& c : calls) {
            if (c.rfind(prefix, 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }

    std::vector<std::wstring> calls;
    COLORREF brush = 0;
};

// Builds a Stress ruler in MPa whose range, both pairs, is set to [min, max].
CRuler rangedRuler(double min, double max) {
    CRuler ruler(L"Stress", L"MPa", 2);
    ruler.setRange(min, max, min, max);
    return ruler;
}

TEST(CColorBar, LaysOutBandsLabelsTicksAndHeadingsForASixHundredPixelView) {
    CDisplayDocument document;
    CRuler ruler = rangedRuler(0.0, 4.6);
    // The bar is 25 wide at (10, 50) and 500 high, so its 20 bands are 25 pixels each: the first
    // spans 50..75 and the last 525..550.
    CColorBar bar(&document, &ruler, 10, 50, 25, 600 - 2 * 50);
    RecordingCanvas canvas;
    bar.draw(canvas);
    const std::vector<std::wstring> fills = canvas.of(L"fill");
    ASSERT_EQ(fills.size(), 20u);
    EXPECT_EQ(fills.front(), L"fill 10 50 35 75 ff") << "the top band shows the top level, red";
    EXPECT_EQ(fills.back(), L"fill 10 525 35 550 ff0000");
    // Labels start at x 42, 7 past the bar's right edge at 35, and sit 5 above their tick, half
    // the 10-pixel text height. The 11 labels run every 50 pixels from 45 to 545, stepping the
    // value by 4.6 / 10 = 0.46 down from 4.60.
    const std::vector<std::wstring> labels = canvas.of(L"text 42");
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels.front(), L"text 42 45 4.60");
    EXPECT_EQ(labels[1], L"text 42 95 4.14");
    EXPECT_EQ(labels.back(), L"text 42 545 0.00");
    // Each tick runs two pixels out from the bar's right edge at 35, at the boundaries from 50 to
    // 550.
    const std::vector<std::wstring> ticks = canvas.of(L"line");
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front(), L"line 35 50 37 50");
    EXPECT_EQ(ticks.back(), L"line 35 550 37 550");
    // The headings come last: font size 11, then the title at y 3 and the unit at y 22, both at
    // the bar's left x of 10.
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 3], L"size 11");
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 2], L"text 10 3 Stress");
    EXPECT_EQ(canvas.calls.back(), L"text 10 22 MPa");
}

// 100 pixels over 3 levels do not split evenly. The band edges come out at 0, 33, 66 and 100, so
// the last band takes the extra pixel and the column has no gap.
TEST(CColorBar, BandsThatTheLevelsDoNotDivideStillTileTheColumn) {
    CDisplayDocument document;
    CRuler ruler = rangedRuler(0.0, 3.0);
    ruler.setLevelCount(3);
    CColorBar bar(&document, &ruler, 0, 0, 10, 100);
    RecordingCanvas canvas;
    bar.draw(canvas);
    const std::vector<std::wstring> fills = canvas.of(L"fill");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].substr(0, 14), L"fill 0 0 10 33");
    EXPECT_EQ(fills[1].substr(0, 15), L"fill 0 33 10 66");
    EXPECT_EQ(fills[2].substr(0, 16), L"fill 0 66 10 100");
}

TEST(CColorBar, DrawsNothingWithoutAScaleLevelsIntervalsOrRoom) {
    CDisplayDocument document;
    CRuler ruler = rangedRuler(0.0, 1.0);
    CRuler neverRanged(L"Fresh", L"", 2);
    CRuler noIntervals = rangedRuler(0.0, 1.0);
    noIntervals.scaleCount = 0;
    CRuler noLevels = rangedRuler(0.0, 1.0);
    noLevels.levelCount = 0;
    struct Case {
        CRuler* ruler;
        int bandHeight;
    };
    // Each case must produce no call at all, not even a font size: a null ruler, a ruler whose
    // range was never set, zero intervals, zero levels, and zero or negative height.
    for (const Case& c : {Case{nullptr, 500}, Case{&neverRanged, 500}, Case{&noIntervals, 500},
                          Case{&noLevels, 500}, Case{&ruler, 0}, Case{&ruler, -20}}) {
        CColorBar bar(&document, c.ruler, 10, 50, 25, c.bandHeight);
        RecordingCanvas canvas;
        bar.draw(canvas);
        EXPECT_TRUE(canvas.calls.empty()) << c.bandHeight;
    }
    // Without a ruler, the heading position and the extent throw NullPointerException instead of
    // returning.
    CColorBar bare(&document, nullptr, 10, 50, 25, 500);
    EXPECT_THROW(bare.titleTop(), NullPointerException);
    TRectangle extent;
    EXPECT_THROW(bare.getExtent(extent), NullPointerException);
}

TEST(CDisplayDocument, TellsChangesAndFindsOnlyVisibleBars) {
    CDisplayDocument document;
    EXPECT_FALSE(document.isChanged);
    TRectangle extent{1, 2, 3, 4};
    document.root->getExtent(extent);
    EXPECT_EQ(extent.right, 0) << "an empty group keeps its last (zero) rectangle";
    CDisplayDocumentOperator documentOperator;
    // Without a document the operator finds nothing and creates nothing.
    EXPECT_EQ(documentOperator.findOrCreateColorBar(nullptr, 10, 50, 25, 500), nullptr);
    documentOperator.setDocument(&document);
    CRuler ruler = rangedRuler(0.0, 1.0);
    CColorBar* bar = documentOperator.findOrCreateColorBar(&ruler, 10, 50, 25, 500);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(document.isChanged);
    // Once a visible bar exists it is returned whatever the arguments, even a null ruler and other
    // geometry.
    EXPECT_EQ(documentOperator.findOrCreateColorBar(nullptr, 0, 0, 1, 1), bar);
    EXPECT_EQ(bar->bandHeight, 500) << "found again, unchanged";
    CRuler other = rangedRuler(0.0, 2.0);
    document.isChanged = false;
    // attachRuler points the existing bar at the new ruler and marks the document changed;
    // isChanged is cleared first so that mark can be seen.
    documentOperator.attachRuler(&other);
    EXPECT_EQ(bar->ruler, &other);
    EXPECT_TRUE(document.isChanged);
    bar->setVisible(false);
    // A hidden bar is passed over, so a second bar is created beside it under the root.
    CColorBar* second = documentOperator.findOrCreateColorBar(&ruler, 10, 50, 25, 500);
    EXPECT_NE(second, bar) << "a hidden bar is not found";
    EXPECT_EQ(document.root->getChildren().size(), 2u);
}

TEST(CDisplayDocumentOperator, PaintsOnlyAfterAChangeAndClearsForANewDocument) {
    RecordingCanvas canvas;
    CDisplayDocumentOperator documentOperator(&canvas);
    CDisplayDocument first;
    documentOperator.setDocument(&first);
    CRuler ruler = rangedRuler(0.0, 1.0);
    documentOperator.findOrCreateColorBar(&ruler, 10, 50, 25, 500);
    // A changed document is repainted in full: a clear, the 20 bands, and the blit last, after
    // which the change flag is reset.
    documentOperator.draw(800, 600);
    EXPECT_EQ(canvas.calls.front(), L"clear");
    EXPECT_EQ(canvas.of(L"fill").size(), 20u);
    EXPECT_EQ(canvas.calls.back(), L"blit 800 600");
    EXPECT_FALSE(first.isChanged);
    canvas.calls.clear();
    documentOperator.draw(800, 600);
    EXPECT_EQ(canvas.calls, std::vector<std::wstring>{L"blit 800 600"}) << "unchanged: only laid";

    CDisplayDocument second; // a load that made no contour
    documentOperator.setDocument(&second);
    canvas.calls.clear();
    // A new document with nothing in it still clears and converts the canvas before the blit; with
    // no document at all, the blit is left out.
    documentOperator.draw(800, 600);
    EXPECT_EQ(canvas.calls, (std::vector<std::wstring>{L"clear", L"rgba", L"blit 800 600"}));
    documentOperator.setDocument(nullptr);
    canvas.calls.clear();
    documentOperator.draw(800, 600);
    EXPECT_EQ(canvas.calls, (std::vector<std::wstring>{L"clear", L"rgba"}));
}

TEST(CDocCompileVisitor, DrawsMarkedTextAsACrossBesideItsText) {
    CDisplayDocument document;
    auto* text = new CTextDocument(&document);
    text->x = 100;
    text->y = 50;
    text->text = L"P";
    text->marker = true;
    document.root->addChild(text);
    auto* hidden = new CRectDocument(&document);
    hidden->visible = false;
    document.root->addChild(hidden);
    RecordingCanvas canvas;
    CDocCompileVisitor visitor(&canvas);
    document.root->accept(visitor);
    // The marker at (100, 50) is a cross: a horizontal line from x 95 to 106 at y 50 and a
    // vertical one from y 45 to 56 at x 100. The text moves 5 to the right, to x 105, and the
    // hidden rectangle fills nothing.
    EXPECT_EQ(canvas.of(L"line"),
              (std::vector<std::wstring>{L"line 95 50 106 50", L"line 100 45 100 56"}));
    EXPECT_EQ(canvas.of(L"text"), std::vector<std::wstring>{L"text 105 50 P"});
    EXPECT_TRUE(canvas.of(L"fill").empty());
}

} // namespace
