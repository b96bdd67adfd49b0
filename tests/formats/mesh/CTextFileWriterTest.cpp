/*
 * Checks that model files are written to a temporary file beside the target and replace it only on
 * success. CTextFileWriter opens the temporary file, turns each LF into CR LF as it puts text, and
 * commit replaces the target. CModelFileWriter::writeFile wraps a body so that a false return, a
 * throw or a full disk leaves the old file and no temporary one. ScriptedWriter supplies such a
 * body, FileSizeLimit makes the disk fill up, and leftovers counts what a write left behind.
 */
#include "formats/mesh/CTextFileWriter.h"
#include "formats/mesh/CModelFileWriter.h"
#include "model/tree/CBranchGroup.h"
#include "support/MeshTestSupport.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>

using mesh_test::readBytes;

namespace {

// Files in the target's folder whose names start with the target's: the temporary files a
// write left behind.
int leftovers(const std::string& target) {
    const std::filesystem::path path(target);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a starts-with test; the dot after the target's name keeps the
        // target itself from counting.
        if (name.rfind(path.filename().string() + ".", 0) == 0) {
            ++count;
        }
    }
    return count;
}

// A write that puts out the given text, then fails in the way it is told.
class ScriptedWriter : public CModelFileWriter {
public:
    enum class Ending { succeed, returnFalse, raise };

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup&) override {}
    void visitContour(CEntityGroup&) override {}
    bool write(CModel*, const std::wstring& path) override {
        // The lambda is the body writeFile runs: its result decides whether the file is committed,
        // and the test below expects a throw from it to end as false.
        return writeFile(path, [this] {
            output.put(text);
            if (ending == Ending::raise) {
                throw std::runtime_error("lost");
            }
            return ending == Ending::succeed;
        });
    }
    std::wstring getFormatName() const override { return L"Scripted"; }

    std::string text;
    Ending ending = Ending::succeed;
};

// Writes beyond this many bytes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ is ignored so that writing past the limit makes the write fail instead of ending
        // the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

TEST(CTextFileWriter, WritesLinesWithCrLfAndReplacesTheTargetOnlyOnCommit) {
    ScratchFile old("old\n", L"out.txt");
    CTextFileWriter writer;
    ASSERT_TRUE(writer.openTemporary(old.path()));
    // LF becomes CR LF, the empty line included, and the final text without LF is written as it
    // is.
    writer.put("a\nb\n\nc");
    EXPECT_EQ(readBytes(old.utf8Path()), "old\n") << "the target is untouched while writing";
    EXPECT_TRUE(writer.commit());
    // commit closes and clears file, which is why a second commit finds nothing open.
    EXPECT_EQ(writer.file, nullptr);
    EXPECT_EQ(readBytes(old.utf8Path()), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(leftovers(old.utf8Path()), 0);
    EXPECT_FALSE(writer.commit()) << "nothing open";

    // A folder that does not exist gives false and leaves file null.
    EXPECT_FALSE(writer.openTemporary(L"/nonexistent-folder/out.txt"));
    EXPECT_EQ(writer.file, nullptr);
}

TEST(CModelFileWriter, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string good = "good contents\r\n";
    struct Case {
        const char* why;
        ScriptedWriter::Ending ending;
        std::size_t bytes;
        rlim_t limit;
    };
    // The third case writes 200000 bytes under a 4096-byte limit, so the write fails while the
    // body itself reports success.
    const std::vector<Case> cases = {
        {"the body reports failure", ScriptedWriter::Ending::returnFalse, 10, RLIM_INFINITY},
        {"the body throws", ScriptedWriter::Ending::raise, 10, RLIM_INFINITY},
        {"the disk fills up", ScriptedWriter::Ending::succeed, 200000, 4096},
    };
    for (const Case& c : cases) {
        ScratchFile target(good, L"model.stl");
        ScriptedWriter writer;
        writer.text.assign(c.bytes, 'x');
        writer.ending = c.ending;
        bool written = true;
        {
            // The limit lives only in this block, so the checks and the next case's scratch file
            // are written without it.
            FileSizeLimit limit(c.limit);
            written = writer.write(nullptr, target.path());
        }
        EXPECT_FALSE(written) << c.why;
        EXPECT_EQ(readBytes(target.utf8Path()), good) << c.why;
        EXPECT_EQ(leftovers(target.utf8Path()), 0) << c.why;
    }
    ScratchFile target(good, L"model.stl");
    ScriptedWriter writer;
    writer.text = "new\n";
    {
        FileSizeLimit limit(4096);
        EXPECT_TRUE(writer.write(nullptr, target.path())) << "a write within the limit";
    }
    EXPECT_EQ(readBytes(target.utf8Path()), "new\r\n");
}

TEST(CModelFileWriter, AWriterDeletedMidWriteRemovesItsTemporaryFile) {
    ScratchFile target("kept", L"model.obj");
    {
        ScriptedWriter writer;
        // The temporary file is opened directly, without writeFile, so only the writer's
        // destruction at the end of the block can remove it.
        ASSERT_TRUE(writer.output.openTemporary(target.path()));
        writer.output.put("half");
        EXPECT_EQ(leftovers(target.utf8Path()), 1);
    }
    EXPECT_EQ(readBytes(target.utf8Path()), "kept");
    EXPECT_EQ(leftovers(target.utf8Path()), 0);
}
