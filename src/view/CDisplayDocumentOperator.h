#pragma once

#include "model/tree/CDrawable.h"

class CColorBar;
class CDisplayDocument;
class CDisplayInterface;
class CRuler;

// Draws the overlay document of the current model over the picture: the canvas is painted and
// converted again only after the document changed (or another document came), and laid over
// the picture on every frame. It borrows the document from the project: the application object
// gives it each new model's document and takes it away before the model is replaced.
class CDisplayDocumentOperator : public CDrawable {
public:
    explicit CDisplayDocumentOperator(CDisplayInterface* canvas = nullptr) : canvas(canvas) {}

    void setVisible(bool value) override { visible = value; }
    // A new or missing document clears what the canvas shows of the previous one.
    void setDocument(CDisplayDocument* value);
    CDisplayDocument* getDocument() const { return document; }

    // The document's visible colour bar, unchanged; else a new one with these settings.
    // Null without a document.
    CColorBar* findOrCreateColorBar(CRuler* ruler, int left, int top, int bandWidth,
                                    int bandHeight);
    // The document's visible colour bar shows the scale.
    void attachRuler(CRuler* ruler);
    void draw(int viewWidth, int viewHeight);

    CDisplayInterface* canvas;

private:
    CColorBar* findColorBar() const;
    void repaint();

    CDisplayDocument* document = nullptr;
    // The canvas still shows another document.
    bool stale = false;
};
