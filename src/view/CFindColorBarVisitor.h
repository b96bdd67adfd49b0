#pragma once

#include "view/CDocumentNode.h"

// Finds the colour bar of a document: among the visible bars of one group the last wins, and
// once one is found no further group is searched.
class CFindColorBarVisitor : public CDocumentVisitor {
public:
    void visitGroup(CDocumentGroup* group) override {
        if (found != nullptr) {
            return;
        }
        for (CDocumentNode* child : group->getChildren()) {
            if (child != nullptr && child->isVisible()) {
                child->accept(*this);
            }
        }
    }
    void visitText(CTextDocument*) override {}
    void visitRect(CRectDocument*) override {}
    void visitColorBar(CColorBar* bar) override { found = bar; }

    CColorBar* found = nullptr;
};
