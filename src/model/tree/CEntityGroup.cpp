/*
 * Implements a group that holds its children as raw owned pointers along with its value-set
 * collection. adopt sets a child's parent and stores it; the destructor, clear and
 * truncateChildren delete children. Bounds are merged over the children, and value-set lookups
 * climb to the nearest ancestor that has a collection.
 */
#include "model/tree/CEntityGroup.h"

#include "model/values/CValueSetCollection.h"
#include "model/visitors/CSetVisibleVisitor.h"

CEntityGroup::~CEntityGroup() {
    clear();
}

void CEntityGroup::setVisible(bool value) {
    CSetVisibleVisitor visitor(value);
    // Dispatches through the application-visitor accept, which each group subclass overrides with
    // its own slot.
    static_cast<CApplicationAcceptor&>(*this).accept(visitor);
}

CFloatBox CEntityGroup::getBound() const {
    CFloatBox box;
    // Merges over the non-null children; a group with none returns the default-constructed box.
    bool first = true;
    for (const CEntityNode* child : children) {
        if (child == nullptr) {
            continue;
        }
        if (first) {
            box = child->getBound();
            first = false;
        } else {
            box.merge(child->getBound());
        }
    }
    return box;
}

// Unlike getBound, this makes every child rescan; out is written only when some child reports a
// box, so a false result leaves out as the caller passed it.
bool CEntityGroup::computeBound(CFloatBox& out) {
    bool any = false;
    for (CEntityNode* child : children) {
        CFloatBox box;
        if (child == nullptr || !child->computeBound(box)) {
            continue;
        }
        if (any) {
            out.merge(box);
        } else {
            out = box;
            any = true;
        }
    }
    return any;
}

CValueSet* CEntityGroup::findValueSet(const std::wstring& setName) {
    CValueSetCollection* sets = findValueSetCollection();
    return sets != nullptr ? sets->findByName(setName) : nullptr;
}

void CEntityGroup::adopt(std::unique_ptr<CEntityNode> child) {
    if (child == nullptr) {
        return;
    }
    // The parent is set before ownership passes to the raw vector; from then on clear,
    // truncateChildren or the destructor deletes the child.
    child->parent = this;
    children.push_back(child.release());
}

CEntityNode* CEntityGroup::findChildById(int childId) const {
    for (CEntityNode* child : children) {
        if (child != nullptr && child->id == childId) {
            return child;
        }
    }
    return nullptr;
}

CEntityNode* CEntityGroup::findChildByName(const std::wstring& childName) const {
    for (CEntityNode* child : children) {
        if (child != nullptr && child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

bool CEntityGroup::replaceChild(CEntityNode* old, CEntityNode* replacement) {
    if (replacement == nullptr) {
        return false;
    }
    bool replaced = false;
    // Every slot is checked, not only the first, so a child listed twice is replaced in both.
    for (CEntityNode*& child : children) {
        if (child == old) {
            child = replacement;
            replacement->parent = this;
            replaced = true;
        }
    }
    return replaced;
}

void CEntityGroup::clear() {
    for (CEntityNode* child : children) {
        delete child;
    }
    children.clear();
    delete valueSets;
    valueSets = nullptr;
}

void CEntityGroup::truncateChildren(unsigned count) {
    // Deletes from the back: with count 2 and five children, entries 4, 3 and 2 go, in that order.
    while (children.size() > count) {
        delete children.back();
        children.pop_back();
    }
}

CValueSetCollection*
CEntityGroup::setValueSetCollection(std::unique_ptr<CValueSetCollection> sets) {
    delete valueSets;
    valueSets = sets.release();
    return valueSets;
}

CValueSetCollection* CEntityGroup::findValueSetCollection() const {
    if (valueSets != nullptr) {
        return valueSets;
    }
    return parent != nullptr ? parent->findValueSetCollection() : nullptr;
}

void visitChildren(CEntityGroup& group, CApplicationVisitor& visitor) {
    for (CEntityNode* child : group.getChildren()) {
        if (child != nullptr) {
            static_cast<CApplicationAcceptor&>(*child).accept(visitor);
        }
    }
}
