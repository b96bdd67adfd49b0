#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CFieldViewModelCreator.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "support/ConsoleCapture.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A directory, a FIFO (which would block an ordinary open until a writer came) or an
// unreadable file in the temporary folder, gone with the object.
class OddPath {
public:
    enum Kind { directory, fifo, unreadable };

    explicit OddPath(Kind kind) {
        const std::string utf8 = std::filesystem::temp_directory_path().string() + "/velmora-odd-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(kind) + ".nas";
        path_ = std::wstring(utf8.begin(), utf8.end());
        if (kind == directory) {
            std::filesystem::create_directory(utf8);
        } else if (kind == fifo) {
            ::mkfifo(utf8.c_str(), 0600);
        } else if (std::FILE* file = std::fopen(utf8.c_str(), "wb")) {
            std::fputs("GRID           1\n", file);
            std::fclose(file);
            ::chmod(utf8.c_str(), 0);
        }
    }
    ~OddPath() { std::filesystem::remove(platform::toUtf8(path_)); }

    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

using Make = std::function<std::unique_ptr<CModel>(const std::wstring&)>;

template <class Creator> Make reader() {
    return [](const std::wstring& path) { return Creator(path).createModel(); };
}

} // namespace

// Every mesh reader says it cannot open a path that holds no readable file, and makes no
// model: a directory must not load as an empty model with success.
TEST(UnopenablePaths, EveryReaderSaysCannotOpenAndMakesNoModel) {
    const struct {
        const char* name;
        Make make;
    } readers[] = {{"nastran", reader<CNastranModelCreator>()},
                   {"stl", reader<CSTLascModelCreator>()},
                   {"obj", reader<CWavefrontObjModelCreator>()},
                   {"dxf", reader<CDXFModelCreator>()},
                   {"fieldview", reader<CFieldViewModelCreator>()}};
    OddPath directory(OddPath::directory);
    OddPath fifo(OddPath::fifo);
    OddPath unreadable(OddPath::unreadable);
    std::vector<std::wstring> paths = {L"/nonexistent/folder/mesh.nas", directory.path(),
                                       fifo.path()};
    if (::geteuid() != 0) {
        paths.push_back(unreadable.path()); // the superuser reads it all the same
    }
    for (const auto& r : readers) {
        for (const std::wstring& path : paths) {
            ConsoleCapture console;
            EXPECT_EQ(r.make(path), nullptr) << r.name << " " << platform::toUtf8(path);
            EXPECT_EQ(console.text(), "Cannot open " + platform::toUtf8(path) + "\n") << r.name;
        }
    }
}
