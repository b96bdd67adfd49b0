#include "../PlateFile.h"
#include "ModelWindow.h"
#include "formats/results/BoutBytes.h"
#include "formats/results/EnsightBytes.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "surface/ZygoText.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Every kind of model a user opens, imports or appends to, picked and coloured through the
// window: a pick at the middle of an element names that element, with the component that holds
// it, nodes that enclose the mouse point and the values the file gives there (none where it
// gives none); the picture there has the colour bar's colour for that value, or the component's
// own where there is no value; the scale's range is that of the values the file gives.

namespace {

const double none = std::numeric_limits<double>::quiet_NaN();

// A 40 x 30 plate of 4 x 3 cells whose heights are its values, 100 at the top left and one
// more a column to the right, five more a row down.
const char* const csvGrid = "40.0, 30.0\n5, 4\n100,101,102,103,104\n105,106,107,108,109\n"
                            "110,111,112,113,114\n115,116,117,118,119\n";
double csvValue(double x, double y) {
    return 100.0 + x / 10.0 + 5.0 * (30.0 - y) / 10.0;
}

// Two parts of two 10 x 10 quads each: 7 from x = 0 to 20, 9 from x = 30 to 50.
std::string ensightGeometry() {
    EnsightBytes b(true);
    b.header();
    const std::vector<std::uint32_t> quads = {1, 2, 5, 4, 2, 3, 6, 5};
    b.part(7, "left", {0, 10, 20, 0, 10, 20}, {0, 0, 0, 10, 10, 10}, "quad4", 2, quads);
    b.part(9, "right", {30, 40, 50, 30, 40, 50}, {0, 0, 0, 10, 10, 10}, "quad4", 2, quads);
    return b.bytes;
}
// T = x + 10 y at the nodes of both parts.
std::string ensightNodeValues() {
    EnsightBytes b(true);
    b.text("T").text("part").word(7).text("coordinates").reals({0, 10, 20, 100, 110, 120});
    b.text("part").word(9).text("coordinates").reals({30, 40, 50, 130, 140, 150});
    return b.bytes;
}
// p on part 9's elements only: 0.5 and 0.75.
std::string ensightElementValues() {
    EnsightBytes b(true);
    b.text("p").text("part").word(9).text("quad4").reals({0.5f, 0.75f});
    return b.bytes;
}

// T at the elements of both parts as well, element + 0.5: 1.5 and 2.5 on part 7, 3.5 and 4.5
// on part 9.
std::string ensightElementT() {
    EnsightBytes b(true);
    b.text("T").text("part").word(7).text("quad4").reals({1.5f, 2.5f});
    b.text("part").word(9).text("quad4").reals({3.5f, 4.5f});
    return b.bytes;
}

// A map of 3 x 2 pixels from the given column, whose heights are column + 10 row.
std::string zygoPixels(int firstColumn) {
    std::string data;
    for (int row = 0; row < 2; ++row)
        for (int column = firstColumn; column < firstColumn + 3; ++column)
            data += std::to_string(column) + " " + std::to_string(row) + " " +
                    std::to_string(column + 10 * row) + "\n";
    return zygoMap("0 0 3 2", data);
}
constexpr double pixel = 0.063; // the maps' 63 micrometres per pixel, in millimetres

// A relief of 3 x 2 nodes a unit apart, heights x + y, and an appended record on its nodes,
// 100 + x + 10 y.
std::string boutRelief() {
    return bout_test::recordBytes({.name = u"Height",
                                   .values = {0, 1, 2, 1, 2, 3},
                                   .grid = 3,
                                   .nodesY = 2,
                                   .nodesX = 3,
                                   .extentY = 1.0,
                                   .extentX = 2.0});
}
std::string boutFlow(const std::u16string& name = u"Flow") {
    return bout_test::recordBytes({.name = name, .values = {100, 101, 102, 110, 111, 112}});
}

// Two facets that halve a 10 x 10 square along its diagonal from the origin.
const char* const stlSquare = "solid square\n"
                              "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\n"
                              "vertex 10 10 0\nendloop\nendfacet\n"
                              "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 10 0\n"
                              "vertex 0 10 0\nendloop\nendfacet\nendsolid square\n";
// Two quads side by side in groups of their own.
const char* const objQuads = "v 0 0 0\nv 10 0 0\nv 20 0 0\nv 0 10 0\nv 10 10 0\nv 20 10 0\n"
                             "g left\nf 1 2 5 4\ng right\nf 2 3 6 5\n";
// The same two quads as faces on layers of their own.
std::string dxfQuads() {
    const auto face = [](const char* layer, double x0) {
        std::string text = "  0\n3DFACE\n  8\n" + std::string(layer) + "\n";
        const double xs[] = {x0, x0 + 10, x0 + 10, x0};
        const double ys[] = {0, 0, 10, 10};
        for (int i = 0; i < 4; ++i)
            text += " 1" + std::to_string(i) + "\n" + std::to_string(xs[i]) + "\n 2" +
                    std::to_string(i) + "\n" + std::to_string(ys[i]) + "\n 3" + std::to_string(i) +
                    "\n0\n";
        return text;
    };
    return "  0\nSECTION\n  2\nENTITIES\n" + face("left", 0) + face("right", 10) +
           "  0\nENDSEC\n  0\nEOF\n";
}

// The two quads with pressure = x + 10 y at their nodes, the values in the writer's columns.
// With blanks, three values to a line, each line followed by that many blanks and the last
// without its line end, as some writers leave them.
std::string fieldViewQuads(std::size_t blanks = 0) {
    std::string values;
    int written = 0;
    for (const double v : {0.0, 10.0, 20.0, 100.0, 110.0, 120.0}) {
        const std::string field = std::to_string(v);
        values += std::string(12 - field.size(), ' ') + field;
        if (blanks != 0 && ++written % 3 == 0) {
            values += std::string(blanks, ' ') + (written < 6 ? "\n" : "");
        }
    }
    return "FIELDVIEW 2 5\nVARIABLE NAMES 1\npressure\nNODES 6\n0 0 0\n10 0 0\n20 0 0\n"
           "0 10 0\n10 10 0\n20 10 0\nBOUNDARY FACES 2\n1 4 1 2 5 4\n1 4 2 3 6 5\nVARIABLES\n" +
           values + (blanks == 0 ? "\n" : "");
}

// What one pick printed.
struct Printed {
    struct Node {
        double x = 0.0, y = 0.0, z = 0.0;
        double value = none;
    };
    unsigned element = 0;
    int component = -1;
    QString name;
    double elementValue = none;
    std::vector<Node> nodes;
};

Printed readPrinted(const QString& text) {
    static const QRegularExpression elementLine(
        R"re(^Element\[(\d+)\] (?:   Component\[(-?\d+)\]"([^"]*)")?$)re");
    static const QRegularExpression nodeLine(
        R"(^node\[\d+\]\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\)(?:  .* : ([-0-9.]+))?$)");
    static const QRegularExpression valueLine(R"(^.* : ([-0-9.]+)$)");
    Printed printed;
    for (const QString& line : text.split('\n')) {
        if (const auto m = elementLine.match(line); m.hasMatch()) {
            printed.element = m.captured(1).toUInt();
            printed.component = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
            printed.name = m.captured(3);
        } else if (const auto n = nodeLine.match(line); n.hasMatch()) {
            printed.nodes.push_back({n.captured(1).toDouble(), n.captured(2).toDouble(),
                                     n.captured(3).toDouble(),
                                     n.captured(4).isEmpty() ? none : n.captured(4).toDouble()});
        } else if (const auto v = valueLine.match(line);
                   v.hasMatch() && !line.startsWith("Mouse")) {
            printed.elementValue = v.captured(1).toDouble();
        }
    }
    return printed;
}

// Whether the point lies inside the polygon of the nodes in their order (an element's corners
// go round it).
bool encloses(const std::vector<Printed::Node>& nodes, double x, double y) {
    if (nodes.size() < 3)
        return false;
    int side = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Printed::Node& a = nodes[i];
        const Printed::Node& b = nodes[(i + 1) % nodes.size()];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const int sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (sign == 0 || (side != 0 && sign != side))
            return false;
        side = sign;
    }
    return true;
}

QColor colourOf(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}
int hueDistance(const QColor& a, const QColor& b) {
    const int d = std::abs(a.hsvHue() - b.hsvHue()) % 360;
    return std::min(d, 360 - d);
}
// The level whose colour has the pixel's hue (lighting changes how bright a face is, not its
// hue); -1 for a pixel without a hue.
int levelOfPixel(const CRuler& ruler, const QColor& pixel) {
    if (pixel.hsvSaturation() < 80)
        return -1;
    int best = -1;
    int bestDistance = 360;
    for (unsigned i = 0; i < ruler.levelCount; ++i) {
        const int d = hueDistance(pixel, colourOf(ruler.levels[i].color));
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}
// Drawn lit in the component's own colour: its hue, or no hue for a grey one.
bool ownLook(const QColor& pixel, COLORREF own) {
    const QColor colour = colourOf(own);
    if (colour.hsvSaturation() < 80)
        return pixel.hsvSaturation() < 80 && pixel.value() > 40;
    return hueDistance(pixel, colour) < 10;
}

// A point at the middle of an element, and what shows there.
struct Probe {
    double x, y;
    unsigned element;
    int component;
    const char* name; // the end of the component's name: a file's title begins with its folder's
                      // scratch prefix
    bool coloured;    // in a level of the value there, else in the component's own look
};

struct Case {
    const char* what;
    // Opens, imports and chooses as the user does; the scratch files are its own.
    std::function<void(ModelWindow&)> setup;
    // The value that the file gives at a node, or none.
    std::function<double(const Printed::Node&)> nodeValue;
    // The value that the file gives for an element, or none.
    std::function<double(unsigned)> elementValue;
    std::vector<Probe> probes;
    // The range of the values the scale shows; none without a scale.
    double min = none;
    double max = none;
};

void open(ModelWindow& app, const std::string& text, const wchar_t* name) {
    const ScratchFile file(text, name);
    app.openFromDialog(QString::fromStdWString(file.path()));
}
void import(ModelWindow& app, const std::string& text, const wchar_t* name) {
    const ScratchFile file(text, name);
    app.importFromDialog(file.path());
    app.form.menu().MIFitScreen->trigger();
}
// The two parts with T at their nodes and the variable of the given name at their elements.
void openEnsightParts(ModelWindow& app, const std::string& elementName,
                      const std::string& elementBytes) {
    const ScratchFile geometry(ensightGeometry(), L"parts.geo");
    const ScratchFile nodeValues(ensightNodeValues(), L"parts.T");
    const ScratchFile elementValues(elementBytes, L"parts.e");
    open(app,
         "FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: " + fileName(geometry) +
             "\nVARIABLE\nscalar per node: T " + fileName(nodeValues) +
             "\nscalar per element: " + elementName + " " + fileName(elementValues) + "\n",
         L"parts.case");
    app.contourOverEveryComponent();
}
void openEnsight(ModelWindow& app) {
    openEnsightParts(app, "p", ensightElementValues());
}

// T per node and T per element: the box lists each under a name of its own, and the one named
// is chosen.
void openEnsightOneName(ModelWindow& app, const QString& subject) {
    openEnsightParts(app, "T", ensightElementT());
    const QComboBox& box = *app.form.toolBars().cbContourSubject;
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QString("T"));
    QCOMPARE(box.itemText(1), QString("T (per element)"));
    QVERIFY(app.chooseSubject(subject));
}

double noValue(const Printed::Node&) {
    return none;
}
double noElementValue(unsigned) {
    return none;
}

std::vector<Case> cases() {
    const auto p = [](const Printed::Node& n) { return n.x / 100.0; };
    const auto csv = [](const Printed::Node& n) { return csvValue(n.x, n.y); };
    std::vector<Probe> gridCells;
    for (unsigned j = 0; j < 3; ++j)
        for (unsigned i = 0; i < 4; ++i)
            gridCells.push_back({5.0 + 10 * i, 5.0 + 10 * j, 1 + i + 4 * j, 1, "grid", true});
    // Right after the import the bar shows the grid's values, which the plate has none of.
    std::vector<Probe> gridAfterImport = gridCells;
    gridAfterImport.push_back({55.0, 5.0, 1, 0, "tecplot", false});
    gridAfterImport.push_back({85.0, 15.0, 8, 0, "tecplot", false});
    std::vector<Probe> plateBesideGrid = {{55.0, 5.0, 1, 0, "tecplot", true},
                                          {85.0, 15.0, 8, 0, "tecplot", true},
                                          {15.0, 25.0, 10, 1, "grid", false}};
    return {
        {"Nastran, two components",
         [](ModelWindow& app) {
             open(app,
                  "BEGIN BULK\n$HMNAME COMP                   1\"left\"\n"
                  "$HMNAME COMP                   2\"right\"\n"
                  "GRID           1             0.0     0.0     0.0\n"
                  "GRID           2            10.0     0.0     0.0\n"
                  "GRID           3            20.0     0.0     0.0\n"
                  "GRID           4             0.0    10.0     0.0\n"
                  "GRID           5            10.0    10.0     0.0\n"
                  "GRID           6            20.0    10.0     0.0\n"
                  "CQUAD4         1       1       1       2       5       4\n"
                  "CQUAD4         2       2       2       3       6       5\nENDDATA\n",
                  L"two.nas");
         },
         noValue,
         noElementValue,
         {{5, 5, 1, 1, "left", false}, {15, 5, 2, 2, "right", false}}},
        {"STL",
         [](ModelWindow& app) { open(app, stlSquare, L"square.stl"); },
         noValue,
         noElementValue,
         {{7, 3, 1, 1, "square", false}, {3, 7, 2, 1, "square", false}}},
        {"OBJ",
         [](ModelWindow& app) { open(app, objQuads, L"quads.obj"); },
         noValue,
         noElementValue,
         // Each quad is cut into two triangles along its diagonal from its first corner.
         {{7, 3, 1, 1, "left", false}, {17, 3, 3, 2, "right", false}}},
        {"DXF",
         [](ModelWindow& app) { open(app, dxfQuads(), L"quads.dxf"); },
         noValue,
         noElementValue,
         {{5, 5, 1, 1, "left", false}, {15, 5, 2, 2, "right", false}}},
        {"FieldView",
         [](ModelWindow& app) {
             open(app, fieldViewQuads(), L"quads.fvw");
             app.contourOverEveryComponent();
         },
         [](const Printed::Node& n) { return n.x + 10 * n.y; },
         noElementValue,
         {{5, 5, 1, 0, "simpcomp", true}, {15, 5, 2, 0, "simpcomp", true}},
         0.0,
         120.0},
        {"FieldView, blanks after each value line",
         [](ModelWindow& app) {
             open(app, fieldViewQuads(5), L"quads.fvw");
             app.contourOverEveryComponent();
         },
         [](const Printed::Node& n) { return n.x + 10 * n.y; },
         noElementValue,
         {{5, 5, 1, 0, "simpcomp", true}, {15, 5, 2, 0, "simpcomp", true}},
         0.0,
         120.0},
        {"Tecplot",
         [](ModelWindow& app) { open(app, plateTecplot(4, 2, 40.0, 20.0), L"plate.tec"); },
         p,
         noElementValue,
         {{5, 5, 1, 0, "tecplot", true}, {35, 15, 8, 0, "tecplot", true}},
         0.0,
         0.4},
        {"EnSight, a node variable on both parts",
         openEnsight,
         [](const Printed::Node& n) { return n.x + 10 * n.y; },
         noElementValue,
         {{5, 5, 1, 7, "left", true}, {45, 5, 4, 9, "right", true}},
         0.0,
         150.0},
        {"EnSight, an element variable on part 9 only",
         [](ModelWindow& app) {
             openEnsight(app);
             QVERIFY(app.chooseSubject("p"));
         },
         noValue,
         [](unsigned element) { return element == 3   ? 0.5
                                       : element == 4 ? 0.75
                                                      : none; },
         {{5, 5, 1, 7, "left", false},
          {15, 5, 2, 7, "left", false},
          {35, 5, 3, 9, "right", true},
          {45, 5, 4, 9, "right", true}},
         0.5,
         0.75},
        {"EnSight, one name per node and per element: the per-node entry",
         [](ModelWindow& app) { openEnsightOneName(app, "T"); },
         [](const Printed::Node& n) { return n.x + 10 * n.y; },
         noElementValue,
         {{5, 5, 1, 7, "left", true}, {45, 5, 4, 9, "right", true}},
         0.0,
         150.0},
        {"EnSight, one name per node and per element: the per-element entry",
         [](ModelWindow& app) { openEnsightOneName(app, "T (per element)"); },
         noValue,
         [](unsigned element) { return element + 0.5; },
         {{5, 5, 1, 7, "left", true}, {45, 5, 4, 9, "right", true}},
         1.5,
         4.5},
        {"CSV grid opened alone", [](ModelWindow& app) { open(app, csvGrid, L"grid.csv"); }, csv,
         noElementValue, gridCells, 100.0, 119.0},
        {"CSV grid imported into a Tecplot result",
         [](ModelWindow& app) {
             open(app, plateTecplot(4, 2, 40.0, 20.0, 50.0), L"plate.tec");
             import(app, csvGrid, L"grid.csv");
         },
         csv, noElementValue, gridAfterImport, 100.0, 119.0},
        {"Tecplot result beside an imported CSV grid",
         [](ModelWindow& app) {
             open(app, plateTecplot(4, 2, 40.0, 20.0, 50.0), L"plate.tec");
             import(app, csvGrid, L"grid.csv");
             QVERIFY(app.chooseSubject("P"));
         },
         p, noElementValue, plateBesideGrid, 0.5, 0.9},
        {"Zygo map imported",
         [](ModelWindow& app) {
             open(app, zygoPixels(0), L"first.zyg");
             import(app, zygoPixels(5), L"second.zyg");
             app.contourOverEveryComponent();
         },
         [](const Printed::Node& n) {
             return std::round(n.x / pixel) + 10 * std::round(n.y / pixel);
         },
         noElementValue,
         {{0.5 * pixel, 0.5 * pixel, 1, 0, "first", true},
          {6.5 * pixel, 0.5 * pixel, 4, 0, "second", true}},
         0.0,
         17.0},
        {"bout file appended",
         [](ModelWindow& app) {
             open(app, boutRelief(), L"relief.bout");
             import(app, boutFlow(), L"flow.bout");
             QVERIFY(app.chooseSubject("Flow"));
         },
         [](const Printed::Node& n) { return 100 + n.x + 10 * n.y; },
         noElementValue,
         {{0.5, 0.5, 1, 1, "Height", true}, {1.5, 0.5, 2, 1, "Height", true}},
         100.0,
         112.0},
        {"bout record of a name the model holds, imported",
         [](ModelWindow& app) {
             open(app, boutRelief(), L"relief.bout");
             const ScratchFile more(boutFlow(u"Height"), L"more.bout");
             app.importFromDialog(more.path());
             app.form.menu().MIFitScreen->trigger();
             QVERIFY(app.chooseSubject(QString::fromStdWString(L"Height (" + more.name() + L")")));
         },
         [](const Printed::Node& n) { return 100 + n.x + 10 * n.y; },
         noElementValue,
         {{0.5, 0.5, 1, 1, "Height", true}, {1.5, 0.5, 2, 1, "Height", true}},
         100.0,
         112.0},
    };
}

// Whether the pixel shows the level of the value, give or take one level.
QString levelFault(const CRuler& ruler, const QColor& pixel, double value) {
    unsigned level = 0;
    if (!ruler.valueToLevel(value, level))
        return QString("the value %1 lies in no level").arg(value);
    const int shown = levelOfPixel(ruler, pixel);
    if (std::abs(shown - static_cast<int>(level)) <= 1)
        return QString();
    return QString("drawn in level %1 (%2) where the value %3 is in level %4")
        .arg(shown)
        .arg(pixel.name())
        .arg(value)
        .arg(level);
}

// What is wrong with one probe of a case, or nothing.
QString checkProbe(ModelWindow& app, const Case& c, const Probe& probe) {
    const QString text = app.pick(probe.x, probe.y);
    const Printed printed = readPrinted(text);
    // The lines printed, for the message.
    const QString where = QString("%1 at (%2, %3): ").arg(c.what).arg(probe.x).arg(probe.y) + text;
    if (printed.element != probe.element || printed.component != probe.component ||
        !printed.name.endsWith(probe.name))
        return where + QString("picked element %1 of %2 \"%3\"")
                           .arg(printed.element)
                           .arg(printed.component)
                           .arg(printed.name);
    if (!encloses(printed.nodes, probe.x, probe.y))
        return where + "the nodes printed do not enclose the point";
    for (const Printed::Node& node : printed.nodes) {
        const double expected = probe.coloured ? c.nodeValue(node) : none;
        if (std::isnan(expected) != std::isnan(node.value) ||
            (!std::isnan(expected) && std::abs(expected - node.value) > 1e-4))
            return where +
                   QString("a node value %1 where the file gives %2").arg(node.value).arg(expected);
    }
    const double elementExpected = probe.coloured ? c.elementValue(probe.element) : none;
    if (std::isnan(elementExpected) != std::isnan(printed.elementValue) ||
        (!std::isnan(elementExpected) && std::abs(elementExpected - printed.elementValue) > 1e-4))
        return where + QString("element value %1 where the file gives %2")
                           .arg(printed.elementValue)
                           .arg(elementExpected);
    const CRuler* ruler = app.form.getBody()->currentModel()->getActiveRuler();
    if (ruler == nullptr)
        return std::isnan(c.min) ? QString() : where + "no scale";
    const QColor pixel = app.colourAt(probe.x, probe.y);
    if (!probe.coloured) {
        std::vector<CComponentEntity*> components;
        app.form.getBody()->collectComponents(&components);
        const CComponentEntity* own = nullptr;
        for (const CComponentEntity* component : components)
            if (QString::fromStdWString(component->name).endsWith(probe.name))
                own = component;
        return own != nullptr && ownLook(pixel, own->getColor())
                   ? QString()
                   : where + "drawn in " + pixel.name() + ", not in its component's look";
    }
    if (!std::isnan(elementExpected)) {
        const QString fault = levelFault(*ruler, pixel, elementExpected);
        return fault.isEmpty() ? fault : where + fault;
    }
    // Node values are blended across the face: next to a corner the face has its node's colour.
    for (const Printed::Node& node : printed.nodes) {
        const double x = node.x + (probe.x - node.x) * 0.1;
        const double y = node.y + (probe.y - node.y) * 0.1;
        const QString fault = levelFault(*ruler, app.colourAt(x, y), c.nodeValue(node));
        if (!fault.isEmpty())
            return where + QString("next to the node at (%1, %2): ").arg(node.x).arg(node.y) +
                   fault;
    }
    return QString();
}

} // namespace

class EveryModelPickTest : public QObject {
    Q_OBJECT
private slots:
    void picksAndColoursShowWhatTheFileGives() {
        for (const Case& c : cases()) {
            ModelWindow app;
            QVERIFY(app.exposed);
            c.setup(app);
            QVERIFY2(app.errors.empty(), c.what);
            app.form.menu().MIPickAndInspect->trigger();
            for (const Probe& probe : c.probes) {
                const QString fault = checkProbe(app, c, probe);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            const CRuler* ruler = app.form.getBody()->currentModel()->getActiveRuler();
            if (std::isnan(c.min)) {
                QVERIFY2(ruler == nullptr, c.what);
                continue;
            }
            QVERIFY2(ruler != nullptr, c.what);
            QVERIFY2(std::abs(ruler->dataMin - c.min) < 1e-6 &&
                         std::abs(ruler->dataMax - c.max) < 1e-6,
                     qPrintable(QString("%1: the scale runs from %2 to %3")
                                    .arg(c.what)
                                    .arg(ruler->dataMin)
                                    .arg(ruler->dataMax)));
        }
    }
};

namespace {
RegisterGuiTest<EveryModelPickTest> registerEveryModelPickTest;
}

#include "EveryModelPickTest.moc"
