/*
 * Builds the widgets of the main window. The model browser tree sits on the left of a horizontal
 * splitter. The OpenGL view sits above a message pane in a vertical splitter on the right. The
 * node pop-up menu is built last. The helper functions create the widgets and hand them back
 * through reference parameters, so buildLayout can store them in the form's members.
 */
#include "app/TVelmoraForm.h"

#include "app/CMessagePane.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "view/qt/TGLPaintBox.h"

namespace {

// The label and the tree are returned through the reference parameters, and the panel that holds
// them is the return value.
QWidget* browserPanel(QLabel*& title, QTreeWidget*& tree) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("LeftDockPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title = new QLabel(QStringLiteral("  モデルブラウザ"));
    title->setObjectName(QStringLiteral("Panel4"));
    title->setFixedHeight(22);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("treeView"));
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setIndentation(19);
    // Several nodes can be selected at once; the pop-up commands act on the whole selection.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With a custom policy, a right click emits customContextMenuRequested, which bindCommands
    // connects to treeViewMouseDown.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(title);
    column->addWidget(tree);
    return panel;
}

CMessagePane* messagePane() {
    auto* pane = new CMessagePane;
    pane->setObjectName(QStringLiteral("RichEdit1"));
    pane->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    // A fixed pixel size keeps the message text the same size whatever the screen's DPI.
    font.setPixelSize(13);
    pane->setFont(font);
    return pane;
}

QWidget* viewPanel(TGLPaintBox*& view) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    view = new TGLPaintBox;
    view->setObjectName(QStringLiteral("GLPaintBox1"));
    // The colour bar keeps 50 pixels above and below its band: a view much smaller than this
    // shows neither the model nor the bar.
    view->setMinimumSize(200, 160);
    view->setScreenScale(1.0);
    view->setFovy(30.0);
    layout->addWidget(view);
    return panel;
}

} // namespace

void TVelmoraForm::buildLayout() {
    QFont formFont = font();
    formFont.setPixelSize(11);
    setFont(formFont);
    // The menu bar is created on first request and filled by the main menu object.
    mainMenu.build(menuBar());
    bars.build(this);
    statusBar()->setFixedHeight(18);
    statusBar()->setSizeGripEnabled(true);

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // browserPanel sets Panel4 and treeView here.
    Splitter1->addWidget(browserPanel(Panel4, treeView));
    Splitter2 = new QSplitter(Qt::Vertical);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(3);
    Splitter2->addWidget(viewPanel(GLPaintBox1));
    RichEdit1 = messagePane();
    Splitter2->addWidget(RichEdit1);
    // Neither splitter folds the view away; it stops at its minimum size.
    Splitter2->setCollapsible(0, false);
    Splitter2->setStretchFactor(0, 1);
    // Extra height goes only to the view; the message pane keeps its height.
    Splitter2->setStretchFactor(1, 0);
    // The starting heights are 400 pixels for the view and 87 for the pane; the user may drag the
    // handle later.
    Splitter2->setSizes({400, 87});
    Splitter1->addWidget(Splitter2);
    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(0, 0);
    // The same rule applies across: the browser keeps its width of 197 pixels and the right side
    // takes any extra space.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({197, 657});
    setCentralWidget(Splitter1);
    // bindCommands binds MIVisible and MIContour, so these actions must exist before it runs.
    buildTreeNodeMenu();
}

void TVelmoraForm::buildTreeNodeMenu() {
    PMTreeNodeMenu = new QMenu(this);
    PMTreeNodeMenu->setObjectName(QStringLiteral("PMTreeNodeMenu"));
    MIVisible = PMTreeNodeMenu->addAction(QStringLiteral("Visible"));
    MIVisible->setCheckable(true);
    // The check starts on and is reset from the selection each time the menu opens.
    MIVisible->setChecked(true);
    MIContour = PMTreeNodeMenu->addAction(QStringLiteral("コンター作成"));
}
