#include "factory/CModelFactory.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

unsigned present(CCollection<CNode*>& nodes) {
    unsigned n = 0;
    for (unsigned id = nodes.lowest(); id < nodes.end(); ++id) {
        n += nodes.find(id) != nullptr ? 1 : 0;
    }
    return n;
}

unsigned present(CCollection<CElement*>& elements) {
    unsigned n = 0;
    for (unsigned id = elements.lowest(); id < elements.end(); ++id) {
        n += elements.find(id) != nullptr ? 1 : 0;
    }
    return n;
}

// A "webtube" condition file opened through the factory builds the slurry tube network and
// writes it as pad1.nas in the working directory, which our own Nastran reader reads back.
TEST(WebtubeFile, OpensThroughTheFactoryAndWritesItsNetwork) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-webtube-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::wstring source =
        (std::filesystem::path(VELMORA_TEST_DATA) / "slurry" / "pad1.cond").wstring();

    RecordingSink sink;
    CPostMessage* kept = messageSink;
    messageSink = &sink;
    std::unique_ptr<CModel> model;
    std::string console;
    {
        ConsoleCapture capture;
        CModelFactory factory;
        model = factory.create(source);
        console = capture.text();
    }
    messageSink = kept;

    ASSERT_NE(model, nullptr) << console;
    EXPECT_EQ(model->name, L"pad1");
    EXPECT_FALSE(model->hasResults);
    EXPECT_NE(console.find("Write mesh file pad1.nas\n"), std::string::npos);
    EXPECT_EQ(sink.pane, L"");
    auto* report = dynamic_cast<CEntityGroup*>(model->root->findChildByName(L"Report"));
    ASSERT_NE(report, nullptr);
    auto* chains = dynamic_cast<CComponentEntity*>(report->findChildByName(L"Report_header"));
    ASSERT_NE(chains, nullptr);
    EXPECT_EQ(chains->elementIds->size(), 40u);

    const unsigned nodes = present(*model->getNodeSet());
    const unsigned elements = present(*model->getElementSet());
    EXPECT_EQ(model->getNodeSet()->end(), nodes + 1);
    EXPECT_EQ(model->getElementSet()->end(), elements + 1);
    CNastranModelCreator reader((folder / "pad1.nas").wstring());
    const std::unique_ptr<CModel> back = reader.create();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(present(*back->getNodeSet()), nodes);
    EXPECT_EQ(present(*back->getElementSet()), elements);
    // Rods are broken at single-precision points, and the file shows it: node 1343 halves a
    // groove rod. A compiler that drops the rounding (GCC 12's superword vectoriser at -O2)
    // writes 49.44074 in both of its fields.
    std::ifstream written(folder / "pad1.nas", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_NE(text.find("GRID        1343        49.4407549.440750.000000"), std::string::npos);

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
