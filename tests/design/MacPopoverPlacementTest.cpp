/*
 * Checks MacPopoverPlacement::place for a popover hanging from an anchor and for a menu opening at
 * the pointer. The result gives the top-left position in window coordinates, the arrow's x
 * relative to the popover's left edge, and whether it opens above. It prefers below, turns above
 * when below lacks room, clamps into the window margins, and keeps the arrow within its inset of
 * the popover's sides.
 */
#include "design/MacPopoverPlacement.h"

#include <QtCore/QList>

#include <gtest/gtest.h>

namespace {

// A 800 by 600 window, a 200 by 150 popover (arrow included), margins of 8, a gap of 2 and the
// arrow kept 16 from the popover's sides.
MacPopoverPlacement placeBeside(const QRectF &anchor, QSizeF popover = {200, 150})
{
    // The trailing false asks for popover placement, centred on the anchor and set off by the gap;
    // the menu test passes true instead.
    return MacPopoverPlacement::place({anchor, popover, QSizeF(800, 600), 8, 2, 16, false});
}

TEST(MacPopoverPlacementTest, StandsUnderOrAboveItsAnchorInsideTheWindowWithTheArrowOnTheAnchor)
{
    struct Case {
        const char *name;
        QRectF anchor;
        QSizeF popover;
        QPointF position;
        double arrowX;
        bool opensAbove;
    };
    // From the first case: the anchor's centre, 330, minus half of 200 gives x 230, and 100 + 24 +
    // the gap of 2 gives y 126, leaving the arrow at 330 - 230 = 100. Below must end within 600 -
    // 8 = 592, which the exactly-fits case meets at 442 + 150. At anchor y 500 that fails, so the
    // popover opens above at 500 - 2 - 150 = 348.
    const QList<Case> cases{
        {"room below: centred under the anchor", {300, 100, 60, 24}, {200, 150}, {230, 126}, 100, false},
        {"too close to the bottom: above, arrow down", {300, 500, 60, 24}, {200, 150}, {230, 348}, 100, true},
        {"exactly fits below", {300, 416, 60, 24}, {200, 150}, {230, 442}, 100, false},
        {"right edge: moved left, the arrow stays on the anchor",
         {740, 100, 40, 24},
         {200, 150},
         {592, 126},
         168,
         false},
        {"left edge: moved right", {0, 100, 40, 24}, {200, 150}, {8, 126}, 16, false},
        {"an anchor at the very corner: the arrow stops at the corner's inset",
         {790, 10, 10, 10},
         {200, 150},
         {592, 22},
         184,
         false},
        {"no room either side: the roomier side, pushed inside",
         {300, 260, 60, 24},
         {200, 400},
         {230, 192},
         100,
         false},
        {"wider than the window: starts at the margin", {300, 100, 60, 24}, {900, 150}, {8, 126}, 322, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // On the right edge x is clamped to 800 - 8 - 200 = 592, so the arrow moves to 760 - 592 =
        // 168. At the left edge the arrow's 12 is raised to the inset 16, and at the corner 203 is
        // cut to 200 - 16 = 184. The 400-tall popover has 306 below against 250 above, so it goes
        // below and is pushed up to 592 - 400 = 192.
        const MacPopoverPlacement placed = placeBeside(c.anchor, c.popover);
        EXPECT_EQ(placed.position, c.position);
        EXPECT_DOUBLE_EQ(placed.arrowX, c.arrowX);
        EXPECT_EQ(placed.opensAbove, c.opensAbove);
    }
}

} // namespace

namespace {

// A menu opens at the pointer: a point for an anchor, no gap, its left edge on the pointer.
TEST(MacPopoverPlacementTest, AMenuStartsAtThePointerAndStaysInsideTheWindow)
{
    struct Case {
        const char *name;
        QPointF pointer;
        QSizeF menu;
        QPointF position;
        bool opensAbove;
    };
    const QList<Case> cases{
        {"room below and right", {100, 100}, {200, 150}, {100, 100}, false},
        {"low: opens upwards from the pointer", {100, 560}, {200, 150}, {100, 410}, true},
        {"right edge: moved left to the margin", {750, 100}, {200, 150}, {592, 100}, false},
        // Lower than the margin: its bottom still stays inside.
        {"low in the corner", {790, 595}, {200, 150}, {592, 442}, true},
        {"too tall for either side: pushed inside from below", {100, 300}, {200, 400}, {100, 192}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A menu's x is the pointer's x, clamped to 592 on the right. A 150-tall menu at y 560
        // would end at 710, past 592, so it opens upward to 410. In the corner, 595 - 150 = 445
        // would still end past 592, so it is raised to 442. The 400-tall menu at 300 has 292 on
        // each side, opens below and is pushed up to 192.
        const MacPopoverPlacement placed =
            MacPopoverPlacement::place({QRectF(c.pointer, QSizeF(0, 0)), c.menu, QSizeF(800, 600), 8, 0, 0, true});
        EXPECT_EQ(placed.position, c.position);
        EXPECT_EQ(placed.opensAbove, c.opensAbove);
    }
}

} // namespace
