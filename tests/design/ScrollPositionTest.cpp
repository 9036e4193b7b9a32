/*
 * Checks ScrollPosition's two offset calculations against case tables for a view 100 high over
 * content 300 high. One table clamps a proposed contentY into the scroll range, and the other
 * centres an item as far as that range allows.
 */
#include "design/ScrollPosition.h"

#include <QtCore/QList>

#include <gtest/gtest.h>

namespace {

// A view 100 high over content 300 high: it scrolls from 0 to 200.
TEST(ScrollPositionTest, AnOffsetStaysWithinTheScrollRange)
{
    // Each row gives a proposed contentY, the content height and a top margin. The margin lets the
    // offset go that far above zero: with a margin of 20, -10 stays, but -30 stops at -20.
    struct Case {
        const char *name;
        double contentY;
        double contentHeight;
        double topMargin;
        double expected;
    };
    const QList<Case> cases{
        {"inside the range", 50, 300, 0, 50},       {"above the top", -20, 300, 0, 0},
        {"past the end", 250, 300, 0, 200},         {"content shorter than the view: the top", 50, 80, 0, 0},
        {"into the top margin", -10, 300, 20, -10}, {"above the top margin", -30, 300, 20, -20},
    };
    const ScrollPosition position;
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(position.clampedContentY(c.contentY, 100, c.contentHeight, c.topMargin), c.expected) << c.name;
}

// The item's centre minus half the view height, kept inside 0..200. For 140 and 20 the centre is
// 150, and 150 - 50 gives 100. For 10 and 30 it is 25 - 50 = -25, which stops at 0. For 270 and 30
// it is 285 - 50 = 235, which stops at 200.
TEST(ScrollPositionTest, AnItemIsCentredAsFarAsTheRangeAllows)
{
    struct Case {
        const char *name;
        double itemY;
        double itemHeight;
        double expected;
    };
    const QList<Case> cases{
        {"in the middle of the content", 140, 20, 100},
        {"near the top: the content's top", 10, 30, 0},
        {"near the end: the content's end", 270, 30, 200},
    };
    const ScrollPosition position;
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(position.centredContentY(c.itemY, c.itemHeight, 100, 300), c.expected) << c.name;
}

} // namespace
