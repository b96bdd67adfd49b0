#include "app/ViewInteraction.h"

#include <gtest/gtest.h>

namespace {

using VI = ViewInteraction;

struct State {
    int mode;
    int sub;
    bool zoomDown;
    bool pickChecked;
};

VI make(const State& s) {
    VI vi;
    vi.interactionMode = s.mode;
    vi.pickSubState = s.sub;
    vi.zoomFrameButtonDown = s.zoomDown;
    vi.pickChecked = s.pickChecked;
    vi.pickButtonDown = s.pickChecked;
    return vi;
}

const State N{VI::navigation, 0, false, false};
const State P{VI::pick, VI::pointPick, false, true};
const State L{VI::pick, VI::lineSelection, false, false};
const State Z{VI::zoomFrame, 0, true, false};
const State ZP{VI::zoomFrame, VI::pointPick, true, true}; // zoom frame chosen while picking

} // namespace

TEST(ViewInteraction, StartsInNavigationWithNothingDown) {
    const VI vi;
    EXPECT_EQ(vi.interactionMode, 1);
    EXPECT_EQ(vi.savedInteractionMode, 0);
    EXPECT_EQ(vi.pickSubState, 0);
    EXPECT_FALSE(vi.zoomFrameButtonDown || vi.pickChecked || vi.pickButtonDown);
}

TEST(ViewInteraction, CommandsMoveBetweenModesAsTheTableSays) {
    struct Case {
        const char* what;
        State from;
        void (*event)(VI&);
        int mode;
        int saved; // -1: not checked
        bool zoomDown;
        bool pickChecked;
    };
    const Case cases[] = {
        {"arrow from zoom frame", Z, [](VI& v) { v.arrow(); }, 1, -1, false, false},
        {"arrow from pick keeps the check", P, [](VI& v) { v.arrow(); }, 1, -1, false, true},
        {"zoom frame from navigation", N, [](VI& v) { v.startZoomFrame(); }, 5, 5, true, false},
        {"zoom frame from pick", P, [](VI& v) { v.startZoomFrame(); }, 5, 5, true, true},
        {"open ends zoom frame", Z, [](VI& v) { v.endZoomFrame(); }, 1, -1, false, false},
        {"open leaves pick alone", P, [](VI& v) { v.endZoomFrame(); }, 4, -1, false, true},
        {"open leaves a line alone", L, [](VI& v) { v.endZoomFrame(); }, 4, -1, false, false},
        {"pick on", N, [](VI& v) { EXPECT_TRUE(v.togglePick()); }, 4, 1, false, true},
        {"pick off", P, [](VI& v) { EXPECT_TRUE(v.togglePick()); }, 1, 4, false, false},
        {"pick refused in zoom frame", Z, [](VI& v) { EXPECT_FALSE(v.togglePick()); }, 5, 0, true,
         false},
        {"line from pick", P, [](VI& v) { v.startLineSelection(); }, 4, 4, false, true},
        {"line from navigation", N, [](VI& v) { v.startLineSelection(); }, 4, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VI vi = make(c.from);
        c.event(vi);
        EXPECT_EQ(vi.interactionMode, c.mode);
        if (c.saved >= 0) {
            EXPECT_EQ(vi.savedInteractionMode, c.saved);
        }
        EXPECT_EQ(vi.zoomFrameButtonDown, c.zoomDown);
        EXPECT_EQ(vi.pickChecked, c.pickChecked);
    }
}

TEST(ViewInteraction, PickInZoomFrameOnlyReleasesThePickButton) {
    VI vi = make(ZP);
    EXPECT_FALSE(vi.togglePick());
    EXPECT_TRUE(vi.pickChecked);
    EXPECT_FALSE(vi.pickButtonDown);
    EXPECT_EQ(vi.interactionMode, VI::zoomFrame);
}

TEST(ViewInteraction, ReleasesAskForTheirActionsInOrder) {
    struct Case {
        const char* what;
        State from;
        bool left;
        bool zoom, endFrame, pick, endLine;
        int mode;
    };
    const Case cases[] = {
        {"navigation: nothing", N, true, false, false, false, false, 1},
        {"zoom frame, left: zoom and back", Z, true, true, true, false, false, 1},
        {"zoom frame, right: nothing", Z, false, false, false, false, false, 5},
        {"zoom frame while picking: zoom, then pick", ZP, true, true, true, true, false, 4},
        {"pick, any button", P, false, false, false, true, false, 4},
        {"line ends", L, true, false, false, false, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VI vi = make(c.from);
        vi.savedInteractionMode = 7;
        const VI::Release r = vi.release(c.left);
        EXPECT_EQ(r.zoomToFrame, c.zoom);
        EXPECT_EQ(r.endFrameSelection, c.endFrame);
        EXPECT_EQ(r.pickAtPoint, c.pick);
        EXPECT_EQ(r.endLineSelection, c.endLine);
        EXPECT_EQ(vi.interactionMode, c.mode);
        if (c.zoom) {
            EXPECT_FALSE(vi.zoomFrameButtonDown);
        }
    }
}

TEST(ViewInteraction, ArrowThenPickTwiceBeforePickingAgain) {
    VI vi = make(P);
    vi.arrow();
    EXPECT_FALSE(vi.release(true).pickAtPoint);
    EXPECT_TRUE(vi.pickButtonDown);
    vi.togglePick();
    EXPECT_FALSE(vi.release(true).pickAtPoint);
    vi.togglePick();
    EXPECT_TRUE(vi.release(true).pickAtPoint);
}

TEST(ViewInteraction, WheelStepsAreAFifthTruncatedTowardZero) {
    static_assert(wheelZoomSteps(120) == 24);
    static_assert(wheelZoomSteps(-120) == -24);
    static_assert(wheelZoomSteps(4) == 0);
    static_assert(wheelZoomSteps(-4) == 0);
    static_assert(wheelZoomSteps(-9) == -1);
}
