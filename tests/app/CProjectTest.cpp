/*
 * Exercises CProject loading, importing and saving. A RecordingSink captures the message pane's
 * text, and ScratchFile provides temporary inputs, mostly plates from plateNastran. The tests
 * check the exact report text and its order, that failed loads clear both model and document, and
 * that imports append a group and rescan the bounds. They also check that a failed import takes
 * back every change FailingImporter makes, and that saves pick their writer from the format table
 * by lower-cased extension. CountingWriter fixes the counts a save reports, and the last test
 * checks what CStatusVisitor counts.
 */
#include "app/CProject.h"
#include "FailingImporter.h"
#include "PlateFile.h"
#include "app/CModelOperator.h"
#include "factory/FormatTable.h"
#include "formats/mesh/CModelFileWriter.h"
#include "foundation/MessageException.h"
#include "foundation/NotImplementedException.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "model/visitors/CStatusVisitor.h"
#include "support/ConsoleCapture.h"
#include "support/Own.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"

#include <cwchar>
#include <cwctype>
#include <gtest/gtest.h>

namespace {

// sink is declared before project, so it is constructed before its address is handed to project.
struct ProjectFixture : ::testing::Test {
    ConsoleCapture console;
    RecordingSink sink;
    CProject project{&sink};
};

// A writer that reports what it was told to.
class CountingWriter : public CModelFileWriter {
public:
    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup&) override {}
    void visitContour(CEntityGroup&) override {}
    // write only sets the counts the save report prints and returns succeed, so a test can make a
    // save fail without writing anything.
    bool write(CModel*, const std::wstring&) override {
        nodeCount = 12;
        elementCount = 1;
        return succeed;
    }
    std::wstring getFormatName() const override { return L"Count"; }
    bool succeed = true;
};

} // namespace

TEST_F(ProjectFixture, LoadReportsProgressTotalsAndExtentsInThisOrder) {
    // A 2 x 1 plate from x0 = -1 and y0 = 0.5 has 3 x 2 = 6 nodes and 2 quads, and spans x -1 to
    // 1, y 0.5 to 1.5 and z 0, which is the report expected below.
    ScratchFile file(plateNastran(2, 1, -1.0, 0.5), L"plate.nas");
    CModel* model = project.load(file.path());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(project.model.get(), model);
    EXPECT_NE(project.document, nullptr);
    // The report ends after the z line with no newline, which is why the next load's text runs on
    // from it.
    EXPECT_EQ(sink.pane, L"Loading \"" + file.path() +
                             L"\" ... Done.\n6 Nodes, 2 Elements were loaded.\n\n"
                             L"\nx width: 2.000 (-1.000, 1.000)"
                             L"\ny width: 1.000 (0.500, 1.500)"
                             L"\nz width: 0.000 (0.000, 0.000)");
    // The next load continues the last extent line, as the pane shows it.
    sink.pane.clear();
    project.load(file.path());
    EXPECT_EQ(sink.pane.substr(0, 9), L"Loading \"");
}

// Such elements stay in the model, but no view can draw them: the report says how many.
TEST_F(ProjectFixture, LoadReportCountsElementsThatReferToMissingNodes) {
    // The extra triangle names node 999 and the rod names node 998; neither exists among the
    // plate's 6 nodes. That gives 4 elements, 2 of which refer to missing nodes.
    ScratchFile file(plateNastran(2, 1, -1.0, 0.5) +
                         "CTRIA3         7       1       1       2     999\n"
                         "CROD           8       1     998       1\n",
                     L"plate.nas");
    ASSERT_NE(project.load(file.path()), nullptr);
    EXPECT_NE(sink.pane.find(L"4 Elements were loaded.\n"
                             L"Warnning : 2 elements refer to missing nodes\n\n"),
              std::wstring::npos)
        << std::string(sink.pane.begin(), sink.pane.end());
    sink.pane.clear();
    // A plate with all of its nodes present must produce no warning line.
    ScratchFile whole(plateNastran(2, 1), L"whole.nas");
    ASSERT_NE(project.load(whole.path()), nullptr);
    EXPECT_EQ(sink.pane.find(L"Warnning"), std::wstring::npos);
}

