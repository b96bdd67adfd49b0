/*
 * Records a component's immediate-mode drawing as a list of state ops and indexed runs over one
 * shared vertex pool, and replays it through client arrays. State calls become ops at once; begin
 * opens a run, each vertex finds or adds a pooled vertex and its index gathers into the run's
 * batches, and attributes set inside the run either keep one value or switch to per-vertex pools
 * through beginVarying. end turns the run into an op between the ops of its attributes. finish
 * frees the tables that only recording uses and either trims the rest or drops everything, and
 * replay walks the ops in order, drawing each run batch by batch.
 */
#include "view/CGLArrayRecording.h"

#include <GL/gl.h>
#include <algorithm>
#include <bit>

namespace {

// Marks a slot of the recent table that holds no vertex yet.
constexpr std::uint32_t none = ~std::uint32_t(0);
// A NaN that GL is never given: the attribute value of the vertices made before the attribute
// had a pool.
constexpr std::uint32_t unsetBits = 0x7FA5A5A5U;

std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Float by float: one wide compare of floats just stored one by one would wait for the stores.
bool sameBits(const float* a, const float* b, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        if (bitsOf(a[i]) != bitsOf(b[i])) {
            return false;
        }
    }
    return true;
}

float unsetValue() {
    return std::bit_cast<float>(unsetBits);
}

// Room for a node's vertex at a quarter of the vertices expected, at least 256 and at most 2^20
// nodes: a mesh meets its nodes again within a row of elements.
std::size_t tableSize(std::size_t expectedVertices) {
    // Always a power of two, so recentMask = size - 1 picks a slot by masking: 10000 expected
    // vertices need 2500 slots, and doubling from 256 stops at 4096.
    std::size_t size = 256;
    while (size < expectedVertices / 4 && size < (std::size_t(1) << 20)) {
        size *= 2;
    }
    return size;
}

// Capacity, not size: what the vector holds, which finish() trims.
template <class V> std::size_t held(const V& v) {
    return v.capacity() * sizeof(typename V::value_type);
}

} // namespace

CGLArrayRecording::CGLArrayRecording(std::size_t expectedVertices, std::size_t byteLimit)
    : recent(tableSize(expectedVertices), none), recentMask(recent.size() - 1),
      byteLimit(byteLimit) {
    // Grown by doubling, the arrays of a large drawing would be copied and touched again and
    // again: room for faces and edges of quads (six and two indices for every four vertices
    // sent) and for a vertex a node, with a margin; what is left over goes back in finish().
    indexBatches.reserve(3 * expectedVertices);
    // For 4096 expected vertices this is 1024 + 256 + 256 = 1536 vertices, or 4608 floats.
    positions.reserve(3 * (expectedVertices / 4 + expectedVertices / 16 + 256));
}

void CGLArrayRecording::push(Op::Kind kind, const std::array<float, 4>& values, unsigned name,
                             unsigned face) {
    Op op{kind};
    op.name = name;
    op.face = face;
    op.values = values;
    ops.push_back(op);
}

void CGLArrayRecording::enable(unsigned capability) {
    push(Op::enable, {}, capability);
    // Lighting is known only through the recording's own enable and disable; end() uses it to
    // leave out arrays that would not show.
    if (capability == GL_LIGHTING) {
        lighting = Lighting::on;
    }
}

void CGLArrayRecording::disable(unsigned capability) {
    push(Op::disable, {}, capability);
    if (capability == GL_LIGHTING) {
        lighting = Lighting::off;
    }
}

void CGLArrayRecording::polygonOffset(float factor, float units) {
    push(Op::polygonOffset, {factor, units});
}

void CGLArrayRecording::material(unsigned face, unsigned name, const float* values,
                                 unsigned count) {
    std::array<float, 4> v = {};
    // Fewer than four values leave the rest at zero; values past the fourth are not kept.
    std::copy_n(values, std::min(count, 4U), v.begin());
    push(Op::material, v, name, face);
}

void CGLArrayRecording::pointSize(float size) {
    push(Op::pointSize, {size});
}

void CGLArrayRecording::color(const float rgba[4]) {
    setAttribute(colorAttribute, rgba);
}

