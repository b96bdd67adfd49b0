#pragma once

#include "model/containers/CCollection.h"

// The id after the highest one in use, 1 for an empty table: the network numbers its new
// nodes and elements on from there. Removal leaves a table's end where it was, so the end is
// walked back to the last present entry.
template <class P> unsigned nextFreeId(CCollection<P>& table) {
    unsigned end = table.end();
    while (end > table.lowest() && table.find(end - 1) == nullptr) {
        --end;
    }
    return end == 0 || table.find(end - 1) == nullptr ? 1 : end;
}