TEST_F(ProjectFixture, FailedLoadsLeaveNoModelAndNoDone) {
    // A first successful load makes sure that each failing case below also discards a model that
    // was already open.
    ScratchFile file(plateNastran(1, 1), L"plate.nas");
    ASSERT_NE(project.load(file.path()), nullptr);
    struct Case {
        std::wstring path;
        bool throws;
    };
    // A .marc name and a missing file answer null, while .xyzw and the upper-case .NAS throw. In
    // every case the pane stops after "... " with no Done.
    for (const Case& c : {Case{L"model.marc", false}, Case{L"model.xyzw", true},
                          Case{L"model.NAS", true}, Case{L"/no/such/file.nas", false}}) {
        sink.pane.clear();
        if (c.throws) {
            EXPECT_THROW(project.load(c.path), MessageException) << c.path;
        } else {
            EXPECT_EQ(project.load(c.path), nullptr) << c.path;
        }
        EXPECT_EQ(project.model, nullptr) << c.path;
        EXPECT_EQ(project.document, nullptr) << c.path;
        EXPECT_EQ(sink.pane, L"Loading \"" + c.path + L"\" ... ") << c.path;
    }
}

TEST_F(ProjectFixture, UnknownExtensionSaysUnknownModelType) {
    try {
        project.load(L"model.xyzw");
        FAIL() << "no exception";
    } catch (const MessageException& e) {
        EXPECT_EQ(e.message, L"Unknown model type");
    }
}

TEST_F(ProjectFixture, NewScalesAreBandedOnlyWhenEveryOldScaleWas) {
    // Every load gets one scale, "v", from the file's one value set.
    ScratchFile file("FIELDVIEW 2 5\nVARIABLE NAMES 1\nv\nNODES 2\n1 2 3\n4 5 6\n"
                     "BOUNDARY FACES 1\n1 2 1 2\nVARIABLES\n           7           8\n",
                     L"flow.fvw");
    const auto separate = [&] { return project.model->findRuler(L"v")->separate; };
    project.load(file.path());
    EXPECT_FALSE(separate()) << "no model open before";
    // The only old scale is now banded, so the next load's v is banded.
    project.model->findRuler(L"v")->separate = true;
    project.load(file.path());
    EXPECT_TRUE(separate());
    // An added scale w that is not banded makes the old scales mixed, so v is not banded.
    project.model->rulers[L"w"] = std::make_unique<CRuler>(L"w", L"", 2);
    project.load(file.path());
    EXPECT_FALSE(separate()) << "one old scale was not banded";
    // An old model with no scales at all gives false, not a banded scale by default.
    project.model->rulers.clear();
    project.load(file.path());
    EXPECT_FALSE(separate()) << "the old model had no scale";
}

TEST_F(ProjectFixture, ImportAppendsTheFileAsAGroupAndRescansTheBounds) {
    ScratchFile first(plateNastran(1, 1), L"first.nas");
    ScratchFile second(plateNastran(1, 1, 5.0, 0.0), L"second.nas");
    // With no model loaded, an import has nothing to append to and answers false.
    EXPECT_FALSE(project.addFile(second.path())) << "no model yet";
    ASSERT_NE(project.load(first.path()), nullptr);
    const unsigned before = project.model->root->childCount();
    sink.pane.clear();
    ASSERT_TRUE(project.addFile(second.path()));
    EXPECT_EQ(project.model->root->childCount(), before + 1);
    EXPECT_EQ(project.model->path, second.path());
    // The second plate spans x 5 to 6, so the rescanned bounds grow from xmax 1 to 6.
    EXPECT_DOUBLE_EQ(project.model->getBounds().xmax, 6.0);
    EXPECT_EQ(sink.pane, L"") << "an import reports nothing";
    // An extension nothing appends still counts as done.
    EXPECT_TRUE(project.addFile(L"other.stl"));
    EXPECT_TRUE(project.addedComponents.empty());
    EXPECT_EQ(project.model->path, second.path());
}

