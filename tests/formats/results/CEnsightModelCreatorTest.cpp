#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/EnsightBytes.h"
#include "formats/results/ResultTestSupport.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MissingValue.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "support/ConsoleCapture.h"
#include "support/MeshTestSupport.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using mesh_test::nodesOf;
using result_test::bitsOf;

std::vector<double> valuesOf(const CModel& model, const std::wstring& name) {
    return result_test::valuesOf(model.findValueSet(name));
}

const CComponentEntity& componentAt(const CModel& model, unsigned i) {
    return dynamic_cast<const CComponentEntity&>(*model.componentGroup->childAt(i));
}

struct Opened {
    std::unique_ptr<CModel> model;
    std::string messages;
};

Opened openCase(const std::string& text) {
    ScratchFile file(text, L"flow.case");
    ConsoleCapture console;
    CEnsightModelCreator creator(file.path());
    Opened opened{creator.createModel(), ""};
    opened.messages = console.text();
    return opened;
}

// A quad part of four nodes and a triangle part of three, whose triangle names its part's
// node 1: the quad's first two nodes lie off every symmetry plane, the triangle's on 90
// degrees.
std::string twoParts(bool big) {
    EnsightBytes b(big);
    b.header()
        .part(7, "plate", {1.0f, 0.5f, 0.0f, 2.0f}, {0.5f, 1.0f, 2.0f, 2.0f}, "quad4", 1,
              {1, 2, 3, 4})
        .part(9, "cap", {0.0f, 0.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, "tria3", 1, {1, 2, 3});
    return b.bytes;
}

class EnsightByteOrder : public testing::TestWithParam<bool> {};

TEST_P(EnsightByteOrder, ReadsTwoPartsWithVariablesPerNodeAndPerElement) {
    const bool big = GetParam();
    ScratchFile geometry(twoParts(big), L"flow.geo");
    EnsightBytes phase(big);
    phase.text("Phase").text("part").word(7).text("coordinates").reals({0.25f, 0.75f, 0.5f, 0.5f});
    phase.text("part").word(9).text("coordinates").reals({1.0f, 1.0f, 1.0f});
    ScratchFile phaseFile(phase.bytes, L"flow.phase");
    EnsightBytes flow(big);
    flow.text("flow").text("part").word(9).text("tria3").reals({4.0f});
    flow.text("part").word(7).text("quad4").reals({0.5f});
    ScratchFile flowFile(flow.bytes, L"flow.ivf");
    const Opened opened =
        openCase("FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " + fileName(geometry) +
                 "\n\nVARIABLE\nscalar per node: Phase " + fileName(phaseFile) +
                 "\nvector per node: velocity v.vec\n"
                 "scalar per element: InterfaceVolumeFlow " +
                 fileName(flowFile) + "\n");
    ASSERT_NE(opened.model, nullptr);
    const CModel& model = *opened.model;
    EXPECT_FALSE(model.hasResults);
    ASSERT_EQ(model.componentGroup->childCount(), 2u);
    EXPECT_EQ(componentAt(model, 1).id, 9);
    EXPECT_EQ(componentAt(model, 1).name, L"cap");
    EXPECT_EQ(*componentAt(model, 1).elementIds, std::vector<unsigned>{2});
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{5, 6, 7}));
    EXPECT_EQ(model.getNodeSet()->find(7)->y, 3.0);
    // Each block of a variable lands on its own part's ids.
    EXPECT_EQ(valuesOf(model, L"Phase"), (std::vector<double>{0.25, 0.75, 0.5, 0.5, 1, 1, 1}));
    EXPECT_EQ(valuesOf(model, L"InterfaceVolumeFlow"), (std::vector<double>{0.5, 4.0}));
    // Only the quad counts: 0.5 x (1 - (0.25 + 0.75) / 2) x 60000.
    EXPECT_EQ(opened.messages, "Sum               : 15000.0000\n"
                               "Average           : 15000.0000\n"
                               "StandardDeviation : 0.0000\n\n");
}

// Values given for some parts only: the others' nodes or elements hold the missing mark, which
// stays out of the statistics.
TEST(CEnsightModelCreator, AVariableForSomePartsLeavesTheOthersMissing) {
    ScratchFile geometry(twoParts(true), L"p.geo");
    EnsightBytes pressure(true);
    pressure.text("p").text("part").word(9).text("tria3").reals({0.125f});
    ScratchFile pressureFile(pressure.bytes, L"p.esc");
    const Opened opened =
        openCase("FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: " + fileName(geometry) +
                 "\nVARIABLE\nscalar per element: p " + fileName(pressureFile) + "\n");
    ASSERT_NE(opened.model, nullptr);
    EXPECT_EQ(bitsOf(valuesOf(*opened.model, L"p")), bitsOf({missingValue, 0.125}));
    auto& values = dynamic_cast<CFloatValueSet&>(*opened.model->findValueSet(L"p"));
    values.computeStatistics();
    EXPECT_EQ(values.getMin(), 0.125);
    EXPECT_EQ(values.getMissingCount(), 1u);
}

