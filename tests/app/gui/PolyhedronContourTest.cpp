#include "ModelWindow.h"
#include "formats/results/EnsightBytes.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/CColorBar.h"

#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// An EnSight case of hexahedra, polyhedra and pentagons, coloured from the browser's pop-up as
// a user does: every cell shows the bar's colour for its value, the bar stands beside it, and
// the part is named without the padding of its record.

namespace {

// The model lies in metres, a few millimetres from the origin, as the files of a solver lie;
// x and y below are in millimetres.
constexpr double scale = 0.001;
constexpr double offset = 0.5;

// In a row along x, 10 mm high: hexahedra from 0 to 10 and 10 to 20, a cube given as its six
// faces from 20 to 30, a hexagonal prism of radius 5 round (45, 5), and on top, at z = 10,
// pentagons from 55 to 63 and 65 to 73 whose first three nodes lie on one line. The grid's node
// (i, j, k) at (10 i, 10 j, 10 k) is 1 + i + 4 j + 8 k; the prism's base is 17 to 22, its top
// 23 to 28; the pentagons' nodes are 29 to 38.
struct Cells {
    std::vector<float> x, y, z;
    std::vector<std::uint32_t> hexahedra;
    std::vector<std::uint32_t> facesPerCell, nodesPerFace, faceNodes;
    std::vector<std::uint32_t> pentagons;

    Cells() {
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 4; ++i)
                    node(10.0 * i, 10.0 * j, 10.0 * k);
        for (int k = 0; k < 2; ++k)
            for (int corner = 0; corner < 6; ++corner) {
                const double angle = std::numbers::pi / 3 * corner;
                node(45 + 5 * std::cos(angle), 5 + 5 * std::sin(angle), 10.0 * k);
            }
        for (std::uint32_t i : {0U, 1U})
            hexahedra.insert(hexahedra.end(),
                             {1 + i, 2 + i, 6 + i, 5 + i, 9 + i, 10 + i, 14 + i, 13 + i});
        cell({{3, 7, 8, 4},
              {11, 12, 16, 15},
              {3, 4, 12, 11},
              {4, 8, 16, 12},
              {8, 7, 15, 16},
              {7, 3, 11, 15}});
        std::vector<std::vector<std::uint32_t>> prism = {{22, 21, 20, 19, 18, 17},
                                                         {23, 24, 25, 26, 27, 28}};
        for (std::uint32_t side = 0; side < 6; ++side)
            prism.push_back({17 + side, 17 + (side + 1) % 6, 23 + (side + 1) % 6, 23 + side});
        cell(prism);
        for (const double left : {55.0, 65.0}) {
            for (const auto& [px, py] :
                 {std::pair{0.0, 0.0}, {4.0, 0.0}, {8.0, 0.0}, {8.0, 8.0}, {0.0, 8.0}}) {
                node(left + px, py, 10.0);
                pentagons.push_back(static_cast<std::uint32_t>(x.size()));
            }
        }
    }
    void node(double px, double py, double pz) {
        x.push_back(static_cast<float>(offset + scale * px));
        y.push_back(static_cast<float>(offset + scale * py));
        z.push_back(static_cast<float>(offset + scale * pz));
    }
    void cell(const std::vector<std::vector<std::uint32_t>>& faces) {
        facesPerCell.push_back(static_cast<std::uint32_t>(faces.size()));
        for (const auto& face : faces) {
            nodesPerFace.push_back(static_cast<std::uint32_t>(face.size()));
            faceNodes.insert(faceNodes.end(), face.begin(), face.end());
        }
    }
};

// Names padded with blanks to the whole record, as most writers pad them.
std::string padded(const std::string& name) {
    return name + std::string(80 - name.size(), ' ');
}

std::string geometry(const Cells& c) {
    EnsightBytes b(true);
    b.header().text("part").word(1).text(padded("Volume")).text("coordinates");
    b.word(static_cast<std::uint32_t>(c.x.size())).reals(c.x).reals(c.y).reals(c.z);
    b.text("hexa8").word(2).words(c.hexahedra);
    b.text("nfaced").word(2).words(c.facesPerCell).words(c.nodesPerFace).words(c.faceNodes);
    b.text("nsided").word(2).words({5, 5}).words(c.pentagons);
    return b.bytes;
}

// p per element: 10 and 20 on the hexahedra, 30 on the cube, 40 on the prism, 10 and 30 on
// the pentagons, so that each is drawn after a cell whose last face looks sideways.
std::string elementValues() {
    EnsightBytes b(true);
    b.text(padded("pressure")).text("part").word(1);
    b.text("hexa8").reals({10, 20}).text("nfaced").reals({30, 40});
    b.text("nsided").reals({10, 30});
    return b.bytes;
}

// T per node: 0 and 10 at x = 0 and 10, 36 on the cube's nodes, 49 on the prism's and the
// pentagons', so that each polyhedron has one value all over.
std::string nodeValues(const Cells& c) {
    std::vector<float> values;
    for (std::size_t n = 0; n < c.x.size(); ++n) {
        const double at = (c.x[n] - offset) / scale;
        values.push_back(n >= 16 ? 49.0F : at < 5 ? 0.0F : at < 15 ? 10.0F : 36.0F);
    }
    EnsightBytes b(true);
    b.text(padded("temperature")).text("part").word(1).text("coordinates").reals(values);
    return b.bytes;
}

