/*
 * Tests that the map writer turns a model's nodes and their "z" heights into a text height map.
 * The map has fourteen header lines, the fourth giving the raster's first column, first row,
 * columns and rows. Then comes one "column row height" line per pixel, with "No Data" for a pixel
 * without a height, and a "#" end mark. Models are either read back from map text through the
 * model creator or built here as a row of nodes. writeMap writes them to a scratch file, and the
 * tests compare its text. A pixel size of zero or below, or a raster of more than a hundred
 * million pixels, makes write return false with an "Error : " line.
 */
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"
#include "surface/ZygoText.h"

#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "surface/CZygFileWriter.h"
#include "surface/CZygModelCreator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary so the carriage returns the writer puts out reach the caller unchanged; the
// header test compares them.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Removes every carriage return, so text can be compared, or read back, with line feeds only.
std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The data lines (after the 14 header lines) of a written map, line feeds only.
std::string dataLines(const std::string& written) {
    const std::string text = withoutCarriageReturns(written);
    std::size_t at = 0;
    // Each pass moves at just past the next line feed; after 14 passes it points at the first
    // character of the first data line.
    for (int i = 0; i < 14; ++i) {
        at = text.find('\n', at) + 1;
    }
    return text.substr(at);
}

// Lines count from 1: getline runs number times and the last line it read is returned. So 4 gives
// the raster line and 8 the line that carries the pixel size.
std::string headerLine(const std::string& written, int number) {
    std::istringstream lines(withoutCarriageReturns(written));
    std::string line;
    for (int i = 0; i < number; ++i) {
        std::getline(lines, line);
    }
    return line;
}

// The creator reads from a path, so the text goes to a scratch file first; that file lasts until
// the read has returned.
std::unique_ptr<CModel> readMap(const std::string& text) {
    CZygModelCreator creator;
    const ScratchFile file(text, L"map.zyg");
    creator.setFileName(file.path());
    return creator.readSingleMap(file.path());
}

// Writes the model with its own pixel size; the file's text, or "" when the write failed.
std::string writeMap(CModel& model, double resolution) {
    const ScratchFile target("", L"out.zyg");
    CZygFileWriter writer(resolution);
    if (!writer.write(&model, target.path())) {
        return "";
    }
    // Checked only after a successful write: the writer is expected to report a node count of 0
    // afterwards.
    EXPECT_EQ(writer.getNodeCount(), 0u);
    return fileText(target.utf8Path());
}

// One row of nodes at the given x (mm) and heights, on a 1 mm raster.
std::unique_ptr<CModel> rowModel(const std::vector<std::pair<double, double>>& nodes) {
    auto model = std::make_unique<CModel>(L"row");
    // The heights live in a value set named "z", apart from the nodes, whose z stays 0. y is 0
    // too, so every node lands in row 0.
    auto* heights = new CAutoFloatValueSet(L"z");
    model->getValueSetCollection()->add(heights);
    unsigned id = 1;
    for (const auto& [x, value] : nodes) {
        // Ids start at 1, and the same id keys the node and its height.
        model->getNodeSet()->add(id, CNode(id, x, 0.0, 0.0));
        heights->setValue(id++, value);
    }
    return model;
}

} // namespace

TEST(CZygFileWriter, WritesTheHeaderAndEveryPixelOfAMapItRead) {
    const std::string data = "10 5 0.5000000000000\n11 5 0.2500000000000\n12 5 -0.1250000000000\n"
                             "10 6 1.0000000000000\n11 6 2.0000000000000\n12 6 3.0000000000000\n";
    // The raster line "10 5 3 2" matches the data: columns 10 to 12 (3) and rows 5 and 6 (2).
    const std::unique_ptr<CModel> model = readMap(zygoMap("10 5 3 2", data));
    ASSERT_NE(model, nullptr);
    // Written with the pixel size the read gave, which the eighth header line prints in its
    // seventh field.
    const std::string written = writeMap(*model, model->mapResolution);
    const std::string expectedHeader = "Zygo XYZ Data File - Format 1\r\n"
                                       "1 8 1 3 \"Wed Jul 20 14:38:13 2005     \"\r\n"
                                       "305 40 655 899 1 255\r\n"
                                       "10 5 3 2\r\n\"" +
                                       std::string(81, ' ') + "\"\r\n\"" + std::string(39, ' ') +
                                       "\"\r\n\"" + std::string(39, ' ') +
                                       "\"\r\n"
                                       "0 0.5 6.328e-007 0 1 0 0.0000630 1228391286\r\n"
                                       "1000 1000 4 0 651447 0 \"Lg Aperture\"\r\n"
                                       "0 0 1 801 3 0 0.1 71.1409 17 50\r\n"
                                       "1 128 20 1 0 0 0 0 0\r\n"
                                       "0 \"" +
                                       std::string(27, ' ') + "\"\r\n1.457 0.056\r\n#\r\n";
    // Only the header's length is compared here, since the data lines follow it.
    EXPECT_EQ(written.substr(0, expectedHeader.size()), expectedHeader);
    // Heights come back with the same 13 decimals they were read with.
    EXPECT_EQ(dataLines(written), data + "#\n");
}

