#pragma once

// The numberings the storage benchmarks compare: ids 1..N (dense); blocks of 10,000 ids a
// million apart (1000001.., 2000001.., ...), as models numbered per part in wide ranges
// come; and ids drawn at random from the eight-digit ones, in the order drawn.
#include <random>
#include <unordered_set>
#include <vector>

namespace id_numbering {

enum Kind { dense = 0, blocks = 1, random = 2 };

inline std::vector<unsigned> ids(int kind, unsigned count, unsigned seed) {
    std::vector<unsigned> out;
    out.reserve(count);
    if (kind == dense) {
        for (unsigned i = 1; i <= count; ++i) {
            out.push_back(i);
        }
    } else if (kind == blocks) {
        for (unsigned i = 0; i < count; ++i) {
            out.push_back((i / 10'000 + 1) * 1'000'000 + i % 10'000 + 1);
        }
    } else {
        std::mt19937 draw(seed);
        std::uniform_int_distribution<unsigned> pick(10'000'000, 99'999'999);
        std::unordered_set<unsigned> taken;
        while (out.size() < count) {
            const unsigned id = pick(draw);
            if (taken.insert(id).second) {
                out.push_back(id);
            }
        }
    }
    return out;
}

} // namespace id_numbering
