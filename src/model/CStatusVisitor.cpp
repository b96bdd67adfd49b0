#include "model/CStatusVisitor.h"

#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"
#include "model/CElementSet.h"
#include "model/CNodeSet.h"

namespace {

// The ids that hold an entry: a table's id range may have gaps.
template <class Table> unsigned registered(Table& table) {
    unsigned n = 0;
    for (unsigned id = table.lowest(); id < table.end(); ++id)
        n += table.at(id) != nullptr ? 1 : 0;
    return n;
}

} // namespace

void CStatusVisitor::visitComponent(CComponentEntity& component) {
    items.push_back(
        {component.name, static_cast<unsigned>(component.elementIds->size()), component.id});
}

void CStatusVisitor::addSetCounts(CBranchGroup& group) {
    if (group.nodeSet != nullptr)
        nodeCount += registered(*group.nodeSet);
    if (group.elementSet != nullptr)
        elementCount += registered(*group.elementSet);
    visitChildren(group, *this);
}
