#pragma once

class CBranchGroup;
class CComponentEntity;
class CEntityGroup;
class CEntityNode;

// The visitor of the entity tree, one slot per entity kind. An entity's accept calls the
// one slot of its kind and never recurses: a visitor that wants a subtree walks a group's
// children itself. Contours and vector-arrow groups are view classes; they arrive here
// as the groups they are.
class CApplicationVisitor {
public:
    virtual void visitComponent(CComponentEntity& component) = 0;
    // No entity calls slots 1 and 3; they keep the slot order.
    virtual void visitSlot1(CEntityNode&) {}
    virtual void visitVisualVector(CEntityGroup& vectorGroup) = 0;
    virtual void visitSlot3(CEntityNode&) {}
    virtual void visitGrid(CEntityNode&) {}
    virtual void visitBranchGroup(CBranchGroup& group) = 0;
    virtual void visitContour(CEntityGroup& contour) = 0;

protected:
    ~CApplicationVisitor() = default;
};

class CApplicationAcceptor {
public:
    virtual void accept(CApplicationVisitor& visitor) = 0;

protected:
    ~CApplicationAcceptor() = default;
};
