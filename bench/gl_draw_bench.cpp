// Frame time of the drawing of a flat grid of quads, in the three drawing modes, in a 1280 x 1024
// view with the model view's three lights: sent vertex by vertex in every paint (recorded:0) and
// replayed from the vertex arrays an earlier paint recorded (recorded:1); the first paints after
// a load, the second of which records, with the bytes the recording holds per quad; the
// other ways of keeping the drawing, measured on the 1 M-quad grid: an OpenGL display list of
// what the tree sends, and arrays of every quad's own vertices; the floors that OpenGL itself
// sets for the grid sent in immediate mode and from vertex arrays; and the pick of the element
// under the middle of the view on the 1 M-quad grid, the first one building the element octree
// and a later one using it. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/gl_draw_bench
#include "QtBenchmarkMain.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "view/CGLArrayRecording.h"
#include "view/CGLCompileVisitor.h"
#include "view/CProjectOctTreePickupVisitor.h"
#include "view/CSilhouette.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// n x n unit quads over [0, n] x [0, n], one component, every node shared by its neighbours;
// bent, every quad has a normal of its own.
std::unique_ptr<CBranchGroup> makeGrid(unsigned n, bool bent = false) {
    auto root = std::make_unique<CBranchGroup>(L"Root");
    CNodeSet* nodes = root->setNodeSet(std::make_unique<CNodeSet>());
    auto madeElements = std::make_unique<CBasicElementSet>();
    CBasicElementSet* elements = madeElements.get();
    root->setElementSet(std::move(madeElements));
    const unsigned row = n + 1;
    for (unsigned j = 0; j <= n; ++j)
        for (unsigned i = 0; i <= n; ++i)
            nodes->add(1 + i + j * row,
                       CNode(1 + i + j * row, i, j, bent ? 0.3 * std::sin(0.1 * i * j) : 0.0));
    auto part = std::make_unique<CComponentEntity>(L"Square");
    part->setColor(0x3399CC);
    part->elementIds->reserve(std::size_t(n) * n);
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = 0; i < n; ++i) {
            const unsigned id = 1 + i + j * n;
            const unsigned a = 1 + i + j * row;
            elements->addQuad(id, CQuad(id, a, a + 1, a + 1 + row, a + row));
            part->elementIds->push_back(id);
        }
    root->addChild(std::move(part));
    return root;
}

void setLights() {
    const float specular[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    const float diffuse[4] = {0.5F, 0.5F, 0.5F, 1.0F};
    const float ambient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    const float positions[3][4] = {{1, 1, 1, 0}, {-1, 1, 1, 0}, {0, -1, 1, 0}};
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    for (int i = 0; i < 3; ++i) {
        const GLenum light = GL_LIGHT0 + i;
        glEnable(light);
        glLightfv(light, GL_SPECULAR, specular);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_AMBIENT, ambient);
        glLightfv(light, GL_POSITION, positions[i]);
    }
}

struct View {
    TGLPaintBox box;
    CGLCompileVisitor visitor;
    bool ready = false;

    View() {
        box.resize(1280, 1024);
        box.setVisibleOrigin(false);
        box.show();
        ready = box.waitForContext(10000);
        if (ready) {
            box.makeCurrent();
            visitor.init();
            setLights();
        }
    }
};

// Made at the first benchmark and destroyed before the QApplication.
std::unique_ptr<View> theView;

View& view() {
    if (!theView)
        theView = std::make_unique<View>();
    return *theView;
}

CBranchGroup& grid(unsigned n) {
    static std::map<unsigned, std::unique_ptr<CBranchGroup>> grids;
    std::unique_ptr<CBranchGroup>& g = grids[n];
    if (!g)
        g = makeGrid(n);
    return *g;
}

// n x n rods along the rows of a grid over [0, n] x [0, n], one component: every rod is a line
// and a point, two primitives that do not share one glBegin.
std::unique_ptr<CBranchGroup> makeRods(unsigned n) {
    auto root = std::make_unique<CBranchGroup>(L"Root");
    CNodeSet* nodes = root->setNodeSet(std::make_unique<CNodeSet>());
    auto madeElements = std::make_unique<CBasicElementSet>();
    CBasicElementSet* elements = madeElements.get();
    root->setElementSet(std::move(madeElements));
    const unsigned row = n + 1;
    for (unsigned j = 0; j <= n; ++j)
        for (unsigned i = 0; i <= n; ++i)
            nodes->add(1 + i + j * row, CNode(1 + i + j * row, i, j, 0.0));
    auto part = std::make_unique<CComponentEntity>(L"Rods");
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = 0; i < n; ++i) {
            const unsigned id = 1 + i + j * n;
            const unsigned a = 1 + i + j * row;
            elements->addRod(id, CRod(id, a, a + 1));
            part->elementIds->push_back(id);
        }
    root->addChild(std::move(part));
    return root;
}

