/*
 * Tests the ViewInteraction state machine. make() sets a state's fields directly; commands or
 * releases are then applied, and the resulting mode, saved mode and button flags are compared with
 * tables. Five named starting states cover navigation, point and line picking, zoom framing, and
 * zoom framing chosen during a pick. The last test checks wheelZoomSteps at compile time.
 */
#include "app/ViewInteraction.h"

#include <gtest/gtest.h>

namespace {

using VI = ViewInteraction;
using M = InteractionMode;
using S = ViewInteraction::PickSubState;

struct State {
    M mode;
    S sub;
    bool zoomDown;
    bool pickChecked;
};

// make copies pickChecked into pickButtonDown as well, so a state that has pick checked starts
// with the pick button down.
VI make(const State& s) {
    VI vi;
    vi.interactionMode = s.mode;
    vi.pickSubState = s.sub;
    vi.zoomFrameButtonDown = s.zoomDown;
    vi.pickChecked = s.pickChecked;
    vi.pickButtonDown = s.pickChecked;
    return vi;
}

// N is plain navigation and P is point picking with pick checked. L is a line selection in pick
// mode with pick unchecked, and Z is zoom framing with its button down.
const State N{M::navigation, S::none, false, false};
const State P{M::pick, S::point, false, true};
const State L{M::pick, S::line, false, false};
const State Z{M::zoomFrame, S::none, true, false};
const State ZP{M::zoomFrame, S::point, true, true}; // zoom frame chosen while picking

} // namespace

TEST(ViewInteraction, StartsInNavigationWithNothingDown) {
    const VI vi;
    EXPECT_EQ(vi.interactionMode, M::navigation);
    EXPECT_EQ(vi.savedInteractionMode, M::none);
    EXPECT_EQ(vi.pickSubState, S::none);
    EXPECT_FALSE(vi.zoomFrameButtonDown || vi.pickChecked || vi.pickButtonDown);
}

TEST(ViewInteraction, CommandsMoveBetweenModesAsTheTableSays) {
    struct Case {
        const char* what;
        State from;
        void (*event)(VI&);
        M mode;
        // A saved mode of none means the case does not check the saved mode.
        M saved; // none: not checked
        bool zoomDown;
        bool pickChecked;
    };
    const Case cases[] = {
        {"arrow from zoom frame", Z, [](VI& v) { v.arrow(); }, M::navigation, M::none, false,
         false},
        {"arrow from pick keeps the check", P, [](VI& v) { v.arrow(); }, M::navigation, M::none,
         false, true},
        {"zoom frame from navigation", N, [](VI& v) { v.startZoomFrame(); }, M::zoomFrame,
         M::zoomFrame, true, false},
        {"zoom frame from pick", P, [](VI& v) { v.startZoomFrame(); }, M::zoomFrame, M::zoomFrame,
         true, true},
        {"open ends zoom frame", Z, [](VI& v) { v.endZoomFrame(); }, M::navigation, M::none, false,
         false},
        {"open leaves pick alone", P, [](VI& v) { v.endZoomFrame(); }, M::pick, M::none, false,
         true},
        {"open leaves a line alone", L, [](VI& v) { v.endZoomFrame(); }, M::pick, M::none, false,
         false},
        {"pick on", N, [](VI& v) { EXPECT_TRUE(v.togglePick()); }, M::pick, M::navigation, false,
         true},
        {"pick off", P, [](VI& v) { EXPECT_TRUE(v.togglePick()); }, M::navigation, M::pick, false,
         false},
        {"pick refused in zoom frame", Z, [](VI& v) { EXPECT_FALSE(v.togglePick()); }, M::zoomFrame,
         M::none, true, false},
        {"line from pick", P, [](VI& v) { v.startLineSelection(); }, M::pick, M::pick, false, true},
        {"line from navigation", N, [](VI& v) { v.startLineSelection(); }, M::pick, M::navigation,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VI vi = make(c.from);
        c.event(vi);
        EXPECT_EQ(vi.interactionMode, c.mode);
        // The saved mode is checked only where the case names one.
        if (c.saved != M::none) {
            EXPECT_EQ(vi.savedInteractionMode, c.saved);
        }
        EXPECT_EQ(vi.zoomFrameButtonDown, c.zoomDown);
        EXPECT_EQ(vi.pickChecked, c.pickChecked);
    }
}

// From ZP, togglePick is refused but releases the pick button. The check and the zoom frame mode
// stay as they were.
TEST(ViewInteraction, PickInZoomFrameOnlyReleasesThePickButton) {
    VI vi = make(ZP);
    EXPECT_FALSE(vi.togglePick());
    EXPECT_TRUE(vi.pickChecked);
    EXPECT_FALSE(vi.pickButtonDown);
    EXPECT_EQ(vi.interactionMode, M::zoomFrame);
}

TEST(ViewInteraction, ReleasesAskForTheirActionsInOrder) {
    struct Case {
        const char* what;
        State from;
        bool left;
        bool zoom, endFrame, pick, endLine;
        M mode;
    };
    const Case cases[] = {
        {"navigation: nothing", N, true, false, false, false, false, M::navigation},
        {"zoom frame, left: zoom and back", Z, true, true, true, false, false, M::navigation},
        {"zoom frame, right: nothing", Z, false, false, false, false, false, M::zoomFrame},
        {"zoom frame while picking: zoom, then pick", ZP, true, true, true, true, false, M::pick},
        {"pick, any button", P, false, false, false, true, false, M::pick},
        {"line ends", L, true, false, false, false, true, M::zoomFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VI vi = make(c.from);
        // Presetting the saved mode to zoomFrame shows which releases restore it. The line case
        // ends in zoomFrame because of this.
        vi.savedInteractionMode = M::zoomFrame;
        const VI::Release r = vi.release(c.left);
        EXPECT_EQ(r.zoomToFrame, c.zoom);
        EXPECT_EQ(r.endFrameSelection, c.endFrame);
        EXPECT_EQ(r.pickAtPoint, c.pick);
        EXPECT_EQ(r.endLineSelection, c.endLine);
        EXPECT_EQ(vi.interactionMode, c.mode);
        // After a zoom release, the zoom button must no longer be down.
        if (c.zoom) {
            EXPECT_FALSE(vi.zoomFrameButtonDown);
        }
    }
}

// After arrow, a left release does not pick and leaves the pick button down. One togglePick still
// gives no pick; only the second togglePick makes the next release pick again.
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
    // Each wheel delta is divided by 5 and truncated toward zero: 120 gives 24, 4 gives 0 and -9,
    // which is -1.8, gives -1. static_assert needs wheelZoomSteps to be constexpr.
    static_assert(wheelZoomSteps(120) == 24);
    static_assert(wheelZoomSteps(-120) == -24);
    static_assert(wheelZoomSteps(4) == 0);
    static_assert(wheelZoomSteps(-4) == 0);
    static_assert(wheelZoomSteps(-9) == -1);
}
