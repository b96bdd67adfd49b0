#pragma once

#include "model/mesh/CNodeSet.h"

// A node set layered over another: ids below the first own id belong to the base set (not
// owned) and are looked up there; its own nodes start at the first own id. Lookups answer both,
// so elements of the layer can name nodes of either; walks see only the set's own nodes.
class CLinkedNodeSet : public CNodeSet {
public:
    CLinkedNodeSet(CNodeSet* base, unsigned firstOwnId) : baseSet(base) { setBase(firstOwnId); }

    // Below the first own id the node goes to the base set.
    CNode* add(unsigned id, const CNode& node) override;
    CNode** address(unsigned id) override;
    // Lookups reach the base ids even while the set holds no node of its own.
    unsigned end() const override;
    unsigned lowest() const override;

    CNodeSet* baseSet;

private:
    CNode* nullCell = nullptr;
};
