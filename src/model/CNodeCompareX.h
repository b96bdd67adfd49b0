#pragma once

#include "model/CNode.h"

#include <vector>

// Orders node pointers by x alone; a null node throws NullPointerException when compared.
struct CNodeCompareX {
    bool operator<(const CNodeCompareX& other) const;

    CNode* node = nullptr;
};

// Unstable: nodes of equal x keep no defined order.
void sortNodesByX(std::vector<CNodeCompareX>::iterator first,
                  std::vector<CNodeCompareX>::iterator last);
// Appends the source's pointers to the target and sorts the whole target by x.
void assignSorted(const std::vector<CNode*>& source, std::vector<CNodeCompareX>& target);
