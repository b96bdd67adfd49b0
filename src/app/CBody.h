#pragma once

#include "app/CNerve.h"
#include "model/values/CRuler.h"
#include "view/CDisplayDocumentOperator.h"
#include "view/GLViewTypes.h"
#include "view/qt/CDisplayInterfaceBC.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The contour modes of the main window's contour items.
enum class ContourMode : int { banded = 0, element = 1, smooth = 2 };

class CColorBar;
class CContour;
class CMessagePane;
class CMessageWindow;
class CModel;
class CModelFactory;
class CModelMirror;
class CModelView;
class CProject;
class TGLPaintBox;

// The application object behind the main window: every command of the window, its dialogs
// and the model browser ends in one of its operations. It owns the message window (and points
// the program's message sink at it), the project with the current model, the model view and
// the model browser, and it runs the roads that bring a file to the screen: open, reload and
// import.
//
// Make it once the view has been shown (the model view needs the view's context). It paints
// through the view's OnPaint and sets up its GL state again in the view's OnGLInit; both are
// installed here and removed by the destructor.
class CBody : public CNerve {
public:
    // What the roads give the step that makes the first contour after a load.
    struct ContourTarget {
        bool wanted = true;                    // false: make no contour
        CComponentEntity* component = nullptr; // null: the model's first component
    };

    CBody(CMessagePane* messagePane, TGLPaintBox* paintBox);
    virtual ~CBody();
    CBody(const CBody&) = delete;
    CBody& operator=(const CBody&) = delete;

    // The model browser, owned from now on; it is given every new model.
    void setModelBrowser(std::unique_ptr<CModelMirror> browser);

    void draw() override;
    void repaint() override;
    void makeContour(const std::vector<CComponentEntity*>& components,
                     const std::wstring& valueName) override;

    // Loads the file as the new model and fits the view to it. True when a model was made,
    // even when a later step failed; errors end in the error box. A load that made no model
    // leaves an empty view.
    virtual bool open(const std::wstring& path);
    bool load(const std::wstring& path, bool refit);
    // The current model's file again, the camera kept; false without a model.
    bool reload();
    // Imports the file into the current model, without refitting. A failed read leaves the
    // model as it was; what the reader raised is shown in the error box.
    void addFile(const std::wstring& path);
    void addFileWith(CModelFactory& importer, const std::wstring& path);
    void afterLoad(CModel* model, ContourTarget target, bool refit);
    void updateBrowser(CModel* model);
    void updateView(CModel* model, bool refit);
    void setupAfterLoad(CModel* model, ContourTarget target);
    void saveFixedRulers(CModel* oldModel);
    void restoreFixedRulers(CModel* model);
    // The resize dialog's factors, relative to the ones applied so far.
    void resize(double x, double y, double z);
    void applyResize(double x, double y, double z, bool absolute);

    // The overlay takes the view's size; the colour bar its height.
    void resizeOverlay();

    // Prints the element under the window point (y downward) with its component, nodes and
    // the shown scale's values, highlights it in the next paint, and prints the mouse position
    // in the model. An element of more than 64 nodes under the point throws.
    void pickAndInspect(int x, int y);

    // View and display commands.
    double fitView(CModel* model);
    void fitScreen();
    void setPerspective(bool on);
    void setZoomFrameMode(bool on);
    void setLineSelectMode(bool on);
    void zoomToFrame(const TRect& frame);
    void onMouseMove();
    void setStandardView(StandardView view);
    void turnAboutZ(QuarterTurn direction);
    void setShowEdges(bool on);
    void setShowFaces(bool on);
    void setFaceSides(bool front, bool back);
    void setClipPlanePosition(ClipPlane plane, double position);
    void setClipPlaneEnabled(ClipPlane plane, bool on);
    // Appends the model's value-set names; out is not emptied.
    void getValueSetNames(std::vector<std::wstring>* out);
    CRuler* getCurrentRuler();
    // The kind the shown scale's contours are drawn as; none while no scale is shown.
    std::optional<ContourMode> getShownContourMode();
    void collectComponents(std::vector<CComponentEntity*>* out);
    void saveAs(const std::wstring& path);
    // Contour commands: the named value set's scale becomes the shown one and every contour is
    // rebuilt on it; banded makes every scale banded, the other modes none.
    void setContourSubject(const std::wstring& valueName);
    void setContourMode(ContourMode mode);

    // Operations that no control reaches.
    void newModel();
    // Each call adds a further "/EDGE/" group of the free edges.
    void extractEdges();
    void reportStatus();
    void makeVisualVector(const std::wstring& valueName);
    // Builds the octrees and says so in the message pane.
    void buildDatabase();
    // Writes the component "Voxel Mesh" as Nastran to test.nas in the working folder.
    void debugExportVoxelMesh();
    // Operations that no control reaches, after the last surface-map project the factory
    // read: the current model's heights smoothed across that project's seams (the nodes need
    // their octree), and the project's side maps fitted onto its centre map (only while its
    // model is the current one).
    void smoothing();
    void fitting();

    CModel* currentModel() const;
    CProject* getProject() const { return project.get(); }
    CModelView* getModelView() const { return modelView.get(); }
    CModelMirror* getModelBrowser() const { return modelBrowser.get(); }
    CMessageWindow* getMessageWindow() const { return messages.get(); }

    TGLPaintBox* paintBox;
    double sizeFactorX = 1.0;
    double sizeFactorY = 1.0;
    double sizeFactorZ = 1.0;
    std::vector<CRuler> fixedRulers;
    CDisplayInterfaceBC canvas;
    CDisplayDocumentOperator documentOperator{&canvas};
    // The colour bar last found or made for a contour; it lives in the overlay document.
    CColorBar* colorBar = nullptr;
    int colorBarMargin = 50;
    // Raised when a contour was made or the shown subject or kind changed, whoever asked for
    // it (the window, the browser, the make-contour window), so that the window's controls
    // follow the picture.
    std::function<void()> OnContourChanged;

private:
    // Takes every borrowed view of the current model away before it is replaced, so that
    // nothing points into a deleted model when the load fails.
    void forgetModel();
    void afterFailedImport();
    void contourChanged();
    // The scale a contour of the components shows: the one of their contour when there is
    // one, else the scale named like the first component, else the one named like the value
    // set (the model's first for an empty name). Null when there is none by either name.
    static CRuler* contourRuler(const CModel& model,
                                const std::vector<CComponentEntity*>& components,
                                const std::wstring& valueName);
    // The scale becomes the shown one, and every contour of the model is switched to it.
    static void showOnEveryContour(CModel& model, CRuler& ruler);
    // The contour of exactly these components in the model's contour group, or null.
    static const CContour* madeContour(const CModel& model,
                                       const std::vector<CComponentEntity*>& components);
    int viewWidth() const;
    int viewHeight() const;

    std::unique_ptr<CModelMirror> modelBrowser;
    std::unique_ptr<CMessageWindow> messages;
    std::unique_ptr<CProject> project;
    std::unique_ptr<CModelView> modelView;
};