TEST(CZygFileWriter, RoundTripKeepsHeightsAtTheirPixelsWithNegativeCoordinatesAndNoData) {
    const std::string data =
        "-3 -2 0.5000000000000\n-2 -2 No Data\n-1 -2 -0.1250000000000\n"
        "-3 -1 1.0000000000000\n-2 -1 2.0000000000000\n-1 -1 3.0000000000000\n";
    const std::unique_ptr<CModel> model = readMap(zygoMap("-3 -2 3 2", data));
    ASSERT_NE(model, nullptr);
    const std::string written = writeMap(*model, model->mapResolution);
    EXPECT_EQ(headerLine(written, 4), "-3 -2 3 2");
    EXPECT_EQ(dataLines(written), data + "#\n");
    // Reading the written file back and writing it again must give the same bytes, carriage
    // returns included, so nothing drifts over a round trip.
    const std::unique_ptr<CModel> again = readMap(withoutCarriageReturns(written));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(writeMap(*again, again->mapResolution), written);
}

TEST(CZygFileWriter, NodesKeepTheirOwnColumnsAcrossGapsAndSharedPixels) {
    // The node at x 1.2 falls on the pixel of the one at x 1: it is left out, and the node
    // at x 3 stays in column 3 behind the "No Data" of the gap.
    const std::unique_ptr<CModel> model =
        rowModel({{0.0, 1.0}, {1.0, 2.0}, {1.2, 9.0}, {3.0, 4.0}});
    EXPECT_EQ(dataLines(writeMap(*model, 0.001)),
              "0 0 1.0000000000000\n1 0 2.0000000000000\n2 0 No Data\n3 0 4.0000000000000\n#\n");
}

TEST(CZygFileWriter, ModelWithoutHeightsGetsTheHeaderAndTheEndMarkOnly) {
    CModel model(L"mesh");
    model.getNodeSet()->add(1, CNode(1, 0.0, 0.0, 0.0));
    model.getNodeSet()->add(2, CNode(2, 5.0, 5.0, 0.0));
    const std::string written = writeMap(model, 0.001);
    // Nodes at x and y of 0 and 5 on a 1 mm raster span columns and rows 0 to 5, six of each. With
    // no "z" heights there is not even a "No Data" line.
    EXPECT_EQ(headerLine(written, 4), "0 0 6 6");
    EXPECT_EQ(dataLines(written), "#\n");
}

TEST(CZygFileWriter, PrintsThePixelSizeWithSevenDecimals) {
    const std::unique_ptr<CModel> model = rowModel({{0.0, 1.0}});
    // 0.0001234567 rounded to seven decimals is 0.0001235.
    EXPECT_EQ(headerLine(writeMap(*model, 0.0001234567), 8),
              "0 0.5 6.328e-007 0 1 0 0.0001235 1228391286");
}

TEST(CZygFileWriter, RefusesAModelWithoutAPixelSizeAndCreatesNoFile) {
    const std::unique_ptr<CModel> model = rowModel({{0.0, 1.0}});
    // The process id keeps the name apart from other runs; the file must not exist after either
    // refusal.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velmora-unwritten-" + std::to_string(getpid()) + ".zyg");
    for (double resolution : {0.0, -0.001}) {
        ConsoleCapture console;
        CZygFileWriter writer(resolution);
        EXPECT_FALSE(writer.write(model.get(), path.wstring()));
        EXPECT_TRUE(console.text().starts_with("Error : ")) << console.text();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(CZygFileWriter, RefusesARasterOfMoreThanAHundredMillionPixels) {
    // Nodes at (0, 0) and (20000, 20000) mm on a 1 mm raster give 20001 by 20001 = 400040001
    // pixels, four times the limit.
    const std::unique_ptr<CModel> model = rowModel({{0.0, 1.0}, {20000.0, 1.0}});
    model->getNodeSet()->find(2)->y = 20000.0;
    ConsoleCapture console;
    EXPECT_EQ(writeMap(*model, 0.001), "");
    EXPECT_TRUE(console.text().starts_with("Error : ")) << console.text();
}
