#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/ResultTestSupport.h"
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
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using mesh_test::nodesOf;

// EnSight Gold C-binary records in either byte order.
class EnsightBytes {
public:
    explicit EnsightBytes(bool bigEndian) : big_(bigEndian) {}
    EnsightBytes& word(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((value >> (big_ ? 24 - 8 * i : 8 * i)) & 0xFF);
        return *this;
    }
    EnsightBytes& real(float value) { return word(std::bit_cast<std::uint32_t>(value)); }
    EnsightBytes& reals(const std::vector<float>& values) {
        for (float v : values)
            real(v);
        return *this;
    }
    EnsightBytes& words(const std::vector<std::uint32_t>& values) {
        for (std::uint32_t v : values)
            word(v);
        return *this;
    }
    EnsightBytes& text(std::string value) {
        value.resize(80, '\0');
        bytes += value;
        return *this;
    }
    EnsightBytes& header() {
        return text("C Binary")
            .text("geometry")
            .text("test")
            .text("node id off")
            .text("element id off");
    }
    // One part: coordinates and one element block of count elements.
    EnsightBytes& part(std::uint32_t number, const std::string& name, const std::vector<float>& x,
                       const std::vector<float>& y, const std::string& type, std::uint32_t count,
                       const std::vector<std::uint32_t>& nodes) {
        text("part")
            .word(number)
            .text(name)
            .text("coordinates")
            .word(static_cast<std::uint32_t>(x.size()));
        reals(x).reals(y).reals(std::vector<float>(x.size(), 0.0f));
        return text(type).word(count).words(nodes);
    }

    std::string bytes;

private:
    bool big_;
};

std::string fileName(const ScratchFile& file) {
    const std::wstring path = file.path();
    return platform::toUtf8(path.substr(path.rfind(L'/') + 1));
}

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

INSTANTIATE_TEST_SUITE_P(BigAndLittle, EnsightByteOrder, testing::Bool());

