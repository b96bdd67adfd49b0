#pragma once

#include <cstdint>

// A number that changes whenever its owner's contents change and that no owner ever had
// before: something made from the owner (the view's recorded drawing) remembers the number it
// was made under and is made again when the number differs. Code that edits the owner's
// records in place, past the owner's own operations, calls touch().
class CEditStamp {
public:
    CEditStamp() = default;
    // A copy is new contents.
    CEditStamp(const CEditStamp&) {}
    CEditStamp& operator=(const CEditStamp&) {
        touch();
        return *this;
    }

    // Cheap enough for every record added: the new number is drawn when it is next asked for.
    void touch() { edited = true; }
    std::uint64_t stamp() const {
        if (edited) {
            value = next();
            edited = false;
        }
        return value;
    }

private:
    static std::uint64_t next();

    mutable std::uint64_t value = next();
    mutable bool edited = false;
};
