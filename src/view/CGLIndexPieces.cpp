/*
 * Keeps each run of primitive indices as pieces of 16-bit offsets from a base vertex, falling back
 * to one piece of 32-bit indices for the whole run when a primitive spans more than 65535 vertices
 * or when the pieces average under 4096 indices. Calls go beginRun, then add for each primitive,
 * then endRun, which reports the run's pieces and starts an empty run; takeOpenRun returns the
 * run's absolute indices and empties it. All runs share the piece list and the two index arrays,
 * each run owning their tails from runFirstPiece.
 */
#include "view/CGLIndexPieces.h"

#include <algorithm>

namespace {

// An offset above this no longer fits in 16 bits.
constexpr std::uint32_t span16 = 0xFFFF;

// Capacity times element size: the bytes allocated, not the bytes used.
template <class V> std::size_t held(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

} // namespace

void CGLIndexPieces::beginRun(unsigned step) {
    runFirstPiece = pieces_.size();
    runCount = 0;
    runStep = step;
    runWide = false;
    pieceOpen = false;
}

void CGLIndexPieces::add(const std::uint32_t* primitive, std::size_t count) {
    if (count == 0) {
        return;
    }
    // A wide run takes each primitive as it is, into the run's one wide piece.
    if (runWide) {
        wides.insert(wides.end(), primitive, primitive + count);
        pieces_.back().count += count;
        runCount += count;
        return;
    }
    // A primitive starts a new piece when no piece is open or an index lies outside the open
    // piece's 65536-vertex window.
    if (!pieceOpen || !fitsOpenPiece(primitive, count)) {
        const auto [low, high] = std::minmax_element(primitive, primitive + count);
        // After widenRun sets runWide, the recursive call takes the wide branch, so it recurses
        // only once.
        if (*high - *low > span16) {
            widenRun();
            add(primitive, count);
            return;
        }
        startPiece(*low, *high);
    }
    Piece& open = pieces_.back();
    // The narrowing cast is exact: either fitsOpenPiece or the base chosen by startPiece keeps
    // every offset within 65535.
    for (std::size_t i = 0; i < count; ++i) {
        shorts.push_back(static_cast<std::uint16_t>(primitive[i] - open.base));
    }
    open.count += count;
    runCount += count;
}

bool CGLIndexPieces::fitsOpenPiece(const std::uint32_t* primitive, std::size_t count) const {
    // An index below the base wraps round past the window as well.
    const std::uint32_t base = pieces_.back().base;
    bool fits = true;
    for (std::size_t i = 0; i < count; ++i) {
        fits = fits && primitive[i] - base <= span16;
    }
    return fits;
}

void CGLIndexPieces::startPiece(std::uint32_t low, std::uint32_t high) {
    // As far below the first primitive as the highest index allows, up to the reach back,
    // for later primitives that share older vertices.
    const std::uint32_t floor = high > span16 ? high - span16 : 0;
    Piece piece;
    // For example, low 10000 and high 12000 give a floor of 0 and a base of 5904, leaving room for
    // later primitives that reach back to older vertices.
    piece.base = std::max(floor, low > reachBack ? low - reachBack : 0);
    piece.first = shorts.size();
    pieces_.push_back(piece);
    pieceOpen = true;
}

// The run's first piece gives where its short indices begin; with no pieces yet, nothing is cut
// from shorts.
void CGLIndexPieces::widenRun() {
    Piece wide;
    wide.wide = true;
    wide.first = wides.size();
    wide.count = runCount;
    const std::size_t firstShort =
        runFirstPiece < pieces_.size() ? pieces_[runFirstPiece].first : shorts.size();
    for (std::size_t p = runFirstPiece; p < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        for (std::size_t i = 0; i < piece.count; ++i) {
            wides.push_back(piece.base + shorts[piece.first + i]);
        }
    }
    shorts.resize(firstShort);
    pieces_.resize(runFirstPiece);
    pieces_.push_back(wide);
    runWide = true;
    pieceOpen = false;
}

std::vector<std::uint32_t> CGLIndexPieces::takeOpenRun() {
    std::vector<std::uint32_t> all;
    all.reserve(runCount);
    const std::size_t firstShort = runFirstPiece < pieces_.size() && !pieces_[runFirstPiece].wide
                                       ? pieces_[runFirstPiece].first
                                       : shorts.size();
    for (std::size_t p = runFirstPiece; p < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        for (std::size_t i = 0; i < piece.count; ++i) {
            all.push_back(piece.wide ? wides[piece.first + i]
                                     : piece.base + shorts[piece.first + i]);
        }
    }
    // The wide piece is the run's only piece, so its first index marks where wides is cut.
    if (runWide) {
        wides.resize(pieces_[runFirstPiece].first);
    } else {
        shorts.resize(firstShort);
    }
    pieces_.resize(runFirstPiece);
    beginRun(runStep);
    return all;
}

void CGLIndexPieces::endRun(std::size_t& first, std::size_t& count) {
    // A draw costs more than the indices it saves: many short pieces go as one of 32 bits.
    const std::size_t runPieces = pieces_.size() - runFirstPiece;
    // A single piece is never widened; several pieces averaging under 4096 indices each become one
    // wide piece, costing one draw.
    if (!runWide && runPieces > 1 && runCount / runPieces < 4096) {
        widenRun();
    }
    first = runFirstPiece;
    count = pieces_.size() - runFirstPiece;
    beginRun(0);
}

// Reserves only the short array; wide indices grow as they are added.
void CGLIndexPieces::reserve(std::size_t indices) {
    shorts.reserve(indices);
}

void CGLIndexPieces::shrinkToFit() {
    pieces_.shrink_to_fit();
    shorts.shrink_to_fit();
    wides.shrink_to_fit();
}

std::size_t CGLIndexPieces::bytes() const {
    return held(pieces_) + held(shorts) + held(wides);
}
