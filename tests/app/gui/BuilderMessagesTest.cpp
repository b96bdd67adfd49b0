#include "StartedWindow.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "slurry/WorkingFolder.h"
#include "support/gui/GuiTest.h"
#include "surface/ProjectFolder.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

QString paneText(Started& app) {
    messageWindow->finishPosts(); // as the event loop does
    return app.form.getMessagePane()->toPlainText();
}

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// What the polishing builders say in the message pane when a file they read is faulty, opened
// through the open dialog as a user opens it.
class BuilderMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void aProjectNamesTheMapItCannotReadAndLoadsTheOthers() {
        ProjectFolder folder;
        folder.writeMap("left.xyz", 21, 11, [](int c, int r) { return 0.001 * (c + r); });
        folder.writeMap("centre.xyz", 21, 11, [](int c, int r) { return 0.001 * (c - r); });
        const std::wstring project = folder.write(
            "p.zyp", "<common>\nsize_x = 40\nsize_y = 10\ncenter_x = 10\ncenter_y = 5\n"
                     "diameter = 20\nedge_notused = 0\ninspection_pitch = 2\ninspection_size = 1\n"
                     "magnification_z = 1000\ncut = 1\n</common>\n"
                     "<left>\nfile = left.xyz\noffset = -10\ncolor = ff\n</left>\n"
                     "<right>\nfile = gone.zyg\noffset = 10\ncolor = ff0000\n</right>\n"
                     "<center>\nfile = centre.xyz\noffset = 0\ncolor = ff00\n</center>\n");
        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(QString::fromStdWString(project));
        QVERIFY(app.errors.empty());
        const QString pane = paneText(app);
        const QString gone = qPath(folder.path / "gone.zyg");
        QVERIFY2(pane.contains("Reading \"" + gone + "\"...\nError : cannot read the map \"" +
                               gone + "\": there is no such file.\n"),
                 qPrintable(pane));
        QCOMPARE(pane.count(".xyz\"...\nDone."), 2);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi - p.zyp"));
        QCOMPARE(app.form.getBody()->currentModel()->componentGroup->childCount(), 2u);
    }

    // The node 1 of the fixture, the header's own node, given a y beyond any number and a z
    // of "nan": the line is refused, the network is built without it, and every place shown,
    // measured or written is a finite number.
    void aConditionFileRefusesANodeWhoseCoordinateIsNoFiniteNumber() {
        const WorkingFolder work; // the network's mesh file goes to the working directory
        std::string text = fileText(VELMORA_TEST_DATA "/slurry/pad1.cond");
        const std::string node = "1, 0, 0, 100";
        QVERIFY(text.find(node) != std::string::npos);
        text.replace(text.find(node), node.size(), "1, 0, 1e999, nan");
        std::ofstream(work.path() / "pad1.cond", std::ios::binary) << text;

        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(qPath(work.path() / "pad1.cond"));
        QVERIFY(app.errors.empty());
        const QString pane = paneText(app);
        QVERIFY2(pane.contains("\nError : Failure to read a node. A coordinate in <node> is not a "
                               "finite number: \"1, 0, 1e999, nan\"."),
                 qPrintable(pane));
        const QRegularExpression extent("^[xyz] width: (.*)$", QRegularExpression::MultilineOption);
        int extents = 0;
        for (auto it = extent.globalMatch(pane); it.hasNext(); ++extents) {
            const QString line = it.next().captured(0);
            QVERIFY2(!line.contains("inf") && !line.contains("nan"), qPrintable(line));
        }
        QCOMPARE(extents, 3);
        CModel* model = app.form.getBody()->currentModel();
        QVERIFY(model != nullptr);
        bool finite = true;
        int nodes = 0;
        model->getNodeSet()->forEachNode([&](unsigned, CNode* n) {
            finite = finite && std::isfinite(n->x) && std::isfinite(n->y) && std::isfinite(n->z);
            ++nodes;
        });
        QVERIFY(finite);
        // The network's mesh file is written, every node of it in place.
        QVERIFY(!pane.contains("failure to write"));
        std::istringstream mesh(fileText(work.path() / "pad1.nas"));
        int grids = 0;
        for (std::string line; std::getline(mesh, line);) {
            if (!line.starts_with("GRID"))
                continue;
            ++grids;
            const QString grid = QString::fromStdString(line).toLower();
            QVERIFY2(!grid.contains("inf") && !grid.contains("nan"), line.c_str());
        }
        QCOMPARE(grids, nodes);
    }
};

static RegisterGuiTest<BuilderMessagesTest> registerBuilderMessagesTest;

#include "BuilderMessagesTest.moc"