// A reader that cannot read its file says so in the message pane and answers false; the CSV
// reader marks the model as carrying results before it reads, and a mesh must not stay so.
TEST_F(ProjectFixture, AnImportWhoseReaderFailsAnswersFalseAndLeavesTheModelAsItWas) {
    ScratchFile first(plateNastran(1, 1), L"first.nas");
    ASSERT_NE(project.load(first.path()), nullptr);
    const unsigned children = project.model->root->childCount();
    // Both paths point into a directory that does not exist, so each reader fails. The model must
    // keep its children, path and results mark unchanged.
    for (const wchar_t* missing : {L"/nonexistent/grid.csv", L"/nonexistent/map.zyg"}) {
        EXPECT_FALSE(project.addFile(missing)) << missing;
        EXPECT_FALSE(project.model->hasResults) << missing;
        EXPECT_EQ(project.model->root->childCount(), children) << missing;
        EXPECT_EQ(project.model->path, first.path()) << missing;
        EXPECT_TRUE(project.addedComponents.empty()) << missing;
    }
}

TEST_F(ProjectFixture, AFailedImportPassesTheErrorOnAndTakesBackWhatItAdded) {
    ScratchFile first(plateNastran(1, 1), L"first.nas");
    ASSERT_NE(project.load(first.path()), nullptr);
    // Every count is recorded before the import so that each part FailingImporter touches can be
    // checked for full rollback.
    const CModel& model = *project.model;
    const unsigned children = model.root->childCount();
    const unsigned components = model.componentGroup->childCount();
    const size_t rulers = model.rulers.size();
    const unsigned valueSets = model.getValueSetCollection()->count();
    const unsigned nodes = model.getNodeSet()->entryCount();
    const unsigned elements = model.getElementSet()->entryCount();
    ASSERT_FALSE(model.hasResults);
    FailingImporter importer;
    // addFileWith passes the importer's MessageException on to its caller only after undoing the
    // importer's changes.
    EXPECT_THROW(project.addFileWith(importer, L"half.nas"), MessageException);
    EXPECT_EQ(model.root->childCount(), children);
    EXPECT_EQ(model.componentGroup->childCount(), components);
    EXPECT_EQ(model.rulers.size(), rulers);
    EXPECT_EQ(model.getValueSetCollection()->count(), valueSets);
    EXPECT_EQ(model.findValueSet(L"half"), nullptr);
    EXPECT_EQ(model.getNodeSet()->entryCount(), nodes) << "a save would write the half-read nodes";
    EXPECT_EQ(model.getElementSet()->entryCount(), elements);
    EXPECT_NE(model.getNodeSet()->find(4), nullptr) << "the model's own nodes stay";
    EXPECT_NE(model.getElementSet()->find(1), nullptr);
    EXPECT_FALSE(model.hasResults) << "a mesh does not become a result model";
    EXPECT_EQ(model.path, first.path());
    EXPECT_TRUE(project.addedComponents.empty());
}

TEST_F(ProjectFixture, SaveReportsTheWriterCountsAndNoDoneWhenItFails) {
    CountingWriter writer;
    // With no model loaded, writeWith does nothing at all, not even the Writting line.
    project.writeWith(writer, L"out.cnt");
    EXPECT_EQ(sink.pane, L"") << "no model, nothing written";
    project.newModel();
    EXPECT_EQ(project.model->name, L"New Model");
    project.writeWith(writer, L"out.cnt");
    // The report uses the counts the writer set, 12 and 1, not the model's own counts.
    EXPECT_EQ(sink.pane,
              L"Writting Count file \"out.cnt\" ... Done.\n12 Nodes, 1 Elements were written.\n\n");
    sink.pane.clear();
    writer.succeed = false;
    // A writer that answers false makes the save throw, and the pane keeps only its opening text.
    EXPECT_THROW(project.writeWith(writer, L"out.cnt"), MessageException);
    EXPECT_EQ(sink.pane, L"Writting Count file \"out.cnt\" ... ");
    sink.pane.clear();
    // Neither .mrc nor a name without an extension has a writer, so nothing is written and nothing
    // is reported.
    project.write(L"out.mrc");
    project.write(L"out");
    EXPECT_EQ(sink.pane, L"") << "no writer for these";
}

