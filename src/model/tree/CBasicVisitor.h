/*
 * Declares the two-slot visitor of the model browser and its acceptor; a leaf's accept calls
 * visitLeaf and a group's calls visitGroup.
 */
#pragma once

class CEntityGroup;
class CEntityLeaf;

// The two-slot visitor of the model browser.
class CBasicVisitor {
public:
    virtual void visitLeaf(CEntityLeaf& leaf) = 0;
    virtual void visitGroup(CEntityGroup& group) = 0;

protected:
    ~CBasicVisitor() = default;
};

class CBasicAcceptor {
public:
    virtual void accept(CBasicVisitor& visitor) = 0;

protected:
    ~CBasicAcceptor() = default;
};