TEST(CEnsightModelCreator, ReadsEntriesAsTheirKeywordsSayAndReportsTheRest) {
    ScratchFile geometry(twoParts(true), L"g.geo");
    EnsightBytes one(true);
    one.text("t").text("part").word(7).text("coordinates").reals({1, 2, 3, 4});
    ScratchFile values(one.bytes, L"t.scl");
    const std::string long256(256, 'x');
    const Opened opened =
        openCase("FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel:  " + fileName(geometry) +
                 " \n\nVARIABLE\ncomplex scalar per node: " + fileName(values) +
                 "\nscalar per node: T   " + fileName(values) +
                 "\nvector per element: v v.vec\nconstant per case: c 1.5\nTIME\ntime "
                 "set: 1\n" +
                 long256 + ": read over\nscalar per node: U " + fileName(values) +
                 "\nscalar per element: W missing.scl\n");
    ASSERT_NE(opened.model, nullptr);
    // A file name alone names the set; blanks between name and file are one separator.
    const CValueSetCollection& sets = *opened.model->getValueSetCollection();
    ASSERT_EQ(sets.count(), 3u);
    const std::string name = fileName(values);
    EXPECT_EQ(sets.get(0)->name, std::wstring(name.begin(), name.end()));
    EXPECT_EQ(sets.get(1)->name, L"T");
    EXPECT_EQ(sets.get(2)->name, L"U");
    // Part 9's nodes have no value in the file: they hold the missing mark.
    const double none = missingValue;
    EXPECT_EQ(bitsOf(valuesOf(*opened.model, L"T")), bitsOf({1, 2, 3, 4, none, none, none}));
    EXPECT_EQ(opened.messages, "Unknown keyword \"constant per case\"\nUnknown keyword \"" +
                                   long256 + "\"\nError : cannot open the variable file \"" +
                                   platform::toUtf8(CStaticMethod::getFolder(geometry.path())) +
                                   "missing.scl\".\n");
}

TEST(CEnsightModelCreator, GivesNoModelWithoutItsGeometry) {
    ConsoleCapture console;
    for (const char* text :
         {"FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: \n",
          "FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: 1 missing.geo\n", ""}) {
        EXPECT_EQ(openCase(text).model, nullptr) << text;
    }
    CEnsightModelCreator missing(L"/nonexistent/a.case");
    EXPECT_EQ(missing.createModel(), nullptr);
}

// A geometry that ends before anything of it is made, inside or just after its header or
// inside its first part (before its coordinates are whole, or inside its first element type
// record or block), makes no model: the case says so in the line every format uses, and no
// variable is read against nothing. One that ends after a whole part keeps it, and a part
// whose coordinates are whole may end with the file: it cannot be told from a part of points
// alone.
TEST(CEnsightModelCreator, GivesNoModelWhenItsGeometryEndsBeforeAnythingIsMade) {
    const std::string whole = twoParts(true);
    EnsightBytes phase(true);
    phase.text("Phase").text("part").word(7).text("coordinates").reals({1, 2, 3, 4});
    const ScratchFile values(phase.bytes, L"cut.phase");
    const struct {
        const char* why;
        std::size_t size;
        const char* message;
        bool made;
    } cases[] = {
        {"empty", 0, "its header", false},
        {"inside the header", 250, "its header", false},
        {"after the header", 5 * 80, nullptr, false},
        {"inside the first part", 5 * 80 + 100, "a part", false},
        {"after the first part's coordinates", 5 * 80 + 248 + 4 * 12, nullptr, true},
        {"inside the first element type", 5 * 80 + 248 + 4 * 12 + 14, "a part", false},
        {"inside the second part", whole.size() - 2, "a part", true},
    };
    for (const auto& c : cases) {
        const ScratchFile geometry(whole.substr(0, c.size), L"cut.geo");
        const ScratchFile text(
            "FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel: " + fileName(geometry) +
                "\n\nVARIABLE\nscalar per node: Phase " + fileName(values) + "\n",
            L"cut.case");
        ConsoleCapture console;
        CEnsightModelCreator creator(text.path());
        const std::unique_ptr<CModel> model = creator.createModel();
        std::string expected;
        if (c.message != nullptr)
            expected =
                "Error : the file \"" + geometry.utf8Path() + "\" ends inside " + c.message + ".\n";
        if (!c.made)
            expected += "Error : nothing in \"" + text.utf8Path() +
                        "\" could be read as this format; no model is made.\n";
        EXPECT_EQ(console.text(), expected) << c.why;
        ASSERT_EQ(model != nullptr, c.made) << c.why;
        if (c.made) {
            EXPECT_EQ(valuesOf(*model, L"Phase"), (std::vector<double>{1, 2, 3, 4}));
        }
    }
}

