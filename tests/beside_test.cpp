// Where the kit's window opens when the program's console is a window on
// view: beside the console on its monitor, so that its prompt stays seen.
#include <gtest/gtest.h>

#include "window/beside.h"

namespace {

using bgi::Rect;

// beside() gets the place asked for, the console's rectangle and the monitor's work area, and must
// return a rectangle of the same size. Right and bottom edges are exclusive: a window 600 wide
// placed at 665 ends at 1265.
TEST(Beside, TheWindowOpensBesideTheConsoleOnItsMonitorCoveringAsLittleAsItCan)
{
    struct Case {
        const char* what;
        Rect window, console, work, want;
    };
    const Rect screen{0, 0, 1280, 1024};
    // The cases fix the order of the tries: right, left, below, above. Right of the first console
    // 665 + 600 = 1265 fits within 1280, so it wins although below fits too. Where nothing fits,
    // the smaller overlap wins: pushed to the bottom, at 600 - 429 = 171, the window covers 606 x
    // 256 of the console, against 471 x 427 when pushed to the right edge.
    const Case cases[] = {
        {"a console at the corner: right of it", {0, 0, 600, 400}, {0, 0, 665, 427}, screen, {665, 0, 1265, 400}},
        {"a console at the right: left of it", {700, 50, 1300, 450}, {680, 0, 1280, 427}, screen, {80, 0, 680, 400}},
        {"a console as wide as the screen: below it", {0, 0, 600, 400}, {0, 0, 1280, 427}, screen,
         {0, 427, 600, 827}},
        {"a console at the bottom: above it", {100, 650, 700, 1050}, {0, 600, 1280, 1024}, screen,
         {0, 200, 600, 600}},
        {"a place asked for clear of the console: kept", {670, 500, 1270, 900}, {0, 0, 665, 427}, screen,
         {670, 500, 1270, 900}},
        {"a place asked for clear of the console but off the screen: beside it", {700, 500, 1300, 900},
         {0, 0, 665, 427}, screen, {665, 0, 1265, 400}},
        {"no room anywhere: the least of the console covered", {0, 0, 606, 429}, {0, 0, 665, 427},
         {0, 0, 800, 600}, {0, 171, 606, 600}},
        {"the console on a second monitor: right of it there", {1280, 0, 1880, 400}, {1280, 0, 1945, 427},
         {1280, 0, 2560, 1024}, {1945, 0, 2545, 400}},
        {"the console on a second monitor, the place asked for on the first: beside it on its own",
         {0, 0, 600, 400}, {1280, 0, 1945, 427}, {1280, 0, 2560, 1024}, {1945, 0, 2545, 400}},
        {"a console partly above the monitor: below it, not off the top", {0, 0, 600, 400}, {100, -50, 765, 377},
         screen, {100, 377, 700, 777}},
    };
    for (const Case& c : cases) {
        const Rect got = bgi::beside(c.window, c.console, c.work);
        EXPECT_EQ(got, c.want) << c.what << ": got " << got.left << ", " << got.top << ", " << got.right << ", "
                               << got.bottom;
    }
}

} // namespace
