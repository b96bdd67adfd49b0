#include "model/values/CValueSetCollection.h"

#include "foundation/CStaticMethod.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <utility>

namespace {

std::wstring lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

// The sets that held a name before the one being named: their kinds, and whether one of them
// was in the collection before the file being read.
struct Holders {
    bool fromBefore = false;
    std::set<int> locations;
};

std::wstring kindOf(int location) {
    if (location == CValueSet::perElement) {
        return L"per element";
    }
    return location == CValueSet::perNode ? L"per node" : L"";
}

// What tells the set apart from the earlier holders: the file it came from, else what it holds,
// else nothing (a number will).
std::wstring qualifierOf(const Holders& held, const CValueSet& set, const std::wstring& source) {
    if (held.fromBefore && !source.empty()) {
        return source;
    }
    return held.locations.contains(set.location) ? L"" : kindOf(set.location);
}

// The names taken (lower-cased), and for each name and qualifier the number to try next:
// names are only ever taken, so the numbers below it stay taken, and a name that thousands of
// sets hold costs a look-up per set, not a walk over the numbers of those before it.
struct Naming {
    std::set<std::wstring> taken;
    std::map<std::pair<std::wstring, std::wstring>, unsigned> nextNumber;
};

// The first of "name (qualifier)", "name (qualifier, 2)", ... (or of "name (2)", "name (3)",
// ... without a qualifier) that no set holds; it is taken from then on.
std::wstring freeName(const std::wstring& name, const std::wstring& qualifier, Naming& naming) {
    unsigned& n = naming.nextNumber[{lowered(name), lowered(qualifier)}];
    for (n = std::max(n, qualifier.empty() ? 2u : 1u);; ++n) {
        std::wstring inBrackets = qualifier;
        if (n > 1) {
            inBrackets += (qualifier.empty() ? L"" : L", ") + std::to_wstring(n);
        }
        std::wstring candidate = name + L" (" + inBrackets + L")";
        if (naming.taken.insert(lowered(candidate)).second) {
            ++n;
            return candidate;
        }
    }
}

} // namespace

CValueSetCollection::~CValueSetCollection() {
    for (CValueSet* set : sets) {
        delete set;
    }
}

void CValueSetCollection::truncate(unsigned count) {
    while (sets.size() > count) {
        delete sets.back();
        sets.pop_back();
    }
}

CValueSet* CValueSetCollection::findByName(const std::wstring& name) const {
    const std::wstring wanted = lowered(name);
    for (CValueSet* set : sets) {
        if (set != nullptr && lowered(set->name) == wanted) {
            return set;
        }
    }
    return nullptr;
}

CValueSet* CValueSetCollection::findByName(const std::wstring& name,
                                           const CEntityNode& entity) const {
    const std::wstring wanted = lowered(name);
    CValueSet* first = nullptr;
    for (CValueSet* set : sets) {
        if (set == nullptr || lowered(set->name) != wanted) {
            continue;
        }
        if (set->belongsTo(entity)) {
            return set;
        }
        if (first == nullptr) {
            first = set;
        }
    }
    return first;
}

void CValueSetCollection::keepNamesApart(unsigned first, const std::wstring& sourcePath) {
    const std::wstring source = sourcePath.substr(CStaticMethod::getFolder(sourcePath).size());
    Naming naming;
    for (const CValueSet* set : sets) {
        if (set != nullptr) {
            naming.taken.insert(lowered(set->name));
        }
    }
    std::map<std::wstring, Holders> holders;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        CValueSet* set = sets[i];
        if (set == nullptr) {
            continue;
        }
        Holders& held = holders[lowered(set->name)];
        if (i >= first && !held.locations.empty()) {
            set->name = freeName(set->name, qualifierOf(held, *set, source), naming);
        }
        held.fromBefore = held.fromBefore || i < first;
        held.locations.insert(set->location);
    }
}
