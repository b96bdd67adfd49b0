#pragma once

#include "model/mesh/CNode.h"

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
// In a list sorted by x: k := the entry at or below x within the last bracket of a
// bisection, so a probe equal to the upper entry of that bracket gives the lower one. False,
// k unchanged, for an empty list or an x outside [first x, last x].
bool findIndex(const std::vector<CNodeCompareX>& list, double x, unsigned& k);