TEST_F(ProjectFixture, SaveChoosesTheWriterByTheLowerCasedExtension) {
    ScratchFile source(plateNastran(2, 1, 0.0, 0.0), L"plate.nas");
    ASSERT_NE(project.load(source.path()), nullptr);
    const struct {
        const wchar_t* extension;
        const wchar_t* formatName;
    } cases[] = {{L"stl", L"STL"},
                 {L"FVW", L"FieldView"},
                 {L"nas", L"Nastran"},
                 {L"obj", L"WavefrontOBJ"},
                 {L"mps", L"Mps"}};
    for (const auto& c : cases) {
        // Each target already exists with content, so the save must overwrite a file that is
        // already there.
        ScratchFile target("old", std::wstring(L"saved.") + c.extension);
        sink.pane.clear();
        project.write(target.path());
        // "Writting " is 9 characters, so this prefix is that word plus the format name. The
        // upper-case FVW case proves the extension is lower-cased before lookup.
        EXPECT_EQ(sink.pane.substr(0, 9 + std::wcslen(c.formatName)),
                  std::wstring(L"Writting ") + c.formatName)
            << c.extension;
        EXPECT_NE(sink.pane.find(L"... Done."), std::wstring::npos) << c.extension;
    }
}

// The save reads the format table: a row's writer saves under the row's own extension in any
// letter case, its other extensions write nothing, and a row without a writer writes nothing.
TEST_F(ProjectFixture, SaveFollowsEveryRowOfTheFormatTable) {
    ScratchFile source(plateNastran(1, 1), L"plate.nas");
    ASSERT_NE(project.load(source.path()), nullptr);
    // The Zygo writer refuses a model without the pixel size of a surface map.
    project.model->mapResolution = 0.001;
    for (const FormatRow& row : formatTable()) {
        // The row's first extension is its own. It is upper-cased below to show that any letter
        // case reaches the same writer.
        const std::wstring own = row.extensions.front();
        std::wstring upper = own;
        for (wchar_t& c : upper)
            c = static_cast<wchar_t>(std::towupper(c));
        ScratchFile target("old", L"saved." + upper);
        sink.pane.clear();
        if (row.makeWriter == nullptr) {
            project.write(target.path());
            EXPECT_EQ(sink.pane, L"") << own;
            continue;
        }
        std::wstring name;
        // The writer is built first only to learn its name. A row whose factory throws
        // NotImplementedException must make the save throw the same.
        try {
            name = row.makeWriter(*project.model)->getFormatName();
        } catch (const NotImplementedException&) {
            EXPECT_THROW(project.write(target.path()), NotImplementedException) << own;
            continue;
        }
        project.write(target.path());
        EXPECT_EQ(sink.pane.substr(0, 9 + name.size()), L"Writting " + name) << own;
        // The row's other extensions point into a directory that does not exist. An empty pane
        // shows that no save was even started for them.
        for (std::size_t i = 1; i < row.extensions.size(); ++i) {
            sink.pane.clear();
            project.write(L"/nonexistent/saved." + row.extensions[i]);
            EXPECT_EQ(sink.pane, L"") << row.extensions[i];
        }
    }
}

// Checks what CStatusVisitor counts after visiting root. Nodes come from root's node set, where
// ids 3, 4 and 9 count as 3 and not as the range 3 to 9. Elements come from the sub branch group.
// The component's own node set is not counted, and the component appears in items with its id and
// element count.
TEST(CStatusVisitor, CountsTheSetsOfBranchGroupsOnlyAndListsComponents) {
    CModel model(L"m");
    auto* nodes = new CNodeSet;
    for (unsigned id : {3U, 4U, 9U})
        nodes->add(id, CNode(id, 0, 0, 0));
    model.root->setNodeSet(own(nodes));
    auto* sub = new CBranchGroup(L"sub");
    auto* subElements = new CBasicElementSet;
    subElements->addQuad(7, CQuad(7, 3, 4, 9, 3));
    sub->setElementSet(own(subElements));
    model.root->addChild(own(sub));
    auto* part = new CComponentEntity(5, L"part");
    part->elementIds->push_back(7);
    auto* partNodes = new CNodeSet;
    partNodes->add(1, CNode(1, 0, 0, 0));
    part->setNodeSet(own(partNodes));
    model.componentGroup->addChild(own(part));
    CStatusVisitor visitor;
    model.root->accept(visitor);
    EXPECT_EQ(visitor.nodeCount, 3U) << "registered nodes, not the id range; no component set";
    EXPECT_EQ(visitor.elementCount, 1U);
    ASSERT_EQ(visitor.items.size(), 1U);
    EXPECT_EQ(visitor.items[0].name, L"part");
    EXPECT_EQ(visitor.items[0].elementCount, 1U);
    EXPECT_EQ(visitor.items[0].id, 5);
}
