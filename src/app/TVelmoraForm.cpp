/*
 * Builds the main window, installs its event filters and binds the commands in the constructor,
 * then makes the application object later in `createBody`. `openFile` forwards a load to the
 * application object and, whether or not it succeeds, updates the caption and the contour-subject
 * box through `showLoadedModel`. Dropped files arrive through `event`, while wheel zooming over
 * the view and Ctrl+C copying in the message pane are handled in `eventFilter`. The view's
 * mouse-move and debug callbacks are routed through `guardEvent`.
 */
#include "app/TVelmoraForm.h"

#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "app/CModelBrowser.h"
#include "app/OpenDialogFilter.h"
#include "foundation/CStaticMethod.h"
#include "foundation/Information.h"
#include "view/qt/EventGuard.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>
#include <memory>
#include <vector>

TVelmoraForm::TVelmoraForm(QWidget* parent) : QMainWindow(parent) {
    buildLayout();
    setAcceptDrops(true);
    setWindowTitle(QString::fromStdWString(displayName));
    openFilter = toQtNameFilters(makeOpenDialogFilter(displayName));
    saveFilter = toQtNameFilters(L"STL File (*.stl)|*.stl|Marc File (*.mrc)|*.mrc");
    bindCommands();
    // Both widgets send their events through `eventFilter` first.
    GLPaintBox1->installEventFilter(this);
    RichEdit1->installEventFilter(this);
    bindViewEvents();
    resize(862, 600);
}

TVelmoraForm::~TVelmoraForm() {
    // The browser belongs to the application object, so this pointer would dangle once the object
    // below is destroyed.
    modelBrowser = nullptr;
    body.reset();
}

void TVelmoraForm::createBody(const QStringList& arguments) {
    // The application object gets the message pane and the view it draws into.
    body = std::make_unique<CBody>(RichEdit1, GLPaintBox1);
    auto browser = std::make_unique<CModelBrowser>(treeView, body.get());
    modelBrowser = browser.get();
    // Ownership of the browser moves to the application object; only a raw pointer stays here.
    body->setModelBrowser(std::move(browser));
    body->OnContourChanged = [this] { showContourState(); };
    // The face and edge flags come from the menu's check marks before any file is opened.
    body->setShowFaces(mainMenu.MIElemFace->isChecked());
    body->setShowEdges(mainMenu.MIElemEdge->isChecked());
    if (!arguments.isEmpty())
        body->open(arguments.front().toStdWString());
    readDisplayFlags();
}

void TVelmoraForm::openFile(const std::wstring& path) {
    if (body == nullptr)
        return;
    try {
        body->open(path);
    } catch (...) {
        showLoadedModel(&path);
        throw;
    }
    showLoadedModel(&path);
}

// A load that failed has taken the old model away: its name must not stay in the caption.
// Reload leaves the caption as it was while a model came.
void TVelmoraForm::showLoadedModel(const std::wstring* openedPath) {
    // With no model, the caption is the program's name alone; with a model and a path, it is the
    // name, " - ", the file title, a dot and the extension.
    if (body->currentModel() == nullptr)
        setWindowTitle(QString::fromStdWString(displayName));
    else if (openedPath != nullptr)
        setWindowTitle(QString::fromStdWString(displayName + L" - " +
                                               CStaticMethod::getFileTitle(*openedPath) + L"." +
                                               CStaticMethod::getFileExt(*openedPath)));
    updateContourSubjects();
}

void TVelmoraForm::updateContourSubjects() {
    std::vector<std::wstring> names;
    if (body != nullptr)
        body->getValueSetNames(&names);
    QComboBox* subjects = bars.cbContourSubject;
    // The blocker stops `clear`, `addItem` and `setCurrentIndex` from sending change signals, so
    // none of them runs the subject handler; the box ends with no selection.
    const QSignalBlocker blocker(subjects);
    subjects->clear();
    for (const std::wstring& name : names)
        subjects->addItem(QString::fromStdWString(name));
    subjects->setCurrentIndex(-1);
    showContourState();
}

// The main window's own event handler takes drags of its tool bars and docks: dropped files
// are caught before it.
bool TVelmoraForm::event(QEvent* event) {
    // Only drags that carry URLs are accepted; any other drag goes on to the base handler.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // The cast also holds for DragEnter, because QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            drop->acceptProposedAction();
            WMDropFiles(drop->mimeData()->urls());
            return true;
        }
    }
    return QMainWindow::event(event);
}

// Only the first dropped file is opened.
void TVelmoraForm::WMDropFiles(const QList<QUrl>& files) {
    if (files.isEmpty())
        return;
    // The local path is worked out before the guarded call and captured by value.
    guardEvent([this, path = files.front().toLocalFile().toStdWString()] {
        activateWindow();
        raise();
        openFile(path);
    });
}

void TVelmoraForm::bindViewEvents() {
    // The modifiers and coordinates are not used; the application object is only told that the
    // mouse moved.
    GLPaintBox1->OnMouseMove = [this](TGLPaintBox*, Qt::KeyboardModifiers, int, int) {
        guardEvent([this] {
            if (body != nullptr)
                body->onMouseMove();
        });
    };
    GLPaintBox1->OnDebug = [](TGLPaintBox*, const std::string& mes) {
        guardEvent([&mes] {
            // The message window is checked at each call, so debug text is dropped while none
            // exists.
            if (messageWindow != nullptr)
                messageWindow->println(CStaticMethod::multiByteToWide(mes.c_str()));
        });
    };
}

bool TVelmoraForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GLPaintBox1 && event->type() == QEvent::Wheel)
        return viewWheel(static_cast<QWheelEvent*>(event));
    // Ctrl+C in the message pane copies its selected text, on the key's release: the same keys
    // on their press copy the view's picture.
    if (watched == RichEdit1 && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier))
            RichEdit1->copy();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The wheel over the view zooms it (the view leaves the wheel to its window).
bool TVelmoraForm::viewWheel(QWheelEvent* event) {
    // The wheel's vertical angle is turned into steps, and the view moves along z by that many
    // units.
    const int d = wheelZoomSteps(event->angleDelta().y());
    guardEvent([this, d] {
        GLPaintBox1->translateViewZ(static_cast<double>(d));
        GLPaintBox1->Paint();
    });
    // Accepted and reported as handled, so the wheel does not go on to any parent.
    event->accept();
    return true;
}