// A creator with a model of its own, fed with files held in memory; what it posts is kept.
class InMemory {
public:
    InMemory() { creator.model = std::make_unique<CModel>(L"g"); }

    bool geometry(const std::string& bytes) {
        ConsoleCapture console;
        CBinaryFileReader reader;
        reader.openMemory(bytes.data(), bytes.size());
        const bool read = creator.readGeometry(reader, L"g.geo");
        messages += console.text();
        return read;
    }
    void variable(int location, const std::wstring& name, const std::string& bytes) {
        ConsoleCapture console;
        CBinaryFileReader reader;
        reader.openMemory(bytes.data(), bytes.size());
        creator.readVariable(location, name, reader, name + L".scl");
        messages += console.text();
    }
    const CModel& model() const { return *creator.model; }

    CEnsightModelCreator creator{L"g.case"};
    std::string messages;
};

struct Geometry {
    std::unique_ptr<CModel> model;
    std::string messages;
};

Geometry readGeometry(const std::string& bytes) {
    InMemory read;
    read.geometry(bytes);
    return {std::move(read.creator.model), read.messages};
}

// Polygon blocks are read by their own lengths, so the part after them is read in step. A
// polyhedron holds its distinct nodes and, after them, its faces as positions among them.
// Part names padded with blanks, as most writers pad them, come without the padding.
TEST(CEnsightModelCreator, ReadsPolygonAndPolyhedronBlocksByTheirLengths) {
    EnsightBytes b(false);
    b.header()
        .part(1, "sided", {0, 1, 1, 0, 2}, {0, 0, 1, 1, 0}, "nsided", 2,
              {4, 3, 1, 2, 3, 4, 2, 5, 3})
        .part(2, std::string("two words").append(71, ' '), {0, 1, 0, 0}, {0, 0, 1, 0}, "nfaced", 1,
              {4, 3, 3, 3, 3, 1, 2, 3, 1, 2, 4, 2, 3, 4, 3, 1, 4})
        .part(3, "bar ", {0, 1}, {0, 0}, "g_bar2", 1, {2, 1});
    const Geometry read = readGeometry(b.bytes);
    ASSERT_EQ(read.model->componentGroup->childCount(), 3u) << read.messages;
    EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(nodesOf(*read.model, 2), (std::vector<unsigned>{2, 5, 3}));
    EXPECT_EQ(nodesOf(*read.model, 3), (std::vector<unsigned>{6, 7, 8, 9}));
    EXPECT_EQ(nodesOf(*read.model, 4), (std::vector<unsigned>{11, 10}));
    const auto& cell = static_cast<const CPolygon&>(*read.model->getElementSet()->find(3));
    ASSERT_TRUE(cell.isPolyhedron());
    EXPECT_EQ(std::vector<unsigned>(cell.faceData(), cell.faceData() + cell.faceWords),
              (std::vector<unsigned>{3, 0, 1, 2, 3, 0, 1, 3, 3, 1, 2, 3, 3, 2, 0, 3}));
    EXPECT_FALSE(
        static_cast<const CPolygon&>(*read.model->getElementSet()->find(1)).isPolyhedron());
    EXPECT_EQ(componentAt(*read.model, 1).name, L"two words");
    EXPECT_EQ(componentAt(*read.model, 2).name, L"bar");
}

