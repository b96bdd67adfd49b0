/*
 * Tests the shared behaviour of model creators and writers through small subclasses. A stub
 * creator counts its create calls and makes a model only when told to. A listing writer records
 * component names in the order the branch-group walk reaches them. A line-reading creator records
 * line numbers and the ids each read starts from. The tests check that createModel hands a null
 * model straight back, that open reports whether a model was made while still taking the new file
 * name, the order of the writer's walk, that every read restarts ids and line numbers, and the
 * exact texts of two exceptions.
 */
#include "formats/mesh/CFileModelCreator.h"
#include "formats/mesh/CMeshLineCreator.h"
#include "formats/mesh/CModelFileWriter.h"
#include "formats/mesh/ReadFailureException.h"
#include "foundation/NotImplementedException.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/Own.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A creator that makes what it is told, counting its calls.
class StubCreator : public CFileModelCreator {
public:
    using CFileModelCreator::CFileModelCreator;
    // Each call is counted so the test can check that createModel calls create exactly once. The
    // model carries the current fileName when succeed is set, and nullptr comes back otherwise, so
    // one object can drive both the failing and the succeeding paths.
    std::unique_ptr<CModel> create() override {
        ++calls;
        return succeed ? std::make_unique<CModel>(fileName, L"stub") : nullptr;
    }
    // Reports failure and never touches the list, so the test can check that a failed append
    // leaves the caller's vector empty.
    bool appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) override {
        return false;
    }
    bool succeed = false;
    int calls = 0;
};

// Records the components it reaches through the shared branch-group walk.
class ListingWriter : public CModelFileWriter {
public:
    // Appends in visit order, so names is a record of the order the walk takes.
    void visitComponent(CComponentEntity& component) override { names.push_back(component.name); }
    void visitVisualVector(CEntityGroup&) override {}
    // Recursing through visitChildren is what reaches components inside nested groups. Without it,
    // "b" under the nested branch would be missing from names.
    void visitBranchGroup(CBranchGroup& group) override { visitChildren(group, *this); }
    void visitContour(CEntityGroup&) override {}
    // Stores the target in the inherited model field before the walk. The path is ignored and the
    // result is always true.
    bool write(CModel* target, const std::wstring&) override {
        model = target;
        model->accept(*this);
        return true;
    }
    std::wstring getFormatName() const override { return L"List"; }
    std::vector<std::wstring> names;
};

} // namespace

// open with a failing creator returns false but still stores the new name. With succeed set, open
// returns true. setFileName given its own current name leaves it unchanged.
TEST(CFileModelCreator, CreateModelPassesNullThroughAndOpenKeepsNoModel) {
    StubCreator creator(L"a.stub");
    EXPECT_EQ(creator.createModel(), nullptr);
    EXPECT_EQ(creator.calls, 1);
    EXPECT_FALSE(creator.open(L"b.stub"));
    EXPECT_EQ(creator.fileName, L"b.stub");
    creator.succeed = true;
    EXPECT_TRUE(creator.open(L"c.stub")) << "the model is deleted again (the leak check sees it)";
    creator.setFileName(creator.fileName);
    EXPECT_EQ(creator.fileName, L"c.stub");

    CModel model(L"m");
    std::vector<CComponentEntity*> added;
    EXPECT_FALSE(creator.appendTo(L"d.stub", &model, &added));
    EXPECT_TRUE(added.empty());
}

// A fresh writer has no model, zero node and element counts and no output file. A file is then
// opened into output.file just before the writer's scope ends, so closing it is left to the
// writer.
TEST(CModelFileWriter, StartsEmptyWalksComponentsAndClosesItsFileOnce) {
    CModel model(L"m");
    model.componentGroup->addChild(std::make_unique<CComponentEntity>(1, L"a"));
    auto* nested = new CBranchGroup(L"nested");
    nested->addChild(std::make_unique<CComponentEntity>(2, L"b"));
    model.componentGroup->addChild(own(nested));
    model.contourGroup->addChild(std::make_unique<CComponentEntity>(3, L"level"));

    // Empty contents; write ignores the path, and the later fopen opens it for writing.
    ScratchFile file("");
    {
        ListingWriter writer;
        EXPECT_EQ(writer.model, nullptr);
        EXPECT_EQ(writer.getNodeCount(), 0u);
        EXPECT_EQ(writer.getElementCount(), 0u);
        EXPECT_EQ(writer.output.file, nullptr);
        EXPECT_TRUE(writer.write(&model, file.path()));
        // "b" sits inside a nested branch of componentGroup and "level" is in contourGroup. The
        // order a, b, level shows that nested branches are walked in place and that componentGroup
        // comes before contourGroup.
        EXPECT_EQ(writer.names, (std::vector<std::wstring>{L"a", L"b", L"level"}));
        writer.output.file = std::fopen(file.utf8Path().c_str(), "wb");
        ASSERT_NE(writer.output.file, nullptr);
    }
    ListingWriter closed;
}

// Catching as MessageException shows that NotImplementedException derives from it. The expected
// text is compared character for character. ReadFailureException keeps its message exactly as
// given, quotes included.
TEST(Exceptions, TextsAreTheProgramsOwn) {
    try {
        throw NotImplementedException();
    } catch (const MessageException& e) {
        EXPECT_EQ(e.message, L"Not Inplemented.");
    }
    const ReadFailureException failure(L"Line : 3 \"x\"");
    EXPECT_EQ(failure.message, L"Line : 3 \"x\"");
}

namespace {

// A line reader that notes each line's number and the ids it starts from.
class NumberingCreator : public CMeshLineCreator {
public:
    using CMeshLineCreator::CMeshLineCreator;
    // One lineNumber() per line that nextLine delivered, in reading order.
    std::vector<std::size_t> numbers;
    // The element id followed by the node id, as they stood when startRead ran.
    std::vector<unsigned> startIds;

protected:
    // startRead runs before readLines, so this captures the ids that the base set up for the
    // current read.
    void startRead() override { startIds = {nextElementId, nextNodeId}; }
    void readLines() override {
        std::string line;
        while (nextLine(line))
            numbers.push_back(lineNumber());
        // Both ids are moved to 9 after reading, so the second pass only sees {1, 1} if every read
        // resets them.
        nextElementId = nextNodeId = 9;
    }
};

} // namespace

// "a\r\n\nc" holds a CR LF line, an empty LF line and a last line with no line end, numbered 1, 2
// and 3. Reading twice proves that line numbers and ids restart on each createModel rather than
// carrying over.
TEST(CMeshLineCreator, EveryReadStartsTheIdsAndTheLineNumbersAfresh) {
    ScratchFile file("a\r\n\nc");
    NumberingCreator creator(file.path());
    for (int read = 0; read < 2; ++read) {
        // Cleared because readLines only appends.
        creator.numbers.clear();
        EXPECT_NE(creator.createModel(), nullptr);
        EXPECT_EQ(creator.numbers, (std::vector<std::size_t>{1, 2, 3}));
        EXPECT_EQ(creator.startIds, (std::vector<unsigned>{1, 1}));
    }
}
