/*
 * Keeps the overlay tree in step with its owner: a visibility change, an added child or a cleared
 * group calls the owner's changed(). A group owns its children, deleting them in removeAll and in
 * its destructor, and caches the union of their extents in its rectangle.
 */
#include "view/CDocumentNode.h"

#include <algorithm>

void CDocumentNode::setVisible(bool value) {
    visible = value;
    if (owner != nullptr) {
        owner->changed();
    }
}

void CDocumentLeaf::getRect(TRectangle& out) {
    const int left = getLeft();
    const int top = getTop();
    // Right and bottom are inclusive: left 10 and width 4 give right 13.
    out = {left, top, left + getWidth() - 1, top + getHeight() - 1};
}

CDocumentGroup::~CDocumentGroup() {
    for (CDocumentNode* child : children) {
        delete child;
    }
}

void CDocumentGroup::getExtent(TRectangle& out) {
    // The first non-null child's extent seeds the union; with none, rect is left as it was and
    // returned.
    bool first = true;
    for (CDocumentNode* child : children) {
        if (child == nullptr) {
            continue;
        }
        TRectangle extent;
        child->getExtent(extent);
        if (first) {
            rect = extent;
            first = false;
        } else {
            rect = {std::min(rect.left, extent.left), std::min(rect.top, extent.top),
                    std::max(rect.right, extent.right), std::max(rect.bottom, extent.bottom)};
        }
    }
    out = rect;
}

void CDocumentGroup::addChild(CDocumentNode* child) {
    if (child == nullptr) {
        return;
    }
    children.push_back(child);
    if (owner != nullptr) {
        owner->changed();
    }
}

void CDocumentGroup::removeAll() {
    for (CDocumentNode* child : children) {
        delete child;
    }
    // Emptied after the deletes, so the group keeps no pointer to a deleted child.
    children.clear();
    if (owner != nullptr) {
        owner->changed();
    }
}
