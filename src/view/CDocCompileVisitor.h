#pragma once

#include "view/CDocumentNode.h"

// Paints the visible nodes of a document onto a canvas; a hidden group hides all it holds.
class CDocCompileVisitor : public CDocumentVisitor {
public:
    explicit CDocCompileVisitor(CDisplayInterface* canvas) : canvas(canvas) {}

    void visitGroup(CDocumentGroup* group) override;
    void visitText(CTextDocument* text) override;
    void visitRect(CRectDocument* rect) override;
    void visitColorBar(CColorBar* bar) override;

    CDisplayInterface* canvas;
};
