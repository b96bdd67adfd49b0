#pragma once

#include "app/TMainMenu.h"
#include "app/TToolBars.h"
#include "app/ViewInteraction.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <string>

class CBody;
class CMessagePane;
enum class ContourMode : int;
class CModelBrowser;
class QDialog;
class QLabel;
class QMenu;
class QSplitter;
class QTreeWidget;
class QWheelEvent;
class TGLPaintBox;

// The program's one main window: menu bar, tool bars, the model browser on the left, the
// message pane at the bottom and the OpenGL view in the middle. It owns the application object
// and forwards nearly every command to it at once; itself it keeps the caption, the check marks
// and button states, and the list of contour subjects.
class TVelmoraForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TVelmoraForm(QWidget* parent = nullptr);
    // The application object goes first, while the view and its context still exist.
    ~TVelmoraForm() override;

    // Makes the application object, once the view has been shown (it needs the view's
    // context), and opens the first of the arguments when there is one.
    void createBody(const QStringList& arguments);
    // Opens a model file; the caption names it while its model is shown, and says only the
    // program's name when no model came.
    void openFile(const std::wstring& path);
    // Fills the subject box with the model's value-set names and shows the shown subject.
    void updateContourSubjects();

    CBody* getBody() const { return body.get(); }
    const TMainMenu& menu() const { return mainMenu; }
    const TToolBars& toolBars() const { return bars; }
    QTreeWidget* getTreeView() const { return treeView; }
    CMessagePane* getMessagePane() const { return RichEdit1; }
    TGLPaintBox* getPaintBox() const { return GLPaintBox1; }
    QMenu* getTreeNodeMenu() const { return PMTreeNodeMenu; }
    const QStringList& openDialogFilter() const { return openFilter; }
    // The box the help menu shows; made once at start.
    void setAboutBox(QDialog* box) { aboutBox = box; }
    // The colour-bar dialog (shown modally), the resize dialog and the make-contour window.
    void setDialogs(QDialog* colorBar, QDialog* resize, QDialog* makeContour);
    QDialog* colorBarDialog() const { return ColorBarDialog; }
    QDialog* resizeDialog() const { return ResizeDialog; }
    QDialog* makeContourWindow() const { return FMMakeContour; }

    // How mouse releases over the view are read; the arrow, zoom-frame and pick controls show it.
    const ViewInteraction& interaction() const { return modes; }

    // Handlers that no control triggers.
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void ToolButton14Click();
    void TBShowEdgeClick();
    void TBGraphClick();
    void N5Click();

    // Opens the first of the dropped files.
    void WMDropFiles(const QList<QUrl>& files);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildTreeNodeMenu();
    void bindViewEvents();
    bool viewWheel(QWheelEvent* event);
    void bindCommands();
    void bindFileCommands();
    void bindViewCommands();
    void bindElementCommands();
    void bindModeCommands();
    void bindContourCommands();

    // Handlers.
    void MIOpenClick();
    void MIReloadClick();
    void A1Click();
    void i1Click();
    void MIFitScreenClick();
    void MIPerspectiveClick();
    void MILightClick();
    void standardView(StandardView view);
    void turnAboutZ(QuarterTurn direction);
    void MIElemEdgeClick();
    void MIElemFaceClick();
    void MIElemFrontBackClick();
    void MIElemFrontClick();
    void MIElemBackClick();
    void MICopyClick();
    void MIColorBarClick();
    void MIScaleClick();
    void MIMakeContourClick();
    void TBArrowClick();
    void MIZoomFrameClick();
    void TBPickAndInspectClick();
    void GLPaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    // The arrow, zoom-frame and pick controls take the interaction state.
    void showInteraction();
    void contourMode(ContourMode mode);
    void showContourMode(ContourMode mode);
    void showContourState();
    void cbContourSubjectChange();
    void A2Click();
    void treeViewMouseDown(const QPoint& position);
    void treeViewDblClick();
    void MIVisibleClick();
    void MIContourClick();
    // After a load: the caption and the subject box follow the model it left.
    void showLoadedModel(const std::wstring* openedPath);
    // Sets the edge and face items from what the model view draws.
    void readDisplayFlags();
    void setZoomFrameMode(bool on);

    std::unique_ptr<CBody> body;
    ViewInteraction modes;
    // Owned by the application object.
    CModelBrowser* modelBrowser = nullptr;
    QDialog* aboutBox = nullptr;
    QDialog* ColorBarDialog = nullptr;
    QDialog* ResizeDialog = nullptr;
    QDialog* FMMakeContour = nullptr;
    TMainMenu mainMenu;
    TToolBars bars;
    QStringList openFilter;
    QStringList saveFilter;

    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QLabel* Panel4 = nullptr;
    QTreeWidget* treeView = nullptr;
    CMessagePane* RichEdit1 = nullptr;
    TGLPaintBox* GLPaintBox1 = nullptr;
    QMenu* PMTreeNodeMenu = nullptr;
    QAction* MIVisible = nullptr;
    QAction* MIContour = nullptr;
};