void CGLArrayRecording::diffuse(const float rgba[4]) {
    setAttribute(diffuseAttribute, rgba);
}

void CGLArrayRecording::normal(const double xyz[3]) {
    // GL keeps the normal in single precision.
    const float values[4] = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]),
                             static_cast<float>(xyz[2]), 0.0F};
    setAttribute(normalAttribute, values);
}

void CGLArrayRecording::setAttribute(Attribute a, const float* v) {
    static constexpr Op::Kind kinds[attributes] = {Op::normal, Op::color, Op::diffuse};
    const std::array<float, 4> values = {v[0], v[1], v[2], v[3]};
    // Outside a run the value becomes an op at once, and from then on the recording knows it.
    if (!open) {
        push(kinds[a], values);
        current[a] = {values, true};
        return;
    }
    InRun& r = inRun[a];
    if (r.set && !r.varies && sameBits(v, r.first.data(), width[a])) {
        return; // the run's value again, which is the current one
    }
    // Once set in the run, the attribute can no longer be taken from the state before the drawing
    // by a later vertex.
    unsetUnknown &= ~(1U << a);
    if (!r.set) {
        // With no index, corner or polygon corner yet, the run starts with this value.
        if (indexBatches.openCount() == 0 && cornerCount == 0 && polygon.empty()) {
            r.first = values;
        } else if (r.inherited) {
            replayable_ = false;
        } else {
            // The vertices so far took the value set before the run.
            r.first = current[a].values;
        }
        r.set = true;
    }
    // A second value in the run: from here the attribute comes from a pool.
    if (!r.varies && !sameBits(v, r.first.data(), width[a])) {
        beginVarying(a);
    }
    current[a] = {values, true};
}

void CGLArrayRecording::begin(unsigned primitive) {
    open = true;
    openRun = Run();
    // Quads are kept as triangles, so the batches are told three indices a primitive for them.
    openRun.primitive = primitive == GL_QUADS ? GL_TRIANGLES : primitive;
    cornersPerPrimitive = primitive == GL_QUADS       ? 4
                          : primitive == GL_TRIANGLES ? 3
                          : primitive == GL_LINES     ? 2
                          : primitive == GL_POINTS    ? 1
                                                      : 0;
    cornerCount = 0;
    polygon.clear();
    indexBatches.beginRun(cornersPerPrimitive == 4 ? 3 : cornersPerPrimitive);
    // Attributes neither known nor yet set in this run are marked; the run's first vertex turns
    // the marks into inherited.
    unsetUnknown = 0;
    for (unsigned a = 0; a < attributes; ++a) {
        inRun[a] = InRun();
        if (!current[a].known) {
            unsetUnknown |= 1U << a;
        }
    }
    varying = 0;
}

void CGLArrayRecording::vertex(float x, float y, float z, unsigned node) {
    // Past the byte limit vertices are dropped; the recording is already not replayable.
    if (full) {
        return;
    }
    if (unsetUnknown != 0) {
        for (unsigned a = 0; a < attributes; ++a) {
            if ((unsetUnknown & (1U << a)) != 0) {
                inRun[a].inherited = true;
            }
        }
        unsetUnknown = 0; // marked once is enough
    }
    // For lines the first end is pushed as a pending corner; when the segment turns out to be kept
    // already, resetting cornerCount drops that corner too.
    if (cornersPerPrimitive == 2) {
        if (cornerCount == 0) {
            firstEndNode = node;
        } else if (segmentKept(firstEndNode, node)) {
            cornerCount = 0;
            return;
        }
    }
    pushIndex(vertexIndex(x, y, z, node));
}

void CGLArrayRecording::pushIndex(std::uint32_t index) {
    if (cornersPerPrimitive == 0) {
        polygon.push_back(index);
        return;
    }
    // Corners gather until a primitive is complete, then go to the batches together.
    corners[cornerCount++] = index;
    if (cornerCount < cornersPerPrimitive) {
        return;
    }
    if (cornersPerPrimitive == 4) {
        // The corners from their own slots, one by one: a wider load of slots stored one by
        // one just before would wait for the stores.
        const std::uint32_t triangles[6] = {corners[0], corners[1], corners[2],
                                            corners[0], corners[2], index};
        indexBatches.add(triangles, 6);
    } else {
        indexBatches.add(corners, cornersPerPrimitive);
    }
    cornerCount = 0;
}

