#pragma once

#include "model/containers/CAutoArray.h"
#include "model/containers/CCollection.h"

// An owning table: keeps a copy of every record added and finds it by key. Stored records
// never move and are never freed one by one; a key added twice points at the newer copy
// while the older one stays in the storage until the set is cleared.
template <class T> class CTemplateSet : public CCollection<T*> {
public:
    CTemplateSet() = default;

    virtual T* add(unsigned key, const T& record) {
        this->prepare(key);
        T* stored = items.add(record);
        this->set(key, stored);
        return stored;
    }

    // Copies every record of the other table under the same key.
    virtual void addAll(CCollection<T*>* other) {
        if (other == nullptr) {
            return;
        }
        other->forEachEntry([this](unsigned key, const T* record) { add(key, *record); });
    }

    void clear() override {
        items.clear();
        CCollection<T*>::clear();
    }

    const CAutoArray<T>& storage() const { return items; }

private:
    CAutoArray<T> items;
};
