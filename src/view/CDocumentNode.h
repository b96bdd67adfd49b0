#pragma once

#include "model/tree/CDrawable.h"
#include "view/CDisplayInterface.h"

#include <vector>

class CColorBar;
class CDocumentGroup;
class CRectDocument;
class CTextDocument;

// Told by the nodes of a document whenever the overlay must be painted again.
class CEventInterface {
public:
    virtual void changed() = 0;

protected:
    ~CEventInterface() = default;
};

class CDocumentVisitor {
public:
    virtual void visitGroup(CDocumentGroup* group) = 0;
    virtual void visitText(CTextDocument* text) = 0;
    virtual void visitRect(CRectDocument* rect) = 0;
    virtual void visitColorBar(CColorBar* bar) = 0;
    virtual ~CDocumentVisitor() = default;
};

// A node of the overlay document. Its display attributes start white on black, size 10; a
// visibility change tells the owning document.
class CDocumentNode : public CDrawable {
public:
    explicit CDocumentNode(CEventInterface* owner) : owner(owner) {}
    virtual ~CDocumentNode() = default;
    CDocumentNode(const CDocumentNode&) = delete;
    CDocumentNode& operator=(const CDocumentNode&) = delete;

    virtual void accept(CDocumentVisitor& visitor) = 0;
    void setVisible(bool value) override;
    virtual void getRect(TRectangle& out) = 0;
    // The rectangle the node covers, computed anew.
    virtual void getExtent(TRectangle& out) = 0;
    virtual int getLeft() = 0;
    virtual int getTop() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;

    CEventInterface* owner;
};

// A node without children: its rectangle runs from its left and top over its width and height.
class CDocumentLeaf : public CDocumentNode {
public:
    using CDocumentNode::CDocumentNode;

    void getRect(TRectangle& out) override;
    void getExtent(TRectangle& out) override { getRect(out); }
};

// A node that owns its children, drawn in order; null entries are skipped.
class CDocumentGroup : public CDocumentNode {
public:
    using CDocumentNode::CDocumentNode;
    ~CDocumentGroup() override;

    void getRect(TRectangle& out) override { out = rect; }
    // The union of the children's extents; a group without children keeps its last one.
    void getExtent(TRectangle& out) override;
    int getLeft() override { return rect.left; }
    int getTop() override { return rect.top; }
    int getWidth() override { return rect.right - rect.left; }
    int getHeight() override { return rect.bottom - rect.top; }

    // Takes ownership and tells the document.
    void addChild(CDocumentNode* child);
    // Deletes every child and tells the document.
    void removeAll();
    const std::vector<CDocumentNode*>& getChildren() const { return children; }

protected:
    std::vector<CDocumentNode*> children;
    TRectangle rect;
};

// The root group of every document.
class CDocBranchGroup : public CDocumentGroup {
public:
    using CDocumentGroup::CDocumentGroup;
    void accept(CDocumentVisitor& visitor) override { visitor.visitGroup(this); }
};
