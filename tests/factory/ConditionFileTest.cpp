/*
 * Reads .cond condition files through CModelFactory. The parameter runs each test twice, once with
 * LF line ends and once with CRLF. The fixture's open writes the text to a scratch file it keeps
 * alive, then creates the model; SinkSwap gathers emitted messages into its sink's pane and errors
 * strings for exact comparison. The tests check the mesh, parts and conditions of a fixture
 * thermal file, the lines each kind of failed read leaves, and a read whose mesh follows the
 * materials.
 */
#include "factory/CModelFactory.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/LineEnds.h"
#include "support/MeshTestSupport.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

namespace {

std::string thermalFile() {
    return mesh_test::fixture("thermal.cond", "conditions");
}

std::vector<std::wstring> componentNames(const CModel& model) {
    std::vector<std::wstring> names;
    for (CEntityNode* child : model.componentGroup->getChildren()) {
        // Pairs each child's id with its name, as in "1: left".
        names.push_back(std::to_wstring(child->id) + L": " + child->name);
    }
    return names;
}

CComponentEntity* component(const CModel& model, unsigned i) {
    // Null when the child at i is not a component entity.
    return dynamic_cast<CComponentEntity*>(model.componentGroup->childAt(i));
}

class ConditionFile : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<CModel> open(const std::string& text, const std::wstring& name = L"t.cond") {
        // The fixture holds the ScratchFile, so the file outlives create and file->path() can be
        // compared with the model's path.
        file = std::make_unique<ScratchFile>(GetParam() ? withCrLf(text) : text, name);
        return factory.create(file->path());
    }

    CModelFactory factory;
    SinkSwap messages;
    std::unique_ptr<ScratchFile> file;
};

TEST_P(ConditionFile, ThermalFileGivesItsMeshPartsAndConditions) {
    const std::unique_ptr<CModel> model = open(thermalFile(), L"plate.old.cond");
    ASSERT_NE(model, nullptr) << std::string(messages.sink.pane.begin(), messages.sink.pane.end());
    const std::wstring title = L"-plate.old"; // the scratch file's name ends so
    ASSERT_GT(model->name.size(), title.size());
    EXPECT_EQ(model->name.substr(model->name.size() - title.size()), title);
    EXPECT_EQ(model->path, file->path());
    EXPECT_FALSE(model->hasResults);
    // A good read writes only the mesh line to the pane, after two blank lines.
    EXPECT_EQ(messages.sink.pane, L"\n\nMesh : plate\n");
    // FIELD takes id 0, then come the parts in file order; edge, at 3, is a node part over nodes 1
    // and 4.
    EXPECT_EQ(componentNames(*model),
              (std::vector<std::wstring>{L"0: FIELD", L"1: left", L"2: right", L"3: edge"}));
    EXPECT_EQ(*component(*model, 0)->elementIds, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(component(*model, 1)->getColor(), 0xffu);
    EXPECT_EQ(component(*model, 3)->kind, CComponentEntity::nodePart);
    EXPECT_EQ(*component(*model, 3)->nodeIds, (std::vector<unsigned>{1, 4}));
    CElementSet* elements = model->getElementSet();
    EXPECT_EQ(elements->find(1)->partId, 1);
    EXPECT_EQ(elements->find(2)->partId, 2);
    EXPECT_EQ(elements->find(3)->partId, 0);
    EXPECT_EQ(model->getNodeSet()->find(6)->x, 2.0);
    CCondition& c = model->condition;
    EXPECT_EQ(c.solverSetting.solverType, 1);
    EXPECT_EQ(c.solverSetting.maxSubIteration, 5u);
    EXPECT_EQ(c.thermalNodeConditions.find(2)->id, 4u);
    EXPECT_EQ(c.thermalElementConditions.find(1)->value2, 293.0);
    EXPECT_EQ(c.materials.find(1)->values[0], 7800.0);
}

// Each road that ends without a model, with the lines it prints.
TEST_P(ConditionFile, FailedReadsLeaveNoModel) {
    std::string thermal = thermalFile();
    // Each helper works on a fresh copy of the fixture. without removes the first occurrence of a
    // string. withoutSection removes from the opening tag through the closing tag and its newline.
    // replaced substitutes the first occurrence.
    const auto without = [&](const std::string& what) {
        std::string text = thermal;
        const std::size_t at = text.find(what);
        return text.erase(at, what.size());
    };
    const auto withoutSection = [&](const std::string& tag) {
        std::string text = thermal;
        const std::size_t begin = text.find("<" + tag + ">");
        const std::string end = "</" + tag + ">\n";
        return text.erase(begin, text.find(end) + end.size() - begin);
    };
    const auto replaced = [&](const std::string& what, const std::string& by) {
        std::string text = thermal;
        return text.replace(text.find(what), what.size(), by);
    };
    const struct {
        std::string text;
        const wchar_t* pane;
    } cases[] = {
        {replaced("solver_type = thermal", "solver_type = Thermal"),
         L"\nError : Unknown solver type.\nError : failure to read <solver>"},
        {replaced("<solver>", "<solvers>"), L"\nError : failure to read <solver>"},
        {replaced("solver_type = thermal", "type = thermal"),
         L"\nError : Cannot read solver type.\nError : failure to read <solver>"},
        // A section that is missing leaves the file at its end: the next one fails too.
        {withoutSection("thermal_node_bc"), L"\n\nMesh : plate\n\nError : failure to read "
                                            L"<thermal_node_bc>\nError : failure to read "
                                            L"<thermal_elem_bc>"},
        // Its end tag met first leaves the file after it: the next one is found.
        {without("<thermal_node_bc>"),
         L"\n\nMesh : plate\n\nError : failure to read <thermal_node_bc>"},
        {without("<material>"), L"\n\nMesh : plate\n\nError : failure to read <material>"},
        {replaced("size = 2\n", "size = 3\n"),
         L"\n\nMesh : plate\n\nError : The item number of part\"edge\" was not Matched."},
        // The tube-network sequencer reads its own <solver> keys.
        {replaced("solver_type = thermal", "solver_type = webtube"),
         L"\nError : Cannot read sub convergence.\nError : failure to read <solver>"},
    };
    for (const auto& c : cases) {
        // Cleared so that each case compares only its own lines.
        messages.sink.pane.clear();
        EXPECT_EQ(open(c.text), nullptr) << c.text;
        EXPECT_EQ(messages.sink.pane, c.pane);
    }
}

TEST_P(ConditionFile, MeshBeforeTheMaterialsIsNotRead) {
    std::string text = thermalFile();
    const std::size_t material = text.find("<material>");
    // 12 is the length of "</material>\n", so the section is cut through its closing tag and
    // newline.
    const std::string materialSection =
        text.substr(material, text.find("</material>\n") + 12 - material);
    text.erase(material, materialSection.size());
    // Moving the materials to the end puts the mesh before them; the model then has no nodes and
    // only the FIELD component.
    text += materialSection;
    const std::unique_ptr<CModel> model = open(text);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNodeSet()->end(), 0u);
    EXPECT_EQ(componentNames(*model), std::vector<std::wstring>{L"0: FIELD"});
}

TEST_P(ConditionFile, MissingFileIsReportedAsAnError) {
    EXPECT_EQ(factory.create(L"/nonexistent/plate.cond"), nullptr);
    // A missing file is reported on the errors string, not the pane.
    EXPECT_EQ(messages.sink.errors, L"Cannot open file. \"/nonexistent/plate.cond\"");
}

// Names the two instances LF and CRLF after their line ends.
INSTANTIATE_TEST_SUITE_P(LineEnds, ConditionFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

} // namespace
