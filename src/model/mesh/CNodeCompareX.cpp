/*
 * Sorts node pointers by x and bisects such a sorted list for the entry that brackets a given x.
 * assignSorted goes through sortNodesByX, which relies on CNodeCompareX::operator<; findIndex
 * expects a list already sorted that way.
 */
#include "model/mesh/CNodeCompareX.h"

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

bool findIndex(const std::vector<CNodeCompareX>& list, double x, unsigned& k) {
    if (list.empty() || x < list.front().node->x || x > list.back().node->x) {
        return false;
    }
    std::size_t lo = 0;
    std::size_t hi = list.size() - 1;
    // With xs 0, 1, 2, 3: x = 1.5 ends with lo 1 and hi 2, so k = 1; x = 3 ends with lo 2 and hi
    // 3, so k = 2. A one-entry list skips the loop and gives k = 0.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        const double at = list[mid].node->x;
        if (at < x) {
            lo = mid;
        } else if (at > x) {
            hi = mid;
        } else {
            lo = mid;
            break;
        }
    }
    k = static_cast<unsigned>(lo);
    return true;
}
