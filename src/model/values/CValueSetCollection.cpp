#include "model/values/CValueSetCollection.h"

#include <algorithm>
#include <cwctype>

namespace {

std::wstring lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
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