// The n x n grid filling 1000 pixels of the view.
void placeView(View& v, unsigned n) {
    v.box.setRotateCenter(Point3<float>(n / 2.0F, n / 2.0F, 0.0F));
    v.box.setZbufDist(10.0);
    v.box.setViewDistance(-5.0);
    v.box.setScreenScale(2000.0 / n);
}

// Frames of the n x n grid filling 1000 pixels of the view, each finished before the next.
void timeFrames(benchmark::State& state, unsigned n, TGLPaintBox::TNotifyEvent draw) {
    View& v = view();
    if (!v.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    placeView(v, n);
    v.box.OnPaint = std::move(draw);
    // The first frame of a new GL state compiles its shaders; the drawing is recorded in the
    // second.
    for (int i = 0; i < 2; ++i) {
        v.box.Paint();
        glFinish();
    }
    for (auto _ : state) {
        v.box.Paint();
        glFinish();
    }
}

void BM_DrawQuadGrid(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    CBranchGroup& root = grid(n);
    CGLCompileVisitor& visitor = view().visitor;
    visitor.mode = static_cast<int>(state.range(1));
    visitor.setRecording(state.range(2) != 0);
    timeFrames(state, n, [&](TGLPaintBox*) { visitor.drawTree(root); });
    state.counters["quads"] = double(n) * n;
}

// Modes one after the other, each sent and replayed in turn, so that a change in the load of the
// machine shows in both.
BENCHMARK(BM_DrawQuadGrid)
    ->ArgNames({"n", "mode", "recorded"})
    ->ArgsProduct({{316, 1000}, {1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames of 250,000 rods filling 1000 pixels, edges only, sent and replayed: a drawing of many
// short primitives that cannot share one glBegin.
void BM_DrawRods(benchmark::State& state) {
    const unsigned n = 500;
    static const std::unique_ptr<CBranchGroup> rods = makeRods(n);
    CGLCompileVisitor& visitor = view().visitor;
    visitor.mode = CGLCompileVisitor::drawEdges;
    visitor.setRecording(state.range(0) != 0);
    timeFrames(state, n, [&](TGLPaintBox*) { visitor.drawTree(*rods); });
    state.counters["rods"] = double(n) * n;
}

BENCHMARK(BM_DrawRods)
    ->ArgNames({"recorded"})
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames of the 1 M-quad grid bent so that no two quads share a normal, faces only, sent and
// replayed, with the bytes the recording holds per quad.
void BM_DrawBentGrid(benchmark::State& state) {
    const unsigned n = 1000;
    static const std::unique_ptr<CBranchGroup> bent = makeGrid(n, true);
    CGLCompileVisitor& visitor = view().visitor;
    visitor.mode = CGLCompileVisitor::drawFaces;
    visitor.setRecording(state.range(0) != 0);
    timeFrames(state, n, [&](TGLPaintBox*) { visitor.drawTree(*bent); });
    state.counters["recording_bytes_per_quad"] = double(visitor.recorded().bytes()) / 1e6;
}

BENCHMARK(BM_DrawBentGrid)
    ->ArgNames({"recorded"})
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Bytes the process holds from the heap and from mappings.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

std::vector<unsigned char> readPicture() {
    std::vector<unsigned char> pixels(1280 * 1024 * 4);
    glReadPixels(0, 0, 1280, 1024, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

double differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    double count = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        count += std::memcmp(&a[i], &b[i], 3) != 0 ? 1 : 0;
    return count;
}

// The first three paints of the 1 M-quad grid, as after a load: the first one with nothing
// recorded, the second one recording (when recorded:1) and the third one replaying; with the
// bytes held afterwards per quad, by the process and by the recording, and the pixels in which
// the third picture differs from the first.
void BM_FirstFrames(benchmark::State& state) {
    const unsigned n = 1000;
    CBranchGroup& root = grid(n);
    View& v = view();
    CGLCompileVisitor& visitor = v.visitor;
    visitor.mode = static_cast<int>(state.range(0));
    visitor.setRecording(state.range(1) != 0);
    double held = 0.0;
    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
    double differing = 0.0;
    int paints = 0;
    timeFrames(state, n, [&](TGLPaintBox*) {
        visitor.dropRecorded();
        glFinish();
        const double before = heapBytes();
        auto start = std::chrono::steady_clock::now();
        visitor.drawTree(root);
        glFinish();
        first += milliseconds(start);
        const std::vector<unsigned char> sent = readPicture();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        start = std::chrono::steady_clock::now();
        visitor.drawTree(root);
        glFinish();
        second += milliseconds(start);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        start = std::chrono::steady_clock::now();
        visitor.drawTree(root);
        glFinish();
        third += milliseconds(start);
        held = heapBytes() - before;
        differing = differingPixels(sent, readPicture());
        ++paints;
    });
    state.counters["quads"] = double(n) * n;
    state.counters["first_ms"] = first / paints;
    state.counters["second_ms"] = second / paints;
    state.counters["third_ms"] = third / paints;
    state.counters["differing_pixels"] = differing;
    state.counters["held_bytes_per_quad"] = held / (double(n) * n);
    state.counters["recording_bytes_per_quad"] =
        double(visitor.recorded().bytes()) / (double(n) * n);
    v.box.makeCurrent();
    visitor.dropRecorded();
}

BENCHMARK(BM_FirstFrames)
    ->ArgNames({"mode", "recorded"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor that OpenGL itself sets: the grid's quads sent straight from their coordinates, one
// normal each, without the entity tree.
void BM_RawImmediateQuads(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    const bool lit = state.range(1) != 0;
    timeFrames(state, n, [&](TGLPaintBox*) {
        if (lit)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        glColor3f(0.8F, 0.6F, 0.2F);
        glBegin(GL_QUADS);
        for (unsigned j = 0; j < n; ++j)
            for (unsigned i = 0; i < n; ++i) {
                const auto x = static_cast<float>(i);
                const auto y = static_cast<float>(j);
                glNormal3d(0.0, 0.0, 1.0);
                glVertex3f(x, y, 0.0F);
                glVertex3f(x + 1, y, 0.0F);
                glVertex3f(x + 1, y + 1, 0.0F);
                glVertex3f(x, y + 1, 0.0F);
            }
        glEnd();
    });
}

BENCHMARK(BM_RawImmediateQuads)
    ->ArgNames({"n", "lit"})
    ->ArgsProduct({{1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same grid from client vertex arrays: one position and normal per node, the faces as indexed
// quads (lit) or the edges as indexed lines, four per quad as the drawing sends them (unlit).
void BM_RawVertexArrays(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    const bool faces = state.range(1) != 0;
    const unsigned row = n + 1;
    std::vector<float> positions;
    std::vector<unsigned> indices;
    for (unsigned j = 0; j <= n; ++j)
        for (unsigned i = 0; i <= n; ++i)
            positions.insert(positions.end(), {float(i), float(j), 0.0F});
    std::vector<float> normals(positions.size(), 0.0F);
    for (std::size_t k = 2; k < normals.size(); k += 3)
        normals[k] = 1.0F;
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = 0; i < n; ++i) {
            const unsigned a = i + j * row;
            const unsigned b = a + 1;
            const unsigned c = b + row;
            const unsigned d = a + row;
            if (faces)
                indices.insert(indices.end(), {a, b, c, d});
            else
                indices.insert(indices.end(), {a, b, b, c, c, d, d, a});
        }
    timeFrames(state, n, [&](TGLPaintBox*) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        if (faces) {
            glEnable(GL_LIGHTING);
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, normals.data());
        } else {
            glDisable(GL_LIGHTING);
            glColor3f(0.0F, 0.0F, 0.0F);
        }
        glDrawElements(faces ? GL_QUADS : GL_LINES, static_cast<GLsizei>(indices.size()),
                       GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    });
}

BENCHMARK(BM_RawVertexArrays)
    ->ArgNames({"n", "faces"})
    ->ArgsProduct({{1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

CComponentEntity& gridPart(CBranchGroup& root) {
    return static_cast<CComponentEntity&>(*root.getChildren()[0]);
}

// The recording alone: the tree walked and the 1 M-quad grid's drawing put into vertex arrays,
// nothing given to GL.
void BM_RecordGrid(benchmark::State& state) {
    CBranchGroup& root = grid(1000);
    CGLCompileVisitor& visitor = view().visitor;
    visitor.mode = static_cast<int>(state.range(0));
    visitor.setRecording(false);
    std::size_t bytes = 0;
    for (auto _ : state) {
        CGLArrayRecording recording(4 * gridPart(root).elementIds->size());
        visitor.drawAgent.recording = &recording;
        visitor.drawTree(root);
        visitor.drawAgent.recording = nullptr;
        recording.finish();
        bytes = recording.bytes();
    }
    state.counters["bytes_per_quad"] = double(bytes) / 1e6;
}

BENCHMARK(BM_RecordGrid)
    ->ArgNames({"mode"})
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arrays of every quad's own four vertices (position and normal) and every edge's two positions,
// drawn with glDrawArrays, as a simpler cache would build them from the grid's model: its quads
// resolved through the node set, each with the normal the drawing gives it.
struct PlainArrays {
    std::vector<float> facePositions;
    std::vector<float> faceNormals;
    std::vector<float> edgePositions;

    std::size_t bytes() const {
        return (facePositions.capacity() + faceNormals.capacity() + edgePositions.capacity()) *
               sizeof(float);
    }
};

bool unitNormal(const CNode* a, const CNode* b, const CNode* c, float out[3]) {
    const double ux = b->x - a->x, uy = b->y - a->y, uz = b->z - a->z;
    const double vx = c->x - a->x, vy = c->y - a->y, vz = c->z - a->z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0.0)
        return false;
    out[0] = static_cast<float>(nx / length);
    out[1] = static_cast<float>(ny / length);
    out[2] = static_cast<float>(nz / length);
    return true;
}

void pushPosition(std::vector<float>& to, const CNode* n) {
    to.insert(to.end(), {float(n->x), float(n->y), float(n->z)});
}

PlainArrays plainArrays(CBranchGroup& root, int mode) {
    PlainArrays a;
    CNodeSet& nodes = *root.getNodeSet();
    CElementSet& elements = *root.getElementSet();
    const std::size_t quads = gridPart(root).elementIds->size();
    a.facePositions.reserve(mode & 2 ? quads * 12 : 0);
    a.faceNormals.reserve(mode & 2 ? quads * 12 : 0);
    a.edgePositions.reserve(mode & 1 ? quads * 24 : 0);
    for (unsigned id : *gridPart(root).elementIds) {
        const CElement* e = elements.find(id);
        const CNode* q[4];
        bool all = e != nullptr;
        for (unsigned k = 0; k < 4 && all; ++k)
            all = (q[k] = nodes.find(e->nodes[k])) != nullptr;
        float normal[3];
        if (!all || !(unitNormal(q[0], q[1], q[2], normal) ||
                      unitNormal(q[1], q[2], q[3], normal) || unitNormal(q[2], q[3], q[0], normal)))
            continue;
        for (unsigned k = 0; k < 4; ++k) {
            if (mode & 2) {
                pushPosition(a.facePositions, q[k]);
                a.faceNormals.insert(a.faceNormals.end(), normal, normal + 3);
            }
            if (mode & 1) {
                pushPosition(a.edgePositions, q[k]);
                pushPosition(a.edgePositions, q[(k + 1) % 4]);
            }
        }
    }
    return a;
}

// The state the compile visitor sets around the grid's faces and edges.
void drawPlainArrays(const PlainArrays& a, int mode, COLORREF color) {
    const float rgba[4] = {colorFraction<float>(color, 0), colorFraction<float>(color, 1),
                           colorFraction<float>(color, 2), 1.0F};
    const float ambient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    glEnableClientState(GL_VERTEX_ARRAY);
    if (mode & 2) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialf(GL_FRONT, GL_SHININESS, 128.0F);
        glEnable(GL_LIGHTING);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
        if (mode == 3) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0F, 1.0F);
        }
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, a.facePositions.data());
        glNormalPointer(GL_FLOAT, 0, a.faceNormals.data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(a.facePositions.size() / 3));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (mode & 1) {
        glDisable(GL_LIGHTING);
        if (mode == 3)
            glColor4f(0.0F, 0.0F, 0.0F, 1.0F);
        else
            glColor4fv(rgba);
        glVertexPointer(3, GL_FLOAT, 0, a.edgePositions.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(a.edgePositions.size() / 3));
        glEnable(GL_LIGHTING);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Times a way of keeping the 1 M-quad grid's drawing in a mode (1 edges, 2 faces, 3 faces under
// edges): `build` makes it in the first paint, whose time is reported, and `draw` draws it in
// every paint; the pixels that differ from the picture the tree sends are counted.
void timeKept(benchmark::State& state, const std::function<void()>& build,
              const std::function<void()>& draw) {
    const unsigned n = 1000;
    const int mode = static_cast<int>(state.range(0));
    CBranchGroup& root = grid(n);
    View& v = view();
    if (!v.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    CGLCompileVisitor& visitor = v.visitor;
    visitor.mode = mode;
    visitor.setRecording(false);
    std::vector<unsigned char> sent;
    std::vector<unsigned char> kept;
    placeView(v, n);
    v.box.OnPaint = [&](TGLPaintBox*) {
        visitor.drawTree(root);
        glFinish();
        sent = readPicture();
    };
    v.box.Paint();
    double firstMs = 0.0;
    v.box.OnPaint = [&](TGLPaintBox*) {
        const auto start = std::chrono::steady_clock::now();
        build();
        draw();
        glFinish();
        firstMs = milliseconds(start);
        kept = readPicture();
    };
    v.box.Paint();
    timeFrames(state, n, [&](TGLPaintBox*) { draw(); });
    state.counters["first_ms"] = firstMs;
    state.counters["differing_pixels"] = differingPixels(sent, kept);
}

// Candidate: arrays of every quad's own vertices, drawn with glDrawArrays.
void BM_PlainArrays(benchmark::State& state) {
    CBranchGroup& root = grid(1000);
    const int mode = static_cast<int>(state.range(0));
    PlainArrays arrays;
    timeKept(
        state, [&] { arrays = plainArrays(root, mode); },
        [&] { drawPlainArrays(arrays, mode, gridPart(root).getColor()); });
    state.counters["bytes_per_quad"] = double(arrays.bytes()) / 1e6;
}

BENCHMARK(BM_PlainArrays)
    ->ArgNames({"mode"})
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Candidate: what the tree sends, compiled into an OpenGL display list and called.
void BM_DisplayList(benchmark::State& state) {
    CBranchGroup& root = grid(1000);
    CGLCompileVisitor& visitor = view().visitor;
    unsigned list = 0;
    double held = 0.0;
    timeKept(
        state,
        [&] {
            const double before = heapBytes();
            list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            visitor.drawTree(root);
            glEndList();
            held = heapBytes() - before;
        },
        [&] { glCallList(list); });
    view().box.makeCurrent();
    glDeleteLists(list, 1);
    state.counters["bytes_per_quad"] = held / 1e6;
}

BENCHMARK(BM_DisplayList)
    ->ArgNames({"mode"})
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The element under the middle of the view, the grid filling 1000 pixels of it.
const CElement* pickMiddle(CBranchGroup& root) {
    CCapturePoint capture(640.5, 512.5);
    CProjectOctTreePickupVisitor visitor(&capture, view().box.viewState());
    root.accept(visitor);
    return visitor.pickNearest();
}

void timePicks(benchmark::State& state, bool first) {
    const unsigned n = 1000;
    CBranchGroup& root = grid(n);
    View& v = view();
    if (!v.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    v.box.setRotateCenter(Point3<float>(n / 2.0F, n / 2.0F, 0.0F));
    v.box.setZbufDist(10.0);
    v.box.setViewDistance(-5.0);
    v.box.setScreenScale(2000.0 / n);
    v.box.makeCurrent();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            root.getElementSet()->deleteOctTree();
            state.ResumeTiming();
        } else if (root.getElementSet()->octTree() == nullptr) {
            state.PauseTiming();
            pickMiddle(root);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(pickMiddle(root));
    }
    state.counters["quads"] = double(n) * n;
    const CElement* found = pickMiddle(root);
    state.counters["picked"] = found != nullptr ? found->id : 0;
}

void BM_FirstPick(benchmark::State& state) {
    timePicks(state, true);
}
BENCHMARK(BM_FirstPick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LaterPick(benchmark::State& state) {
    timePicks(state, false);
}
BENCHMARK(BM_LaterPick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, [] { theView.reset(); });
}
