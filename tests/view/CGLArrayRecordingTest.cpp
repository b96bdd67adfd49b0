#include "view/CGLArrayRecording.h"
#include "model/tree/CComponentEntity.h"
#include "view/CGLDrawCache.h"

#include <GL/gl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
const double up[3] = {0.0, 0.0, 1.0};
const double side[3] = {1.0, 0.0, 0.0};

// Two triangles sharing an edge, with whatever the case sets between their vertices.
void triangles(CGLArrayRecording& r, const std::function<void(unsigned)>& beforeVertex) {
    const float xy[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    r.begin(GL_TRIANGLES);
    for (unsigned v = 0; v < 6; ++v) {
        beforeVertex(v);
        r.vertex(xy[v][0], xy[v][1], 0.0F, 1 + static_cast<unsigned>(xy[v][0] + 2 * xy[v][1]));
    }
    r.end();
}

// Arrays replay exactly only what they can give as sent; the rest is sent as it is.
TEST(CGLArrayRecording, IsReplayableOnlyWhereArraysGiveWhatWasSent) {
    struct Case {
        std::string what;
        std::function<void(CGLArrayRecording&)> record;
        bool replayable;
    } cases[] = {
        {"normals set per face, colours per vertex, lit",
         [](CGLArrayRecording& r) {
             r.enable(GL_LIGHTING);
             triangles(r, [&](unsigned v) {
                 if (v % 3 == 0)
                     r.normal(v == 0 ? up : side);
                 r.diffuse(v % 2 == 0 ? red : green);
                 r.color(v % 2 == 0 ? green : red);
             });
         },
         true},
        {"colours and diffuse colours both varying, lighting unknown",
         [](CGLArrayRecording& r) {
             triangles(r, [&](unsigned v) {
                 r.diffuse(v % 2 == 0 ? red : green);
                 r.color(v % 2 == 0 ? green : red);
             });
         },
         false},
        {"the normal before the drawing taken, then one set within the run",
         [](CGLArrayRecording& r) {
             r.enable(GL_LIGHTING);
             triangles(r, [&](unsigned v) {
                 if (v == 3)
                     r.normal(up);
             });
         },
         false},
        {"the normal before the drawing taken throughout",
         [](CGLArrayRecording& r) {
             r.enable(GL_LIGHTING);
             triangles(r, [](unsigned) {});
         },
         true},
        {"a line and a point for each of 1024 rods, quicker sent",
         [](CGLArrayRecording& r) {
             for (unsigned i = 0; i < 1024; ++i) {
                 const auto x = static_cast<float>(i);
                 r.begin(GL_LINES);
                 r.vertex(x, 0.0F, 0.0F, 2 * i);
                 r.vertex(x, 1.0F, 0.0F, 2 * i + 1);
                 r.end();
                 r.pointSize(1.0F);
                 r.begin(GL_POINTS);
                 r.vertex(x, 1.0F, 0.0F, 2 * i + 1);
                 r.end();
             }
         },
         false},
        {"a normal set before the run, another within it",
         [](CGLArrayRecording& r) {
             r.normal(side);
             r.enable(GL_LIGHTING);
             triangles(r, [&](unsigned v) {
                 if (v == 3)
                     r.normal(up);
             });
         },
         true},
    };
    for (const Case& c : cases) {
        CGLArrayRecording recording(16);
        c.record(recording);
        recording.finish();
        EXPECT_EQ(recording.replayable(), c.replayable) << c.what;
    }
}

// A segment between two nodes that an earlier segment already joined, either way round, is not
// kept: a grid's edges sent once for each quad that has them hold as much as each edge sent once.
TEST(CGLArrayRecording, KeepsASegmentBetweenTwoNodesOnce) {
    const unsigned n = 3;
    const auto node = [](unsigned i, unsigned j) { return 1 + i + (n + 1) * j; };
    const auto end = [&](CGLArrayRecording& r, unsigned i, unsigned j) {
        r.vertex(static_cast<float>(i), static_cast<float>(j), 0.0F, node(i, j));
    };
    CGLArrayRecording perQuad(64);
    perQuad.begin(GL_LINES);
    for (unsigned j = 0; j < n; ++j)
        for (unsigned i = 0; i < n; ++i) {
            const unsigned corners[5][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}, {i, j}};
            for (unsigned k = 0; k < 4; ++k) {
                end(perQuad, corners[k][0], corners[k][1]);
                end(perQuad, corners[k + 1][0], corners[k + 1][1]);
            }
        }
    perQuad.end();
    CGLArrayRecording perEdge(64);
    perEdge.begin(GL_LINES);
    for (unsigned j = 0; j <= n; ++j)
        for (unsigned i = 0; i < n; ++i) {
            end(perEdge, i, j);
            end(perEdge, i + 1, j);
            end(perEdge, j, i);
            end(perEdge, j, i + 1);
        }
    perEdge.end();
    perQuad.finish();
    perEdge.finish();
    ASSERT_TRUE(perQuad.replayable());
    EXPECT_EQ(perQuad.bytes(), perEdge.bytes());
}