bool CGLArrayRecording::segmentKept(unsigned a, unsigned b) {
    if (a == b) {
        return false;
    }
    if (segments.empty()) {
        // Sized like the recent table, a power of two of at least 256, so the mask below picks a
        // slot.
        segments.resize(std::max<std::size_t>(recent.size(), 256));
    }
    // Keyed by the lower id, so 3-7 and 7-3 both land in the slot of 3 and compare 7.
    const std::uint32_t low = std::min(a, b);
    const std::uint32_t high = std::max(a, b);
    SegmentSlot& slot = segments[low & (segments.size() - 1)];
    // Another node holds the slot: it is taken over and that node's segments are forgotten.
    if (slot.node != low) {
        slot = SegmentSlot();
        slot.node = low;
    } else if (slot.others[0] == high || slot.others[1] == high || slot.others[2] == high) {
        return true;
    }
    // Newest first; a fourth segment from the same node pushes out the oldest.
    slot.others[2] = slot.others[1];
    slot.others[1] = slot.others[0];
    slot.others[0] = high;
    return false;
}

std::uint32_t CGLArrayRecording::vertexIndex(float x, float y, float z, unsigned node) {
    // Ids equal modulo the table size share a slot; matches() checks the position's bits, so a
    // clash only adds a vertex.
    std::uint32_t& slot = recent[node & recentMask];
    if (slot == none || !matches(slot, x, y, z)) {
        slot = addVertex(x, y, z);
    }
    return slot;
}

std::uint32_t CGLArrayRecording::addVertex(float x, float y, float z) {
    const auto index = static_cast<std::uint32_t>(positions.size() / 3);
    positions.push_back(x);
    positions.push_back(y);
    positions.push_back(z);
    // Each pooled attribute gets the current value for the new vertex, keeping every pool aligned
    // with positions at width[a] floats a vertex.
    if (pooled != 0) {
        for (unsigned a = 0; a < attributes; ++a) {
            if ((pooled & (1U << a)) != 0) {
                pool[a].insert(pool[a].end(), current[a].values.begin(),
                               current[a].values.begin() + width[a]);
            }
        }
    }
    // Looked at every few thousand vertices only: this is the recording's hot path.
    if ((index & 4095U) == 4095U && keptSoFar() > byteLimit) {
        full = true;
        replayable_ = false;
    }
    return index;
}

std::size_t CGLArrayRecording::keptSoFar() const {
    std::size_t floats = positions.size();
    for (const auto& p : pool) {
        floats += p.size();
    }
    return floats * sizeof(float) + indexBatches.indexCount() * sizeof(std::uint16_t);
}

bool CGLArrayRecording::matches(std::uint32_t index, float x, float y, float z) const {
    const float* p = &positions[3 * std::size_t(index)];
    if (bitsOf(p[0]) != bitsOf(x) || bitsOf(p[1]) != bitsOf(y) || bitsOf(p[2]) != bitsOf(z)) {
        return false;
    }
    // With nothing varying, the run's attributes are one value set before it, so the position
    // alone decides.
    if (varying == 0) {
        return true;
    }
    for (unsigned a = 0; a < attributes; ++a) {
        // Only the varying attributes are compared, against the value the next vertex would take.
        if (inRun[a].varies && !sameBits(&pool[a][width[a] * std::size_t(index)],
                                         current[a].values.data(), width[a])) {
            return false;
        }
    }
    return true;
}

void CGLArrayRecording::beginVarying(Attribute a) {
    inRun[a].varies = true;
    varying |= 1U << a;
    if ((pooled & (1U << a)) == 0) {
        // Vertices made before this pool get the unset value, so matches() does not take them for
        // a vertex of the current value.
        pool[a].assign(positions.size() / 3 * width[a], unsetValue());
        pooled |= 1U << a;
    }
    // Indices already in this run, pending corners and polygon corners are all redirected to
    // vertices holding the run's first value.
    if (indexBatches.openCount() != 0) {
        indexBatches.rewrite([this, a](std::uint32_t index) { return withValue(index, a); });
    }
    for (unsigned k = 0; k < cornerCount; ++k) {
        corners[k] = withValue(corners[k], a);
    }
    for (std::uint32_t& index : polygon) {
        index = withValue(index, a);
    }
}

