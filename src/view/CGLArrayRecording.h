#pragma once

#include "platform/LargeArrayAllocator.h"
#include "view/CGLIndexBatches.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The drawing of one component as the draw agent gives it to OpenGL, kept in client vertex
// arrays and replayed with glDrawElements: every primitive, vertex and attribute as sent, in the
// same order (but for line segments sent again, below), so that the picture is the one sent
// vertex by vertex.
//
// Each glBegin/glEnd becomes a run of indices into one vertex pool. Vertices that are equal in
// position and in every attribute the run varies are kept once, so that a mesh whose faces share
// their nodes holds about one vertex per node: a vertex is looked for among the recent ones of
// its node. The indices are kept in 16 bits from a base vertex where a run's primitives lie close
// enough in the pool. An attribute that keeps one value over a run is set once before it, as GL
// would have it; one that varies comes from an array, and its last value is set again after the
// run, as sending would leave it. Lit per-vertex diffuse colours come through the colour
// material.
//
// Only what shows is drawn from arrays: lit, the colour does not, unlit, neither the normal nor
// the diffuse colour does; their last values are set all the same. A drawing that arrays cannot
// give exactly (an attribute that a run first takes from the GL state before the drawing and then
// sets itself, or colours and diffuse colours that both vary over a run whose lighting is not
// known) is not replayable: its owner sends it as it is. So is a drawing of many runs of a few
// vertices each, which arrays draw more slowly than sending does.
//
// A line segment between two nodes that an earlier segment of the drawing already joined is not
// kept: an element edge shared by its neighbours is drawn once instead of once for each of them.
// The first segment is the one kept, as the depth test keeps the first of two that lie on each
// other; only the pixels at the ends of a segment drawn the other way round can differ.
class CGLArrayRecording {
public:
    // `expectedVertices` sizes the table that finds a node's recent vertex. Once what the replay
    // would hold passes `byteLimit`, the recording takes no more vertices and is not replayable,
    // so a drawing that will not be kept does not first grow to its whole size.
    explicit CGLArrayRecording(std::size_t expectedVertices,
                               std::size_t byteLimit = std::numeric_limits<std::size_t>::max());

    // What the drawing sends, in order.
    void enable(unsigned capability);
    void disable(unsigned capability);
    void polygonOffset(float factor, float units);
    void material(unsigned face, unsigned name, const float* values, unsigned count);
    void pointSize(float size);
    void color(const float rgba[4]);
    void diffuse(const float rgba[4]);
    void normal(const double xyz[3]);
    void begin(unsigned primitive);
    // A vertex at a node. The node's id helps to find an equal vertex and names the ends of a
    // line segment.
    void vertex(float x, float y, float z, unsigned node);
    void end();

    // Ends the recording and lets go of what only the recording needed, and of everything when
    // it is not to be replayed.
    void finish();
    bool replayable() const { return replayable_; }
    void replay() const;
    // Bytes held for the replay.
    std::size_t bytes() const;

private:
    enum Attribute : unsigned { normalAttribute, colorAttribute, diffuseAttribute, attributes };

    template <class T> using Array = std::vector<T, platform::LargeArrayAllocator<T>>;

    struct Op {
        enum Kind : std::uint8_t {
            enable,
            disable,
            polygonOffset,
            material,
            pointSize,
            color,
            diffuse,
            normal,
            run
        };
        Kind kind;
        unsigned name = 0;
        unsigned face = 0;
        std::array<float, 4> values = {};
    };

    using Batch = CGLIndexBatches::Batch;

    struct Run {
        unsigned primitive = 0;
        std::size_t firstBatch = 0;
        std::size_t batches = 0;
        // Which attributes come from arrays.
        bool arrays[attributes] = {};
        // The colour set when the run ended, given again after the colour material.
        std::array<float, 4> color = {};
        bool colorKnown = false;
    };

    // The value an attribute has now, as the recording knows it.
    struct Current {
        std::array<float, 4> values = {};
        bool known = false;
    };

    // What the open run has seen of an attribute.
    struct InRun {
        std::array<float, 4> first = {};
        bool set = false;
        bool varies = false;
        // A vertex took the attribute from the state before the drawing.
        bool inherited = false;
    };

    static constexpr unsigned width[attributes] = {3, 4, 4};

    // At a node's id modulo the table's size: the node that holds the slot and the last three
    // segments kept from it to nodes of higher ids.
    struct SegmentSlot {
        std::uint32_t node = ~std::uint32_t(0);
        std::uint32_t others[3] = {~std::uint32_t(0), ~std::uint32_t(0), ~std::uint32_t(0)};
    };

    // Lets go of everything; the drawing is not replayable from then on.
    void drop();
    // Four values (a normal's fourth is 0).
    void setAttribute(Attribute a, const float* values);
    void push(Op::Kind kind, const std::array<float, 4>& values, unsigned name = 0,
              unsigned face = 0);
    // The pool index of a vertex equal to the one given in position and in the attributes the
    // open run varies; a new one when none is at hand.
    std::uint32_t vertexIndex(float x, float y, float z, unsigned node);
    bool matches(std::uint32_t index, float x, float y, float z) const;
    std::uint32_t addVertex(float x, float y, float z);
    // What the replay would hold of what is recorded so far.
    std::size_t keptSoFar() const;
    // An attribute of the open run begins to vary: the run's vertices so far take its first
    // value, copied where a shared vertex holds another. The attribute's pool is made at the
    // first such run; the vertices before it hold a value that no attribute takes.
    void beginVarying(Attribute a);
    std::uint32_t withValue(std::uint32_t vertex, Attribute a);
    // Sent quads are split into the triangles (0, 1, 2) and (0, 2, 3), and drawn quads along the
    // other diagonal (seen with Mesa), which shows where colours run across a bent quad: a run of
    // quads is kept as those triangles. A primitive is held back until its last corner.
    void pushIndex(std::uint32_t index);
    // Whether a segment between the two nodes was kept before; notes it when not. A segment
    // that leaves the table is kept again when it comes back, which only costs its drawing.
    bool segmentKept(unsigned a, unsigned b);
    void replayRun(const Run& run) const;
    void drawBatch(const Run& run, const Batch& batch) const;
    static void apply(const Op& op);

    std::vector<Op> ops;
    std::vector<Run> runs;
    Array<float> positions;
    Array<float> pool[attributes];
    CGLIndexBatches indexBatches;
    Current current[attributes];
    // Whether lighting is on, as the recording set it; unknown before it does.
    enum class Lighting { unknown, on, off } lighting = Lighting::unknown;
    // Recording only.
    InRun inRun[attributes];
    // Attributes, one bit each: neither set in the open run nor known before it; varying in the
    // open run; kept in a pool.
    unsigned unsetUnknown = 0;
    unsigned varying = 0;
    unsigned pooled = 0;
    bool open = false;
    Run openRun;
    // The corners of a primitive not yet complete, and how many make one (none: a polygon,
    // whose corners gather until the run ends).
    std::uint32_t corners[4] = {};
    unsigned cornerCount = 0;
    unsigned cornersPerPrimitive = 0;
    unsigned firstEndNode = 0;
    std::vector<std::uint32_t> polygon;
    Array<SegmentSlot> segments;
    // A node's most recent vertex, at its id modulo the table's size.
    Array<std::uint32_t> recent;
    std::size_t recentMask = 0;
    bool replayable_ = true;
    std::size_t byteLimit;
    bool full = false;
};