struct Case {
    Cells cells;
    ScratchFile geo{geometry(cells), L"cells.geo"};
    ScratchFile p{elementValues(), L"cells.p"};
    ScratchFile t{nodeValues(cells), L"cells.T"};
    ScratchFile file{"FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " + fileName(geo) +
                         "\n\nVARIABLE\nscalar per element: p " + fileName(p) +
                         "\nscalar per node: T " + fileName(t) + "\n",
                     L"cells.case"};
};

// The bar as drawn: the colour of each of its bands, the lowest level first.
std::vector<QColor> barBands(ModelWindow& app) {
    const CColorBar& bar = *app.form.getBody()->colorBar;
    const QImage picture = app.form.getPaintBox()->grabFramebuffer();
    const int n = static_cast<int>(bar.ruler->levelCount);
    std::vector<QColor> bands;
    for (int level = 0; level < n; ++level) {
        const int band = n - 1 - level;
        const int y = bar.top + ((2 * band + 1) * bar.bandHeight) / (2 * n);
        bands.push_back(picture.pixelColor(bar.left + bar.bandWidth / 2, y));
    }
    return bands;
}

int levelOf(ModelWindow& app, double value) {
    unsigned level = 0;
    return app.form.getBody()->colorBar->ruler->valueToLevel(value, level) ? static_cast<int>(level)
                                                                           : -1;
}

int hueDistance(const QColor& a, const QColor& b) {
    const int d = std::abs(a.hsvHue() - b.hsvHue()) % 360;
    return std::min(d, 360 - d);
}

// Lit, a face keeps about the hue of its colour: the level of the band nearest in hue, where
// the pixel is bright and has a hue at all; -1 where it has none or is dark.
int litLevel(const std::vector<QColor>& bands, const QColor& pixel) {
    if (pixel.hsvSaturation() < 80 || pixel.value() < 160)
        return -1;
    int best = -1;
    for (int level = 0; level < static_cast<int>(bands.size()); ++level) {
        if (best < 0 || hueDistance(pixel, bands[level]) < hueDistance(pixel, bands[best]))
            best = level;
    }
    return best;
}

} // namespace

class PolyhedronContourTest : public QObject {
    Q_OBJECT
private slots:
    void polyhedraAreColouredAsTheirBarSaysAndPickedAsOneElement() {
        ModelWindow app;
        QVERIFY(app.exposed);
        const Case c;
        app.openFromDialog(QString::fromStdWString(c.file.path()));
        QVERIFY(app.errors.empty());
        QTreeWidget* tree = app.form.getTreeView();
        const QList<QTreeWidgetItem*> parts =
            tree->findItems("1: Volume", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(parts.size(), 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(parts.front()).center());
        app.form.getTreeNodeMenu()->actions().at(1)->trigger(); // コンター作成
        CModel& model = *app.form.getBody()->currentModel();
        QCOMPARE(QString::fromStdWString(model.contourGroup->childAt(0)->name),
                 QString("Contour[Volume]"));
        QVERIFY(app.form.getBody()->colorBar != nullptr);
        const std::vector<QColor> bands = barBands(app);
        QCOMPARE(bands.back(), QColor(255, 0, 0)); // the bar is drawn

        app.form.menu().MIPickAndInspect->trigger();
        const struct {
            double x, y;
            unsigned element;
            double value;
        } cells[] = {{5, 5, 1, 10},  {15, 5, 2, 20}, {25, 5, 3, 30},
                     {45, 5, 4, 40}, {59, 4, 5, 10}, {69, 4, 6, 30}};
        std::vector<QColor> shown;
        for (const auto& cell : cells) {
            const double x = offset + scale * cell.x;
            const double y = offset + scale * cell.y;
            const QColor pixel = app.colourAt(x, y);
            shown.push_back(pixel);
            QVERIFY2(litLevel(bands, pixel) == levelOf(app, cell.value),
                     qPrintable(QString("cell %1: %2 where the bar shows %3 for %4")
                                    .arg(cell.element)
                                    .arg(pixel.name(), bands[levelOf(app, cell.value)].name())
                                    .arg(cell.value)));
            const QString printed = app.pick(x, y);
            const QString expected =
                QString("Element[%1]    Component[1]\"Volume\"\n").arg(cell.element);
            QVERIFY2(printed.contains(expected) &&
                         printed.contains(QString("p : %1.0000").arg(cell.value)),
                     qPrintable(printed));
        }

        // Facing the viewer, a pentagon is as bright as the cell of its level beside it.
        QCOMPARE(shown[4], shown[0]);
        QCOMPARE(shown[5], shown[2]);

        // The nodes' values, each polyhedron one all over: unlit, exactly the bar's colour.
        QVERIFY(app.chooseSubject("T"));
        const std::vector<QColor> nodeBands = barBands(app);
        for (const auto& [cellX, value] : {std::pair{25.0, 36.0}, std::pair{45.0, 49.0}}) {
            const QColor pixel = app.colourAt(offset + scale * cellX, offset + scale * 5);
            const QColor& band = nodeBands[levelOf(app, value)];
            QVERIFY2(pixel == band, qPrintable(QString("at %1: %2 where the bar shows %3")
                                                   .arg(cellX)
                                                   .arg(pixel.name(), band.name())));
        }
    }
};

namespace {
RegisterGuiTest<PolyhedronContourTest> registerPolyhedronContourTest;
}

#include "PolyhedronContourTest.moc"
