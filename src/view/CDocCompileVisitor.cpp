/*
 * Paints a document by double dispatch: each group hands the visitor to its visible, non-null
 * children in order, texts and rectangles load their colours and size into the canvas before
 * drawing, and a colour bar draws itself onto the canvas.
 */
#include "view/CDocCompileVisitor.h"

#include "view/CColorBar.h"
#include "view/CTextDocument.h"

void CDocCompileVisitor::visitGroup(CDocumentGroup* group) {
    for (CDocumentNode* child : group->getChildren()) {
        if (child != nullptr && child->isVisible()) {
            child->accept(*this);
        }
    }
}

// With the marker, a cross of two strokes through the position and the text beside it.
void CDocCompileVisitor::visitText(CTextDocument* text) {
    if (!text->isVisible()) {
        return;
    }
    canvas->setFontColor(text->getThirdColor());
    canvas->setBrushColor(text->getSecondColor());
    canvas->setFontSize(text->getSize());
    canvas->setPenColor(text->getColor());
    if (!text->marker) {
        canvas->textOut(text->x, text->y, text->text);
        return;
    }
    // The line leaves out its end point, so x - 5 to x + 6 covers x - 5 through x + 5, eleven
    // pixels centred on the position, and the same vertically; the text starts at the cross's
    // right arm.
    canvas->line(text->x - 5, text->y, text->x + 6, text->y);
    canvas->line(text->x, text->y - 5, text->x, text->y + 6);
    canvas->textOut(text->x + 5, text->y, text->text);
}

void CDocCompileVisitor::visitRect(CRectDocument* rect) {
    if (!rect->isVisible()) {
        return;
    }
    canvas->setFontColor(rect->getThirdColor());
    canvas->setBrushColor(rect->getSecondColor());
    canvas->setFontSize(rect->getSize());
    canvas->fillRect(rect->rect);
}

void CDocCompileVisitor::visitColorBar(CColorBar* bar) {
    bar->draw(*canvas);
}
