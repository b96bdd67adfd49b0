#pragma once

#include "model/tree/CEntityNode.h"

#include <memory>
#include <string>
#include <vector>

class CValueSet;
class CValueSetCollection;

// A group of the entity tree: owns its children (in order; null entries are skipped by
// every walk) and its value-set collection.
class CEntityGroup : public CEntityNode {
public:
    using CEntityNode::accept;

    CEntityGroup() : CEntityNode(L"") {}
    explicit CEntityGroup(const std::wstring& name) : CEntityNode(name) {}
    CEntityGroup(int id, const std::wstring& name) : CEntityNode(id, name) {}
    // The children first, in order, then the collection.
    ~CEntityGroup() override;

    // The group and every descendant take the flag, through a set-visible visitor.
    void setVisible(bool value) override;
    CFloatBox getBound() const override;
    bool computeBound(CFloatBox& out) override;

    virtual CValueSet* findValueSet(const std::wstring& setName);
    void accept(CBasicVisitor& visitor) override { visitor.visitGroup(*this); }

    // Takes ownership and gives the child back; null is ignored.
    template <class T> T* addChild(std::unique_ptr<T> child) {
        T* added = child.get();
        adopt(std::unique_ptr<CEntityNode>(std::move(child)));
        return added;
    }
    unsigned childCount() const { return static_cast<unsigned>(children.size()); }
    CEntityNode* childAt(unsigned i) const { return i < children.size() ? children[i] : nullptr; }
    CEntityNode* findChildById(int childId) const;
    // Exact, case-sensitive, this level only.
    CEntityNode* findChildByName(const std::wstring& childName) const;
    // Every slot holding `old` takes the replacement; `old` is not deleted. A null
    // replacement changes nothing and gives false, so a slot never loses its child unseen.
    bool replaceChild(CEntityNode* old, CEntityNode* replacement);
    // Deletes the children and the collection.
    void clear();
    // Deletes the children after the first count (what a failed step added).
    void truncateChildren(unsigned count);
    // Deletes the collection installed before; gives the new one.
    CValueSetCollection* setValueSetCollection(std::unique_ptr<CValueSetCollection> sets);
    // This group's collection, else the nearest ancestor's.
    CValueSetCollection* findValueSetCollection() const;
    // This group's own collection only; null when it has none.
    CValueSetCollection* ownValueSetCollection() const { return valueSets; }
    const std::vector<CEntityNode*>& getChildren() const { return children; }

protected:
    void adopt(std::unique_ptr<CEntityNode> child);

    CValueSetCollection* valueSets = nullptr;
    std::vector<CEntityNode*> children;
};

// Lets every non-null child accept the visitor, in order.
void visitChildren(CEntityGroup& group, CApplicationVisitor& visitor);