// A cube given as its six faces and a prism over a regular 2000-gon, of 4000 nodes and 2002
// faces: the prism's faces do not fit one element with its nodes, so it keeps its nodes alone,
// to be drawn as their polygon, and the part says so; the cube keeps its faces.
TEST(CEnsightModelCreator, KeepsAPolyhedronOfTooManyFacesAsThePolygonOfItsNodes) {
    constexpr std::uint32_t sides = 2000;
    std::vector<float> x, y, z;
    for (unsigned i = 0; i < 8; ++i) {
        x.push_back(static_cast<float>(i % 2));
        y.push_back(static_cast<float>(i / 2 % 2));
        z.push_back(static_cast<float>(i / 4));
    }
    for (unsigned level = 0; level < 2; ++level)
        for (unsigned i = 0; i < sides; ++i) {
            const double angle = 2 * std::numbers::pi * i / sides;
            x.push_back(static_cast<float>(20 + 10 * std::cos(angle)));
            y.push_back(static_cast<float>(10 * std::sin(angle)));
            z.push_back(static_cast<float>(level));
        }
    std::vector<std::uint32_t> faceSizes = {4, 4, 4, 4, 4, 4, sides, sides};
    std::vector<std::uint32_t> faceNodes = {1, 3, 4, 2, 5, 6, 8, 7, 1, 2, 6, 5,
                                            2, 4, 8, 6, 4, 3, 7, 8, 3, 1, 5, 7};
    std::vector<unsigned> prismNodes;
    for (std::uint32_t i = 0; i < 2 * sides; ++i) {
        prismNodes.push_back(9 + i);
        faceNodes.push_back(9 + i);
    }
    for (std::uint32_t i = 0; i < sides; ++i) {
        faceSizes.push_back(4);
        faceNodes.insert(faceNodes.end(),
                         {9 + i, 9 + (i + 1) % sides, 9 + sides + (i + 1) % sides, 9 + sides + i});
    }
    EnsightBytes b(true);
    b.header().text("part").word(1).text("cells").text("coordinates");
    b.word(static_cast<std::uint32_t>(x.size())).reals(x).reals(y).reals(z);
    b.text("nfaced").word(2).words({6, sides + 2}).words(faceSizes).words(faceNodes);
    const Geometry read = readGeometry(b.bytes);
    EXPECT_EQ(read.messages, "Warnning : part 1 of \"g.geo\" holds polyhedra with more faces "
                             "than an element keeps (1, the first element 2); each is drawn as "
                             "one polygon through its nodes, not by its faces.\n");
    ASSERT_EQ(*componentAt(*read.model, 0).elementIds, (std::vector<unsigned>{1, 2}));
    const auto& cube = static_cast<const CPolygon&>(*read.model->getElementSet()->find(1));
    EXPECT_TRUE(cube.isPolyhedron());
    EXPECT_EQ(cube.faceWords, 6u * 5u);
    const auto& prism = static_cast<const CPolygon&>(*read.model->getElementSet()->find(2));
    EXPECT_FALSE(prism.isPolyhedron());
    EXPECT_EQ(nodesOf(*read.model, 2), prismNodes);
}

// A part the file holds only in part, an element word of no type, or counts beyond the file:
// the reading stops with a message and keeps what it read whole. Blanks after the last part
// cut nothing.
TEST(CEnsightModelCreator, KeepsTheWholePartsOfABrokenGeometry) {
    const std::string first =
        EnsightBytes(true).header().part(1, "first", {0, 1}, {0, 0}, "bar2", 1, {1, 2}).bytes;
    const std::string second =
        EnsightBytes(true).part(2, "second", {0, 1}, {0, 0}, "bar2", 1, {1, 2}).bytes;
    const struct {
        const char* why;
        std::string tail;
        unsigned components;
        unsigned nodeEnd;
        const char* message;
    } cases[] = {
        {"cut short", second.substr(0, second.size() - 2), 1, 3,
         "Error : the file \"g.geo\" ends inside a part.\n"},
        {"a word of no type after a block",
         EnsightBytes(true)
                 .part(2, "q", {0, 1}, {0, 0}, "bar2", 1, {1, 2})
                 .text("xyz7")
                 .word(1)
                 .bytes +
             second,
         2, 5, "Unknown element type \"xyz7\"\n"},
        {"cut inside the next part's keyword", second.substr(0, 40), 1, 3,
         "Error : the file \"g.geo\" ends inside a part.\n"},
        {"a line end after the last part", "\r\n", 1, 3, ""},
        {"the next part ending after its coordinates", second.substr(0, 248 + 2 * 12), 2, 5, ""},
        {"the next part cut inside its element type", second.substr(0, 248 + 2 * 12 + 30), 1, 3,
         "Error : the file \"g.geo\" ends inside a part.\n"},
        {"huge counts",
         EnsightBytes(true).part(2, "h", {0}, {0}, "tria3", 0x40000000u, {1, 2, 3}).bytes, 1, 3,
         "Error : the file \"g.geo\" ends inside a part.\n"},
    };
    for (const auto& c : cases) {
        const Geometry read = readGeometry(first + c.tail);
        EXPECT_EQ(read.model->componentGroup->childCount(), c.components) << c.why;
        EXPECT_EQ(read.model->getNodeSet()->end(), c.nodeEnd) << c.why;
        EXPECT_EQ(read.messages, c.message) << c.why;
    }
    // A first part whose node count fits the file in neither order.
    const Geometry neither = readGeometry(EnsightBytes(true)
                                              .header()
                                              .text("part")
                                              .word(1)
                                              .text("p")
                                              .text("c")
                                              .word(0x01000002u)
                                              .bytes);
    EXPECT_EQ(neither.model->componentGroup->childCount(), 0u);
    EXPECT_EQ(neither.messages, "Error : the file \"g.geo\" ends inside a part.\n");
}

