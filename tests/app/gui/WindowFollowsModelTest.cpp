#include "../PlateFile.h"
#include "StartedWindow.h"
#include "app/CBody.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QTest>
#include <string>
#include <vector>

namespace {

// The pixels that the view's framebuffer holds now and that are not the black background. A
// grab would paint the view first; this reads what the last paint left.
int heldPixels(TGLPaintBox* view) {
    view->makeCurrent();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(view->width()) * view->height() * 4);
    glReadPixels(0, 0, view->width(), view->height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0)
            ++count;
    return count;
}

QString fileName(const ScratchFile& file) {
    return QString::fromStdWString(file.path()).section('/', -1);
}

} // namespace

class WindowFollowsModelTest : public QObject {
    Q_OBJECT
private slots:
    // The CSV reader marks the model as one of results before it reads: an import it cannot
    // read must not leave a mesh marked, which hid every component of it.
    void anImportThatCannotBeReadLeavesTheMeshShown() {
        Started app;
        QVERIFY(app.exposed);
        ScratchFile mesh(plateNastran(2, 2), L"mesh.nas");
        app.openFromDialog(QString::fromStdWString(mesh.path()));
        dialogs::setOpenFileHook([](QWidget*, const QStringList&) {
            return std::optional<std::wstring>(L"/nonexistent/grid.csv");
        });
        app.form.menu().i1->trigger();
        CModel* model = app.form.getBody()->currentModel();
        QVERIFY(!model->hasResults);
        QVERIFY(model->componentGroup->childAt(0)->isVisible());
        QCOMPARE(QString::fromStdWString(model->path), QString::fromStdWString(mesh.path()));
        QVERIFY(heldPixels(app.form.getPaintBox()) > 1000);
        QCOMPARE(app.form.windowTitle(), "Tolvi - " + fileName(mesh));
    }
};

static RegisterGuiTest<WindowFollowsModelTest> registerWindowFollowsModelTest;

#include "WindowFollowsModelTest.moc"
