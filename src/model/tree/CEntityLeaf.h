#pragma once

#include "model/tree/CEntityNode.h"

#include <string>

class CValueSet;
class CValueSetCollection;

// An end point of the entity tree, with its last computed bound.
class CEntityLeaf : public CEntityNode {
public:
    using CEntityNode::accept;

    explicit CEntityLeaf(const std::wstring& name) : CEntityNode(name) {}
    CEntityLeaf(int id, const std::wstring& name) : CEntityNode(id, name) {}

    void setVisible(bool value) override { visible = value; }
    CFloatBox getBound() const override { return bound; }

    void accept(CBasicVisitor& visitor) override { visitor.visitLeaf(*this); }
    // Looked up through the parent's collection (letter case ignored).
    virtual CValueSet* findValueSet(const std::wstring& setName);
    virtual CValueSetCollection* valueSetCollection();

    CFloatBox bound;
    bool lit = true;
};
