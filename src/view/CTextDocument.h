#pragma once

#include "view/CDocumentNode.h"

#include <string>

// A text at a canvas position, optionally marked by a cross. Nothing in the program makes one
// yet; its geometry is the point it stands at.
class CTextDocument : public CDocumentLeaf {
public:
    using CDocumentLeaf::CDocumentLeaf;

    void accept(CDocumentVisitor& visitor) override { visitor.visitText(this); }
    int getLeft() override { return x; }
    int getTop() override { return y; }
    int getWidth() override { return 1; }
    int getHeight() override { return 1; }

    int x = 0;
    int y = 0;
    std::wstring text;
    bool marker = false;
};

// A filled rectangle in the second colour.
class CRectDocument : public CDocumentLeaf {
public:
    using CDocumentLeaf::CDocumentLeaf;

    void accept(CDocumentVisitor& visitor) override { visitor.visitRect(this); }
    int getLeft() override { return rect.left; }
    int getTop() override { return rect.top; }
    int getWidth() override { return rect.right - rect.left; }
    int getHeight() override { return rect.bottom - rect.top; }

    TRectangle rect;
};