TEST(CEnsightModelCreator, ReadsEntriesAsTheirKeywordsSayAndReportsTheRest) {
    ScratchFile geometry(twoParts(true), L"g.geo");
    EnsightBytes one(true);
    one.text("t").text("part").word(7).text("coordinates").reals({1, 2, 3, 4, 5, 6, 7});
    ScratchFile values(one.bytes, L"t.scl");
    const std::string long256(256, 'x');
    const Opened opened = openCase(
        "FORMAT\ntype: ensight gold\n\nGEOMETRY\nmodel:  " + fileName(geometry) +
        " \n\nVARIABLE\ncomplex scalar per node: " + fileName(values) + "\nscalar per node: T   " +
        fileName(values) + "\nvector per element: v v.vec\nTIME\ntime set: 1\n" + long256 +
        ": never read\nscalar per node: U " + fileName(values) + "\n");
    ASSERT_NE(opened.model, nullptr);
    // A file name alone names the set; a name followed by three blanks names no file.
    ASSERT_EQ(opened.model->getValueSetCollection()->count(), 1u);
    const std::string name = fileName(values);
    EXPECT_EQ(opened.model->getValueSetCollection()->get(0)->name,
              std::wstring(name.begin(), name.end()));
    // The time keyword keeps its heading; a line too long for a read ends the entries.
    EXPECT_EQ(opened.messages, "Unknown keyword \"TIME\ntime set\"\n");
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

struct Geometry {
    std::unique_ptr<CModel> model;
    std::string messages;
};

Geometry readGeometry(const std::string& bytes) {
    CEnsightModelCreator creator(L"g.case");
    creator.model = std::make_unique<CModel>(L"g");
    ConsoleCapture console;
    CBinaryFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    creator.readGeometry(reader, L"g.geo");
    return {std::move(creator.model), console.text()};
}

// Polygon blocks are read by their own lengths, so the part after them is read in step.
TEST(CEnsightModelCreator, ReadsPolygonAndPolyhedronBlocksByTheirLengths) {
    EnsightBytes b(false);
    b.header()
        .part(1, "sided", {0, 1, 1, 0, 2}, {0, 0, 1, 1, 0}, "nsided", 2,
              {4, 3, 1, 2, 3, 4, 2, 5, 3})
        .part(2, "faced", {0, 1, 0, 0}, {0, 0, 1, 0}, "nfaced", 1,
              {4, 3, 3, 3, 3, 1, 2, 3, 1, 2, 4, 2, 3, 4, 3, 1, 4})
        .part(3, "bar", {0, 1}, {0, 0}, "g_bar2", 1, {2, 1});
    const Geometry read = readGeometry(b.bytes);
    ASSERT_EQ(read.model->componentGroup->childCount(), 3u) << read.messages;
    EXPECT_EQ(nodesOf(*read.model, 1), (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(nodesOf(*read.model, 2), (std::vector<unsigned>{2, 5, 3}));
    EXPECT_EQ(nodesOf(*read.model, 3), (std::vector<unsigned>{6, 7, 8, 9}));
    EXPECT_EQ(nodesOf(*read.model, 4), (std::vector<unsigned>{11, 10}));
}

// A part the file holds only in part, an unknown element word, or counts beyond the file:
// the reading stops with a message and keeps the parts before.
TEST(CEnsightModelCreator, KeepsTheWholePartsOfABrokenGeometry) {
    const std::string first =
        EnsightBytes(true).header().part(1, "first", {0, 1}, {0, 0}, "bar2", 1, {1, 2}).bytes;
    const std::string second =
        EnsightBytes(true).part(2, "second", {0, 1}, {0, 0}, "bar2", 1, {1, 2}).bytes;
    const struct {
        const char* why;
        std::string tail;
        const char* message;
    } cases[] = {
        {"cut short", second.substr(0, second.size() - 2),
         "Error : the file \"g.geo\" ends inside a part.\n"},
        {"quadratic",
         EnsightBytes(true).part(2, "q", {0, 1}, {0, 0}, "bar3", 1, {1, 2}).bytes + second,
         "Unknown element type \"bar3\"\n"},
        {"huge counts",
         EnsightBytes(true).part(2, "h", {0}, {0}, "tria3", 0x40000000u, {1, 2, 3}).bytes,
         "Error : the file \"g.geo\" ends inside a part.\n"},
    };
    for (const auto& c : cases) {
        const Geometry read = readGeometry(first + c.tail);
        EXPECT_EQ(read.model->componentGroup->childCount(), 1u) << c.why;
        EXPECT_EQ(read.model->getNodeSet()->end(), 3u) << c.why;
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

// A variable block for a part the geometry does not hold, or one the file holds only in
// part, ends the variable with a message; the blocks before it stay.
TEST(CEnsightModelCreator, StopsAVariableThatDoesNotFitTheGeometry) {
    const std::string geometry = twoParts(true);
    for (const std::uint32_t secondPart : {9u, 8u}) {
        CEnsightModelCreator creator(L"g.case");
        creator.model = std::make_unique<CModel>(L"g");
        CBinaryFileReader reader;
        reader.openMemory(geometry.data(), geometry.size());
        creator.readGeometry(reader, L"g.geo");
        EnsightBytes values(true);
        values.text("v").text("part").word(7).text("coordinates").reals({1, 2, 3, 4});
        values.text("part").word(secondPart).text("coordinates").reals({5, 6});
        CBinaryFileReader variable;
        variable.openMemory(values.bytes.data(), values.bytes.size());
        ConsoleCapture console;
        creator.readVariable(CValueSet::perNode, L"v", variable, L"v.scl");
        EXPECT_EQ(valuesOf(*creator.model, L"v"), (std::vector<double>{1, 2, 3, 4, 0, 0, 0}));
        EXPECT_EQ(console.text(), "Error : the file \"v.scl\" does not fit the geometry.\n");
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
