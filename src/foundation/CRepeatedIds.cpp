#include "foundation/CRepeatedIds.h"

void CRepeatedIds::add(unsigned id) {
    if (ids.empty())
        first_ = id;
    ids.insert(id);
}

void CRepeatedIds::clear() {
    ids.clear();
    first_ = 0;
}

std::wstring repeatedIdsWarning(const CRepeatedIds& elements, const CRepeatedIds& nodes) {
    if (elements.empty() && nodes.empty())
        return {};
    std::wstring firsts;
    if (!elements.empty())
        firsts = L"element " + std::to_wstring(elements.first());
    if (!nodes.empty())
        firsts += (firsts.empty() ? L"node " : L", node ") + std::to_wstring(nodes.first());
    const auto counted = [](std::size_t count, const wchar_t* kind) {
        return std::to_wstring(count) + kind + (count == 1 ? L" id" : L" ids");
    };
    return L"Warnning : " + counted(elements.count(), L" element") + L" and " +
           counted(nodes.count(), L" node") + L" were given more than once (the first: " + firsts +
           L"); the later record of each is kept.";
}
