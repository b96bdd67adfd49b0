/*
 * Drives the default and the alternative mouse schemes with sequences of button presses and
 * releases, and checks the mode each call returns, compared as a plain int. The checks cover the
 * flags each scheme starts with, the mode sequences of each scheme, the effect of setting lockLeft
 * by hand, and the sign each scheme gives zooming.
 */
#include "view/CMouseBehavior.h"

#include <gtest/gtest.h>

namespace {

enum class Event { RightDown, LeftDown, MiddleDown, RightUp, LeftUp, MiddleUp };

// Sends one event to the behaviour with all three boolean arguments false and returns the
// resulting mode as an int, so the tests can compare it with plain numbers.
int press(CMouseBehavior& behavior, Event event) {
    switch (event) {
    case Event::RightDown:
        return static_cast<int>(behavior.rightButtonDown(false, false, false));
    case Event::LeftDown:
        return static_cast<int>(behavior.leftButtonDown(false, false, false));
    case Event::MiddleDown:
        return static_cast<int>(behavior.middleButtonDown(false, false, false));
    case Event::RightUp:
        return static_cast<int>(behavior.rightButtonUp(false, false, false));
    case Event::LeftUp:
        return static_cast<int>(behavior.leftButtonUp(false, false, false));
    case Event::MiddleUp:
        return static_cast<int>(behavior.middleButtonUp(false, false, false));
    }
    // Reached only for a value outside the enum's six members.
    return -1;
}

// True when any of the three pressed or three lock flags is set; false means the behaviour is back
// at rest.
bool anyFlag(const CMouseBehavior& b) {
    return b.leftPressed || b.rightPressed || b.middlePressed || b.lockLeft || b.lockRight ||
           b.lockMiddle;
}

TEST(CMouseBehavior, BothSchemesStartWithEveryFlagClear) {
    EXPECT_FALSE(anyFlag(CDefaultMouseBehavior()));
    EXPECT_FALSE(anyFlag(CCatiaMouseBehavior()));
    // The numeric values of both scheme constants are pinned here.
    EXPECT_EQ(mbtCatia, 0);
    EXPECT_EQ(mbtDefault, 1);
}

TEST(CMouseBehavior, DefaultRotatesLeftPansRightZoomsMiddle) {
    CDefaultMouseBehavior behavior;
    // Each step pairs an event with the mode its call must return: left gives 1, right 2, middle
    // 3, and each release 0.
    const std::pair<Event, int> steps[] = {{Event::LeftDown, 1},  {Event::LeftUp, 0},
                                           {Event::RightDown, 2}, {Event::MiddleDown, 3},
                                           {Event::MiddleUp, 0},  {Event::RightUp, 0}};
    for (const auto& [event, mode] : steps) {
        EXPECT_EQ(press(behavior, event), mode) << static_cast<int>(event);
    }
    // After every press has been released, no flag may be left set.
    EXPECT_FALSE(anyFlag(behavior));
    EXPECT_EQ(behavior.zoomSign(), 1);
}

TEST(CMouseBehavior, CatiaZoomsAfterMiddleReleaseWhileRightIsHeld) {
    CCatiaMouseBehavior behavior;
    // Middle pressed under right returns 0, and only its release gives 3; once right is up, middle
    // alone gives 0 on both edges.
    const std::pair<Event, int> steps[] = {
        {Event::RightDown, 2},  {Event::MiddleDown, 0}, {Event::MiddleUp, 3}, {Event::RightUp, 0},
        {Event::MiddleDown, 0}, {Event::MiddleUp, 0},   {Event::LeftDown, 1}, {Event::LeftUp, 0}};
    for (const auto& [event, mode] : steps) {
        EXPECT_EQ(press(behavior, event), mode) << static_cast<int>(event);
    }
    // With lockLeft set directly, a left press returns mode 0 yet still records leftPressed.
    behavior.lockLeft = true;
    EXPECT_EQ(press(behavior, Event::LeftDown), 0);
    EXPECT_TRUE(behavior.leftPressed);
    EXPECT_EQ(behavior.zoomSign(), -1);
}

} // namespace
