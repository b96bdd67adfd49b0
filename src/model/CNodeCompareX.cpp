/*
 * Wraps node pointers so that std::sort orders them by x. assignSorted re-sorts the whole target,
 * so entries it held before are mixed in with the new ones.
 */
#include "model/CNodeCompareX.h"

#include "foundation/MessageException.h"

#include <algorithm>

bool CNodeCompareX::operator<(const CNodeCompareX& other) const {
    if (node == nullptr || other.node == nullptr) {
        throw NullPointerException();
    }
    return node->x < other.node->x;
}

void sortNodesByX(std::vector<CNodeCompareX>::iterator first,
                  std::vector<CNodeCompareX>::iterator last) {
    std::sort(first, last);
}

void assignSorted(const std::vector<CNode*>& source, std::vector<CNodeCompareX>& target) {
    for (CNode* node : source) {
        target.push_back(CNodeCompareX{node});
    }
    sortNodesByX(target.begin(), target.end());
}
