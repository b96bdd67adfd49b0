/*
 * Keeps repeated ids as one bit each, in pages of 65536 ids that are made only when an id falls in
 * them, and reports them once per file. add sets an id's bit and counts the id only when the bit
 * was clear, so an id given three times counts once. reportRepeatedIds writes one line for both
 * kinds through messageSink and then clears both, freeing their pages.
 */
#include "foundation/CRepeatedIds.h"

#include "foundation/CPostMessage.h"

namespace {

// Only the kinds that repeat are counted: a count of 0 says nothing.
std::wstring repeatedIdsWarning(const CRepeatedIds& elements, const CRepeatedIds& nodes) {
    const auto counted = [](const CRepeatedIds& ids, const wchar_t* kind) {
        return std::to_wstring(ids.count()) + kind + (ids.count() == 1 ? L" id" : L" ids");
    };
    std::wstring counts;
    std::wstring firsts;
    if (!elements.empty()) {
        counts = counted(elements, L" element");
        firsts = L"element " + std::to_wstring(elements.first());
    }
    if (!nodes.empty()) {
        counts += (counts.empty() ? L"" : L" and ") + counted(nodes, L" node");
        firsts += (firsts.empty() ? L"node " : L", node ") + std::to_wstring(nodes.first());
    }
    // One id in all, from either kind, gives "was"; any other total gives "were".
    const bool one = elements.count() + nodes.count() == 1;
    return L"Warnning : " + counts + (one ? L" was" : L" were") +
           L" given more than once (the first: " + firsts + L"); the later record of each is kept.";
}

} // namespace

void CRepeatedIds::add(unsigned id) {
    const std::size_t page = id >> pageShift;
    if (page >= pages.size()) {
        pages.resize(page + 1);
    }
    if (pages[page] == nullptr) {
        pages[page] = std::make_unique<std::uint64_t[]>(pageWords);
    }
    // Id 70000 lands in page 1 at bit 4464, which is bit 48 of word 69.
    const unsigned bit = id & ((1u << pageShift) - 1);
    std::uint64_t& word = pages[page][bit / wordBits];
    const std::uint64_t mask = std::uint64_t{1} << (bit % wordBits);
    if ((word & mask) != 0) {
        return;
    }
    word |= mask;
    if (count_ == 0) {
        first_ = id;
    }
    ++count_;
}

void CRepeatedIds::clear() {
    pages.clear();
    pages.shrink_to_fit();
    count_ = 0;
    first_ = 0;
}

void reportRepeatedIds(CRepeatedIds& elements, CRepeatedIds& nodes) {
    if (!elements.empty() || !nodes.empty()) {
        messageSink->println(repeatedIdsWarning(elements, nodes));
    }
    elements.clear();
    nodes.clear();
}