std::uint32_t CGLArrayRecording::withValue(std::uint32_t vertex, Attribute a) {
    const std::array<float, 4>& value = inRun[a].first;
    const std::size_t v = vertex;
    // A vertex already holding the first value is shared as it is; otherwise a copy gets that
    // value and the vertex's other pooled values, and the old vertex stays for the runs using it.
    if (sameBits(&pool[a][width[a] * v], value.data(), width[a])) {
        return vertex;
    }
    const auto copy = static_cast<std::uint32_t>(positions.size() / 3);
    for (unsigned k = 0; k < 3; ++k) {
        positions.push_back(positions[3 * v + k]);
    }
    for (unsigned b = 0; b < attributes; ++b) {
        if ((pooled & (1U << b)) == 0) {
            continue;
        }
        for (unsigned k = 0; k < width[b]; ++k) {
            pool[b].push_back(b == a ? value[k] : pool[b][width[b] * v + k]);
        }
    }
    return copy;
}

void CGLArrayRecording::end() {
    static constexpr Op::Kind kinds[attributes] = {Op::normal, Op::color, Op::diffuse};
    open = false;
    // Kept to give the colour back after the colour material has taken it over during the replay.
    openRun.color = current[colorAttribute].values;
    openRun.colorKnown = current[colorAttribute].known;
    for (unsigned a = 0; a < attributes; ++a) {
        openRun.arrays[a] = inRun[a].varies;
        // An attribute held to one value is set by an op pushed before the run's own op.
        if (inRun[a].set && !inRun[a].varies) {
            push(kinds[a], inRun[a].first);
        }
    }
    // Lit, a colour array would not show; unlit, normal and diffuse arrays would not. With
    // lighting unknown, every varying array stays.
    if (lighting == Lighting::on) {
        openRun.arrays[colorAttribute] = false;
    } else if (lighting == Lighting::off) {
        openRun.arrays[normalAttribute] = false;
        openRun.arrays[diffuseAttribute] = false;
    }
    if (openRun.arrays[colorAttribute] && openRun.arrays[diffuseAttribute]) {
        replayable_ = false; // both would need the one colour array
    }
    if (!polygon.empty()) {
        indexBatches.add(polygon.data(), polygon.size());
    }
    // A run without indices, such as one whose segments were all drawn before, gets no op; its
    // batches are closed all the same.
    if (indexBatches.openCount() != 0) {
        indexBatches.endRun(openRun.firstBatch, openRun.batches);
        push(Op::run, {}, static_cast<unsigned>(runs.size()));
        runs.push_back(openRun);
    } else {
        indexBatches.endRun(openRun.firstBatch, openRun.batches);
    }
    // Pushed after the run's op, so the replay leaves each varying attribute at its last value, as
    // sending would.
    for (unsigned a = 0; a < attributes; ++a) {
        if (inRun[a].varies) {
            push(kinds[a], current[a].values);
        }
    }
}

void CGLArrayRecording::finish() {
    // Swapping with an empty vector frees the capacity, which clear() would keep.
    std::vector<std::uint32_t>().swap(polygon);
    Array<std::uint32_t>().swap(recent);
    Array<SegmentSlot>().swap(segments);
    // A draw from arrays costs more than a short glBegin/glEnd: a drawing of many short
    // primitives that cannot share one (a rod's line and point, polygons) is quicker sent.
    const std::size_t kept = indexBatches.indexCount();
    // Many runs of few indices each: 2000 runs holding 10000 indices, fewer than 16000, are not
    // replayed.
    if (runs.size() >= 1024 && kept < 8 * runs.size()) {
        replayable_ = false;
    }
    if (!replayable_) {
        drop();
        return;
    }
    // A pool that no run draws from is freed; the others are trimmed.
    for (unsigned a = 0; a < attributes; ++a) {
        const bool used =
            std::any_of(runs.begin(), runs.end(), [a](const Run& run) { return run.arrays[a]; });
        if (!used) {
            Array<float>().swap(pool[a]);
        } else {
            pool[a].shrink_to_fit();
        }
    }
    positions.shrink_to_fit();
    indexBatches.shrinkToFit();
    ops.shrink_to_fit();
    runs.shrink_to_fit();
}

