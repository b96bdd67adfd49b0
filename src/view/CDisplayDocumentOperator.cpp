/*
 * Keeps a borrowed document pointer and a stale flag, and draws through one canvas. setDocument
 * marks the canvas stale when the pointer changes. draw repaints only when the document has
 * changed or the canvas is stale, and blits on every call. Colour bar lookups go through a visitor
 * over the document's tree.
 */
#include "view/CDisplayDocumentOperator.h"

#include "view/CColorBar.h"
#include "view/CDisplayDocument.h"
#include "view/CDocCompileVisitor.h"
#include "view/CFindColorBarVisitor.h"

#include <exception>

void CDisplayDocumentOperator::setDocument(CDisplayDocument* value) {
    // Setting the same document again keeps what the canvas shows.
    if (value != document) {
        stale = true;
    }
    document = value;
}

CColorBar* CDisplayDocumentOperator::findColorBar() const {
    if (document == nullptr || document->root == nullptr) {
        return nullptr;
    }
    CFindColorBarVisitor visitor;
    document->root->accept(visitor);
    return visitor.found;
}

CColorBar* CDisplayDocumentOperator::findOrCreateColorBar(CRuler* ruler, int left, int top,
                                                          int bandWidth, int bandHeight) {
    if (document == nullptr || document->root == nullptr) {
        return nullptr;
    }
    if (CColorBar* found = findColorBar()) {
        return found;
    }
    // The document is the bar's owner, so the bar's setters raise the document's changed flag and
    // the next draw repaints.
    auto* bar = new CColorBar(document, ruler, left, top, bandWidth, bandHeight);
    document->root->addChild(bar);
    return bar;
}

void CDisplayDocumentOperator::attachRuler(CRuler* ruler) {
    if (CColorBar* bar = findColorBar()) {
        bar->setRuler(ruler);
    }
}

void CDisplayDocumentOperator::draw(int viewWidth, int viewHeight) {
    if (canvas == nullptr) {
        return;
    }
    if (document == nullptr || document->root == nullptr) {
        // Without a document the canvas is cleared and converted once, and nothing is blitted.
        if (stale) {
            canvas->setBrushColor(0);
            canvas->clear();
            canvas->toRGBA();
            stale = false;
        }
        return;
    }
    if (document->isChanged || stale) {
        repaint();
    }
    canvas->blit(viewWidth, viewHeight);
}

// A document that fails half-way keeps what it drew; it must not raise again on every frame.
void CDisplayDocumentOperator::repaint() {
    canvas->setBrushColor(0);
    canvas->clear();
    try {
        CDocCompileVisitor visitor(canvas);
        document->root->accept(visitor);
    } catch (const std::exception&) {
    }
    canvas->toRGBA();
    document->isChanged = false;
    stale = false;
}