// A part of coordinates and no element block is whole wherever it stands, last in the file
// too: its nodes and component are kept, and the case makes a model of it alone.
TEST(CEnsightModelCreator, KeepsAPartOfPointsAloneWhereverItStands) {
    const std::string plate =
        EnsightBytes(true)
            .part(1, "plate", {0, 1, 1, 0}, {0, 0, 1, 1}, "quad4", 1, {1, 2, 3, 4})
            .bytes;
    EnsightBytes cloudBytes(true);
    cloudBytes.text("part").word(2).text("cloud").text("coordinates").word(2);
    const std::string cloud = cloudBytes.reals({5, 6}).reals({1, 1}).reals({0.5f, 0.5f}).bytes;
    const std::string header = EnsightBytes(true).header().bytes;
    const struct {
        const char* why;
        std::string parts;
        std::vector<std::wstring> names;
        unsigned cloudFirstNode;
        unsigned elements;
    } cases[] = {
        {"after a part of elements", plate + cloud, {L"plate", L"cloud"}, 5, 1},
        {"alone", cloud, {L"cloud"}, 1, 0},
        {"before a part of elements", cloud + plate, {L"cloud", L"plate"}, 1, 1},
    };
    for (const auto& c : cases) {
        const ScratchFile geometry(header + c.parts, L"points.geo");
        const Opened opened =
            openCase("FORMAT\ntype: ensight gold\nGEOMETRY\nmodel: " + fileName(geometry) + "\n");
        EXPECT_EQ(opened.messages, "") << c.why;
        ASSERT_NE(opened.model, nullptr) << c.why;
        const CModel& model = *opened.model;
        ASSERT_EQ(model.componentGroup->childCount(), c.names.size()) << c.why;
        for (unsigned i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(componentAt(model, i).name, c.names[i]) << c.why;
        EXPECT_EQ(model.getNodeSet()->entryCount(), 2 + 4 * (c.names.size() - 1)) << c.why;
        EXPECT_EQ(model.getElementSet()->entryCount(), c.elements) << c.why;
        const CNode* second = model.getNodeSet()->find(c.cloudFirstNode + 1);
        ASSERT_NE(second, nullptr) << c.why;
        EXPECT_EQ(std::vector<double>({second->x, second->y, second->z}),
                  (std::vector<double>{6, 1, 0.5}))
            << c.why;
    }
}

// Id lists, the extents record and parts of several blocks, quadratic ones among them, as
// converters write them. The id lists are not taken for coordinates, nor any block after a
// part's first for garbage.
TEST_P(EnsightByteOrder, ReadsEveryBlockOfAPartPastIdListsAndQuadraticTypes) {
    const bool big = GetParam();
    EnsightBytes g(big);
    g.header("node id given", "element id given").text("extents").reals({0, 2, 0, 1, 0, 0});
    g.text("part").word(1).text("mixed").text("coordinates").word(5).words({11, 12, 13, 14, 15});
    g.reals({0, 1, 1, 0, 2}).reals({0, 0, 1, 1, 0}).reals({0, 0, 0, 0, 0.5f});
    g.text("tria3").word(1).word(100).words({1, 2, 5});
    g.text("quad4").word(1).word(101).words({1, 2, 3, 4});
    g.text("nsided").word(1).word(102).word(3).words({2, 5, 3});
    g.text("part").word(2).text("quadratic").text("coordinates").word(3).words({1, 2, 3});
    g.reals({0, 1, 0}).reals({0, 0, 1}).reals({0, 0, 0});
    g.text("bar3").word(1).word(7).words({1, 2, 3});
    g.text("g_tria6").word(1).word(8).words({1, 2, 3, 1, 2, 3});
    g.text("bar3").word(1).word(9).words({1, 3, 2});
    g.text("bar2").word(1).word(10).words({1, 3});
    g.text("part").word(3).text("tail").text("coordinates").word(2).words({1, 2});
    g.reals({5, 6}).reals({0, 0}).reals({0, 0});
    g.text("bar2").word(1).word(11).words({1, 2});
    InMemory read;
    ASSERT_TRUE(read.geometry(g.bytes));
    const CModel& model = read.model();
    ASSERT_EQ(model.componentGroup->childCount(), 3u);
    EXPECT_EQ(model.getNodeSet()->end(), 11u);
    EXPECT_EQ(model.getNodeSet()->find(5)->x, 2.0);
    EXPECT_EQ(model.getNodeSet()->find(5)->z, 0.5);
    EXPECT_EQ(model.getNodeSet()->find(10)->x, 6.0);
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 5}));
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(nodesOf(model, 3), (std::vector<unsigned>{2, 5, 3}));
    EXPECT_EQ(nodesOf(model, 4), (std::vector<unsigned>{6, 8}));
    EXPECT_EQ(nodesOf(model, 5), (std::vector<unsigned>{9, 10}));
    EXPECT_EQ(*componentAt(model, 1).elementIds, std::vector<unsigned>{4});
    EXPECT_EQ(read.messages, "Warnning : elements of the type \"bar3\" are not drawn; they are "
                             "read over in \"g.geo\".\n"
                             "Warnning : elements of the type \"g_tria6\" are not drawn; they "
                             "are read over in \"g.geo\".\n");

    // The blocks of a variable are found by their type word, also in another order, and the
    // values of types not drawn are read over.
    EnsightBytes e(big);
    e.text("per element").text("part").word(1);
    e.text("quad4").real(2.5f).text("nsided").real(3.5f).text("tria3").real(1.5f);
    e.text("part").word(2).text("bar3").real(9).text("g_tria6").real(9).text("bar3").real(9);
    e.text("bar2").real(4.5f).text("part").word(3).text("bar2").real(5.5f);
    read.variable(CValueSet::perElement, L"e", e.bytes);
    EXPECT_EQ(valuesOf(model, L"e"), (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5}));
    EnsightBytes n(big);
    n.text("per node").text("part").word(1).text("coordinates").reals({1, 2, 3, 4, 5});
    n.text("part").word(2).text("coordinates").reals({6, 7, 8});
    n.text("part").word(3).text("coordinates").reals({9, 10});
    read.variable(CValueSet::perNode, L"n", n.bytes);
    EXPECT_EQ(valuesOf(model, L"n"), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Structured parts: a curvilinear block with a blanked node, a uniform and a rectilinear one,
// with the records that may follow a block. Each gives its cells.
TEST_P(EnsightByteOrder, ReadsStructuredPartsAsQuadsHexahedraAndRods) {
    const bool big = GetParam();
    EnsightBytes g(big);
    g.header();
    g.text("part").word(1).text("curvi").text("block iblanked").words({3, 2, 1});
    g.reals({0, 1, 2, 0, 1, 2}).reals({0, 0, 0, 1, 1, 1}).reals({0, 0, 0, 0, 0, 0});
    g.words({1, 1, 0, 1, 1, 1}).text("ghost_flags").words({0, 0});
    g.text("part").word(2).text("box").text("block uniform").words({2, 2, 2});
    g.reals({10, 0, 0}).reals({1, 2, 3}).text("node_ids").words({1, 2, 3, 4, 5, 6, 7, 8});
    g.text("element_ids").word(1);
    g.text("part").word(3).text("line").text("block rectilinear").words({3, 1, 1});
    g.reals({0, 0.5f, 2}).reals({7}).reals({8});
    g.text("part").word(4).text("sub").text("block range").words({4, 4, 1, 2, 3, 1, 2, 1, 1});
    g.reals({0, 1, 0, 1}).reals({0, 0, 1, 1}).reals({9, 9, 9, 9});
    InMemory read;
    ASSERT_TRUE(read.geometry(g.bytes));
    const CModel& model = read.model();
    EXPECT_EQ(read.messages, "");
    ASSERT_EQ(model.componentGroup->childCount(), 4u);
    EXPECT_EQ(model.getNodeSet()->end(), 22u);
    EXPECT_EQ(nodesOf(model, 1), (std::vector<unsigned>{1, 2, 5, 4})) << "the blanked cell is gone";
    EXPECT_EQ(nodesOf(model, 2), (std::vector<unsigned>{7, 8, 10, 9, 11, 12, 14, 13}));
    EXPECT_EQ(model.getElementSet()->find(2)->code(), CHexa().code());
    EXPECT_EQ(nodesOf(model, 4), (std::vector<unsigned>{16, 17}));
    EXPECT_EQ(nodesOf(model, 5), (std::vector<unsigned>{18, 19, 21, 20})) << "the range's nodes";
    EXPECT_EQ(model.getElementSet()->end(), 6u);
    const CNode* corner = model.getNodeSet()->find(14);
    EXPECT_EQ((std::vector<double>{corner->x, corner->y, corner->z}),
              (std::vector<double>{11, 2, 3}));
    EXPECT_EQ(model.getNodeSet()->find(17)->x, 2.0);
    EXPECT_EQ(model.getNodeSet()->find(17)->z, 8.0);

    EnsightBytes e(big);
    e.text("per element").text("part").word(1).text("block").reals({1, 2});
    e.text("part").word(2).text("block").reals({3});
    e.text("part").word(3).text("block").reals({4, 5}).text("part").word(4).text("block").real(6);
    read.variable(CValueSet::perElement, L"e", e.bytes);
    EXPECT_EQ(valuesOf(model, L"e"), (std::vector<double>{1, 3, 4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(BigAndLittle, EnsightByteOrder, testing::Bool());

// Geometry this reader does not take is refused with one line naming the file and why;
// a grid too large for the file it comes from is read over with one line naming the part.
TEST(CEnsightModelCreator, RefusesGeometryItDoesNotReadAndSaysWhy) {
    EnsightBytes fortran(false);
    fortran.word(80).text("Fortran Binary");
    const struct {
        const char* why;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"ASCII", "EnSight test\ngeometry\nnode id off\nelement id off\npart\n         1\n",
         "Error : the geometry file \"g.geo\" is EnSight ASCII; only C binary geometry is read.\n"},
        {"Fortran", fortran.bytes,
         "Error : the geometry file \"g.geo\" is Fortran binary; only C binary geometry is "
         "read.\n"},
    };
    for (const auto& c : cases) {
        InMemory read;
        EXPECT_FALSE(read.geometry(c.bytes)) << c.why;
        EXPECT_EQ(read.messages, c.message) << c.why;
    }
    EnsightBytes range(true);
    range.header().text("part").word(1).text("r").text("block range").words({2, 2, 1, 0, 1});
    range.words({1, 1, 1, 1}).reals({0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0});
    const Geometry outside = readGeometry(range.bytes);
    EXPECT_EQ(outside.messages, "Error : the file \"g.geo\" gives part 1 a range outside its "
                                "block; the rest is not read.\n");
    EXPECT_EQ(outside.model->componentGroup->childCount(), 0u);
    // Counts whose product passes 64 bits, or holds a zero, must not run loops without end.
    const struct {
        std::vector<std::uint32_t> dims;
        const char* message;
    } grids[] = {
        {{200, 200, 200},
         "Warnning : part 1 of \"g.geo\" is a grid of 200 x 200 x 200 nodes, "
         "more than are made from a file of its size; it is read over.\n"},
        {{4194304, 4194304, 4194304},
         "Warnning : part 1 of \"g.geo\" is a grid of 4194304 x 4194304 x 4194304 nodes, more "
         "than are made from a file of its size; it is read over.\n"},
        {{0, 4194304, 4194304}, ""},
    };
    for (const auto& grid : grids) {
        EnsightBytes huge(true);
        huge.header().text("part").word(1).text("huge").text("block uniform").words(grid.dims);
        huge.reals({0, 0, 0, 1, 1, 1});
        huge.part(2, "after", {0, 1}, {0, 0}, "bar2", 1, {1, 2});
        const Geometry read = readGeometry(huge.bytes);
        EXPECT_EQ(read.messages, grid.message) << grid.dims[0];
        EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2})) << grid.dims[0];
    }
}

// A geometry cut after its first part, with variable files whole as they were written for
// all three parts: each block lands on the part it names, and the blocks of the parts the
// geometry lacks are read over with one line a file, whatever their types and lengths.
TEST(CEnsightModelCreator, PlacesEachVariableBlockOnThePartItNames) {
    const std::string first =
        EnsightBytes(true)
            .header()
            .part(1, "plate", {1, 2, 2, 1}, {0, 0, 1, 1}, "quad4", 2, {1, 2, 3, 4, 1, 2, 3, 4})
            .bytes;
    InMemory read;
    read.geometry(first);
    EnsightBytes perNode(true);
    perNode.text("t").text("part").word(1).text("coordinates").reals({0.5f, 1.5f, 2.5f, 3.5f});
    perNode.text("part").word(2).text("coordinates").reals({5, 6, 7, 8, 9});
    perNode.text("part").word(3).text("coordinates").reals({10, 11, 12});
    read.variable(CValueSet::perNode, L"t", perNode.bytes);
    EnsightBytes perElement(true);
    perElement.text("p").text("part").word(1).text("quad4").reals({0.087f, 0.383f});
    perElement.text("part").word(2).text("nsided").reals({0.124f, 0.5f});
    perElement.text("part").word(3).text("tria3").reals({0.9f});
    read.variable(CValueSet::perElement, L"p", perElement.bytes);
    EXPECT_EQ(valuesOf(read.model(), L"t"), (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
    EXPECT_EQ(valuesOf(read.model(), L"p"), (std::vector<double>{double(0.087f), double(0.383f)}));
    EXPECT_EQ(read.messages, "Warnning : the file \"t.scl\" gives values for parts that the "
                             "geometry does not hold (2, 3); they are read over.\n"
                             "Warnning : the file \"p.scl\" gives values for parts that the "
                             "geometry does not hold (2, 3); they are read over.\n");
}

// A block shorter or longer than its part, or cut by the end of the file, gives none of its
// values to any node: the reading stops there with a line, and the blocks before it stay. A
// file of which no value reaches a node offers no set. A block of a part the geometry does not
// hold is read over.
TEST(CEnsightModelCreator, GivesNoValueOfABlockThatDoesNotFitItsPart) {
    const auto block = [](std::uint32_t number, const std::vector<float>& values) {
        return EnsightBytes(true).text("part").word(number).text("coordinates").reals(values).bytes;
    };
    const std::string plate = block(7, {1, 2, 3, 4});
    const double none = missingValue;
    const std::string notFit = "Error : the file \"v.scl\" does not fit the geometry.\n";
    std::string absent;
    for (std::uint32_t number = 11; number <= 20; ++number)
        absent += block(number, {1, 2, 3, 4, 5, 6, 7});
    const struct {
        const char* why;
        std::string blocks;
        std::vector<double> values; // empty: no set
        std::string message;
    } cases[] = {
        {"a block cut short", plate + block(9, {5, 6}), {1, 2, 3, 4, none, none, none}, notFit},
        {"a block longer than its part, at the end",
         plate + block(9, {5, 6, 7, 8}),
         {1, 2, 3, 4, none, none, none},
         notFit},
        {"a block shorter than its part, before the next",
         block(7, {1, 2, 3}) + block(9, {5, 6, 7}),
         {},
         notFit},
        {"a block longer than its part, before the next",
         block(7, {1, 2, 3, 4, 0}) + block(9, {5, 6, 7}),
         {},
         notFit},
        {"a part the geometry does not hold",
         block(8, {9, 9}) + block(9, {5, 6, 7}),
         {none, none, none, none, 5, 6, 7},
         "Warnning : the file \"v.scl\" gives values for parts that the geometry does not hold "
         "(8); they are read over.\n"},
        {"ten parts the geometry does not hold",
         absent,
         {},
         "Warnning : the file \"v.scl\" gives values for parts that the geometry does not hold "
         "(11, 12, 13, 14, 15, 16, 17, 18 and 2 more); they are read over.\n"},
        {"a line end after the last block",
         plate + block(9, {5, 6, 7}) + "\n",
         {1, 2, 3, 4, 5, 6, 7},
         ""},
    };
    for (const auto& c : cases) {
        InMemory read;
        read.geometry(twoParts(true));
        read.variable(CValueSet::perNode, L"v", EnsightBytes(true).text("v").bytes + c.blocks);
        const CValueSet* set = read.model().findValueSet(L"v");
        if (c.values.empty())
            EXPECT_EQ(set, nullptr) << c.why;
        else
            EXPECT_EQ(bitsOf(valuesOf(read.model(), L"v")), bitsOf(c.values)) << c.why;
        EXPECT_EQ(read.messages, c.message) << c.why;
    }
}

// A variable file that ends before its first block is whole is named, and its variable is not
// offered.
TEST(CEnsightModelCreator, NamesAVariableFileThatEndsBeforeItsFirstValues) {
    const std::string whole =
        EnsightBytes(true).text("p").text("part").word(9).text("tria3").reals({0.5f}).bytes;
    for (const std::size_t size : {0, 40, 80, 100, 80 + 84, 80 + 164, 80 + 166}) {
        InMemory read;
        read.geometry(twoParts(true));
        read.variable(CValueSet::perElement, L"p", whole.substr(0, size));
        EXPECT_EQ(read.model().findValueSet(L"p"), nullptr) << size;
        EXPECT_EQ(read.messages, "Error : the file \"p.scl\" ends before its first values; the "
                                 "variable \"p\" is not read.\n")
            << size;
    }
}

TEST(CEnsightModelCreator, ReportsNanWhenNoElementQualifies) {
    CEnsightModelCreator creator(L"g.case");
    creator.model = std::make_unique<CModel>(L"g");
    auto* flow = new CStaticFloatValueSet(L"InterfaceVolumeFlow", L"", CValueSet::perElement);
    auto* phase = new CStaticFloatValueSet(L"Phase", L"", CValueSet::perNode);
    creator.model->getValueSetCollection()->add(flow);
    creator.model->getValueSetCollection()->add(phase);
    creator.model->getNodeSet()->add(1, CNode(1, 1.0, 1.0, 0.0));
    creator.model->getElementSet()->addPoint(1, CPoint());
    creator.model->getElementSet()->addRod(2, CRod(2, 1, 3));
    ConsoleCapture console;
    creator.reportInterfaceFlow(0.1, L"InterfaceVolumeFlow");
    EXPECT_EQ(console.text(), "Sum               : 0.0000\n"
                              "Average           : nan\n"
                              "StandardDeviation : nan\n\n");
}

} // namespace