void CGLArrayRecording::drop() {
    *this = CGLArrayRecording(0);
    Array<std::uint32_t>().swap(recent);
    replayable_ = false;
}

std::size_t CGLArrayRecording::bytes() const {
    std::size_t total = held(ops) + held(runs) + held(positions) + indexBatches.bytes();
    for (const auto& p : pool) {
        total += held(p);
    }
    return total;
}

void CGLArrayRecording::apply(const Op& op) {
    switch (op.kind) {
    case Op::enable:
        glEnable(op.name);
        break;
    case Op::disable:
        glDisable(op.name);
        break;
    case Op::polygonOffset:
        glPolygonOffset(op.values[0], op.values[1]);
        break;
    case Op::material:
        glMaterialfv(op.face, op.name, op.values.data());
        break;
    case Op::pointSize:
        glPointSize(op.values[0]);
        break;
    case Op::color:
        glColor4fv(op.values.data());
        break;
    case Op::diffuse:
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, op.values.data());
        break;
    case Op::normal:
        glNormal3fv(op.values.data());
        break;
    // Runs are drawn by replay(); apply has nothing to do for them.
    case Op::run:
        break;
    }
}

void CGLArrayRecording::replay() const {
    // The vertex array is enabled once around all runs; the ops between runs do not touch it.
    if (!runs.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
    }
    for (const Op& op : ops) {
        if (op.kind == Op::run) {
            replayRun(runs[op.name]);
        } else {
            apply(op);
        }
    }
    if (!runs.empty()) {
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}

void CGLArrayRecording::replayRun(const Run& run) const {
    if (run.arrays[normalAttribute]) {
        glEnableClientState(GL_NORMAL_ARRAY);
    }
    // Colours and diffuse colours share the one colour array; drawBatch takes the colour pool when
    // both are set.
    const bool colors = run.arrays[colorAttribute] || run.arrays[diffuseAttribute];
    if (run.arrays[diffuseAttribute]) {
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    if (colors) {
        glEnableClientState(GL_COLOR_ARRAY);
    }
    for (std::size_t p = run.firstBatch; p < run.firstBatch + run.batches; ++p) {
        drawBatch(run, indexBatches.batch(p));
    }
    if (colors) {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if (run.arrays[diffuseAttribute]) {
        glDisable(GL_COLOR_MATERIAL);
        // The colour the drawing had set stays the current one.
        if (run.colorKnown) {
            glColor4fv(run.color.data());
        }
    }
    if (run.arrays[normalAttribute]) {
        glDisableClientState(GL_NORMAL_ARRAY);
    }
}

void CGLArrayRecording::drawBatch(const Run& run, const Batch& batch) const {
    const std::size_t base = batch.base;
    // Pointers start at the batch's base vertex, so a 16-bit index i names vertex base + i: base
    // 70000 and index 5 give vertex 70005.
    glVertexPointer(3, GL_FLOAT, 0, positions.data() + 3 * base);
    if (run.arrays[normalAttribute]) {
        glNormalPointer(GL_FLOAT, 0, pool[normalAttribute].data() + 3 * base);
    }
    if (run.arrays[colorAttribute] || run.arrays[diffuseAttribute]) {
        const Attribute a = run.arrays[colorAttribute] ? colorAttribute : diffuseAttribute;
        glColorPointer(4, GL_FLOAT, 0, pool[a].data() + 4 * base);
    }
    const auto count = static_cast<GLsizei>(batch.count);
    // Wide batches hold 32-bit indices, the others 16-bit ones.
    if (batch.wide) {
        glDrawElements(run.primitive, count, GL_UNSIGNED_INT,
                       indexBatches.wideIndices() + batch.first);
    } else {
        glDrawElements(run.primitive, count, GL_UNSIGNED_SHORT,
                       indexBatches.shortIndices() + batch.first);
    }
}
