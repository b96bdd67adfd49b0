/*
 * Loads a surface map from text and saves it under an upper-case extension, then checks the report
 * and the written lines. It then checks that a new empty model, which has no pixel size of its
 * own, cannot be saved that way.
 */
#include "app/CProject.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"
#include "support/ScratchFile.h"
#include "surface/ZygoText.h"

#include "foundation/MessageException.h"
#include "model/tree/CModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(CProjectZygoSave, WritesAMapWithItsOwnPixelSizeAndRefusesAModelWithout) {
    ConsoleCapture console;
    RecordingSink sink;
    CProject project(&sink);
    const ScratchFile source(zygoMap("4 7 2 1", "4 7 0.5\n5 7 No Data\n"), L"map.zyg");
    ASSERT_NE(project.load(source.path()), nullptr);
    const ScratchFile target("old", L"saved.ZYG");
    sink.pane.clear();
    project.write(target.path());
    // A surface map has neither nodes nor elements, so both counts are reported as 0.
    EXPECT_EQ(sink.pane, L"Writting zyg file \"" + target.path() +
                             L"\" ... Done.\n0 Nodes, 0 Elements were written.\n\n");
    std::ifstream in(target.utf8Path(), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("\r\n4 7 2 1\r\n"), std::string::npos);
    // The written file uses CRLF line ends and keeps the header line as read. It writes 0.5 with
    // thirteen decimals and keeps the No Data entry as text.
    EXPECT_NE(written.str().find("\r\n4 7 0.5000000000000\r\n5 7 No Data\r\n#\r\n"),
              std::string::npos);

    project.newModel();
    EXPECT_THROW(project.write(target.path()), MessageException);
    // The refusal is also written to the console with the Error prefix.
    EXPECT_EQ(console.text().substr(0, 8), "Error : ");
}