// The first paint under a key sends, the next one records; a drawing that cannot be replayed
// is sent in every paint after that without being recorded again, until the key changes.
TEST(CGLDrawCache, RecordsInTheSecondPaintAndSendsWhatItCannotReplay) {
    CComponentEntity part(L"part");
    CGLDrawCache cache;
    std::vector<std::string> given;
    const auto send = [&](CGLArrayRecording* into) {
        given.push_back(into != nullptr ? "recorded" : "sent");
        if (into != nullptr) {
            triangles(*into, [&](unsigned v) {
                into->diffuse(v % 2 == 0 ? red : green);
                into->color(v % 2 == 0 ? green : red);
            });
        }
    };
    CGLDrawKey key;
    for (int paint = 0; paint < 3; ++paint) {
        cache.beginFrame();
        cache.draw(part, key, send);
        cache.endFrame();
    }
    EXPECT_EQ(given, (std::vector<std::string>{"sent", "recorded", "sent", "sent"}));
    EXPECT_EQ(cache.recordings(), 1U);
    EXPECT_EQ(cache.replayed(), 0U);

    given.clear();
    key.mode = 1;
    cache.beginFrame();
    cache.draw(part, key, send);
    cache.endFrame();
    EXPECT_EQ(given, (std::vector<std::string>{"sent"}));
    cache.beginFrame();
    cache.endFrame();
    EXPECT_EQ(cache.size(), 0U) << "not drawn in a frame: dropped";
}

// Arrays that would hold more than the budget for the component's elements are let go and the
// component is sent, so a curved mesh does not double its memory for a faster replay.
TEST(CGLDrawCache, SendsADrawingWhoseArraysPassTheBudget) {
    CComponentEntity part(L"part");
    CGLDrawCache cache;
    std::vector<std::string> given;
    CGLDrawKey key;
    key.elementCount = 1; // six vertices of their own: more than one element's budget
    for (int paint = 0; paint < 3; ++paint) {
        cache.beginFrame();
        cache.draw(part, key, [&](CGLArrayRecording* into) {
            given.push_back(into != nullptr ? "recorded" : "sent");
            if (into == nullptr)
                return;
            into->enable(GL_LIGHTING);
            triangles(*into, [&](unsigned v) { into->normal(v % 2 == 0 ? up : side); });
        });
        cache.endFrame();
    }
    EXPECT_EQ(given, (std::vector<std::string>{"sent", "recorded", "sent", "sent"}));
    EXPECT_EQ(cache.replayed(), 0U);
    EXPECT_EQ(cache.bytes(), 0U);
}

// A recording past its limit takes no more vertices: a large drawing that will not be kept
// holds a few thousand vertices at most while it is recorded, not all of them.
TEST(CGLArrayRecording, StopsTakingVerticesPastItsLimit) {
    const unsigned faces = 20000;
    for (const std::size_t limit : {std::size_t{1024}, std::numeric_limits<std::size_t>::max()}) {
        // Few vertices expected, so that what it holds is what it took.
        CGLArrayRecording recording(16, limit);
        recording.enable(GL_LIGHTING);
        recording.begin(GL_TRIANGLES);
        for (unsigned f = 0; f < faces; ++f) {
            recording.normal(f % 2 == 0 ? up : side);
            for (unsigned v = 0; v < 3; ++v)
                recording.vertex(static_cast<float>(f + v), static_cast<float>(v), 0.0F, 3 * f + v);
        }
        recording.end();
        const std::size_t whole = 3 * faces * 6 * sizeof(float);
        if (limit < whole) {
            EXPECT_LT(recording.bytes(), whole / 4) << "while recording";
            recording.finish();
            EXPECT_FALSE(recording.replayable());
        } else {
            EXPECT_GE(recording.bytes(), whole);
            recording.finish();
            EXPECT_TRUE(recording.replayable());
        }
    }
}

} // namespace
