#include "ui/checkins/MacCardPairLayoutMath.h"
#include "ui/checkins/MacWrapLayoutMath.h"

#include <gtest/gtest.h>

namespace wrap = mac_wrap_layout;
namespace pair = mac_card_pair_layout;

namespace {

// An item that is as wide as it is offered, down to nothing, and the same height at any width.
MacWrapItem flexible(double width, double height, double preferred = 0)
{
    return {QSizeF(width, height), preferred, [height](double offered) { return QSizeF(offered, height); }};
}

// An item that never reports less than its ideal width, like a one-line label that cannot wrap.
MacWrapItem rigid(double width, double height)
{
    return {QSizeF(width, height), 0, [width, height](double) { return QSizeF(width, height); }};
}

} // namespace

TEST(WrapLayout, RowsFillFromTheLeadingEdgeAndWrapWhenFull)
{
    const QList<MacWrapItem> three{flexible(100, 20), flexible(100, 30), flexible(100, 20)};
    EXPECT_EQ(wrap::measure({}, 300, 8), QSizeF(0, 0));
    // 100 + 8 + 100 = 208 fits; the third would need 316 and opens a row.
    EXPECT_EQ(wrap::measure(three, 300, 8), QSizeF(208, 58));
    EXPECT_EQ(wrap::measure(three, wrap::unlimited, 8), QSizeF(316, 30));
    const QList<QRectF> frames = wrap::place(three, QRectF(10, 5, 300, 58), 8);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0], QRectF(10, 5, 100, 20));
    EXPECT_EQ(frames[1], QRectF(118, 5, 100, 30));
    EXPECT_EQ(frames[2], QRectF(10, 43, 100, 20));
    // An item that exactly fills the rest of a row stays on it.
    EXPECT_EQ(wrap::measure(three, 316, 8), QSizeF(316, 30));
}

TEST(WrapLayout, ItemsKeepTheirMinimumWithinTheRoom)
{
    struct Case {
        const char *what;
        MacWrapItem item;
        double available;
        QSizeF expected;
    };
    const Case cases[] = {
        {"minimum above the ideal width", flexible(120, 20, 200), 300, QSizeF(200, 20)},
        {"room below the minimum", flexible(120, 20, 200), 150, QSizeF(150, 20)},
        {"no minimum", flexible(120, 20), 300, QSizeF(120, 20)},
        {"wider than the room, measured again", rigid(400, 20), 300, QSizeF(300, 20)},
        {"negative room counts as none", flexible(120, 20, 200), -5, QSizeF(0, 20)},
        {"unlimited room", flexible(120, 20, 200), wrap::unlimited, QSizeF(200, 20)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrap::itemSize(c.item, c.available), c.expected) << c.what;
    // A too wide item takes a row of its own, the first item of a row never wraps.
    const QList<QRectF> frames =
        wrap::place({flexible(50, 10), rigid(400, 20), flexible(50, 10)}, QRectF(0, 0, 300, 100), 8);
    EXPECT_EQ(frames[0], QRectF(0, 0, 50, 10));
    EXPECT_EQ(frames[1], QRectF(0, 18, 300, 20));
    EXPECT_EQ(frames[2], QRectF(0, 46, 50, 10));
}

TEST(CardPairLayout, TheLeadingColumnNarrowsBelowTheBreakpoint)
{
    const auto card = [](double height) {
        return [height](std::optional<double> width) { return QSizeF(width.value_or(400), height); };
    };
    struct Case {
        double width;
        double lead;
        double cardWidth;
    };
    for (const Case &c : {Case{519, 96, 411}, Case{520, 112, 396}, Case{100, 96, 0}}) {
        const QList<QRectF> frames = pair::place(2, QRectF(0, 0, c.width, 150), 1);
        ASSERT_EQ(frames.size(), 2);
        EXPECT_EQ(frames[0], QRectF(0, 0, c.lead, 150)) << c.width;
        EXPECT_EQ(frames[1], QRectF(c.lead + 12, 0, c.cardWidth, 150)) << c.width;
    }
    // As tall as the card needs, at least the minimum; an unspecified width takes the ideal card.
    EXPECT_EQ(pair::measure(2, 600.0, card(40), 1), QSizeF(600, 104));
    EXPECT_EQ(pair::measure(2, 600.0, card(300), 1), QSizeF(600, 300));
    EXPECT_EQ(pair::measure(2, std::nullopt, card(40), 1), QSizeF(524, 104));
    // Only a pair is laid out.
    EXPECT_EQ(pair::measure(1, 600.0, card(40), 1), QSizeF(0, 0));
    EXPECT_EQ(pair::measure(3, 600.0, card(40), 1), QSizeF(0, 0));
    EXPECT_TRUE(pair::place(3, QRectF(0, 0, 600, 100), 1).isEmpty());
}

TEST(CardPairLayout, EveryConstantFollowsTheInterfaceScale)
{
    const pair::Metrics m = pair::metrics(1.15);
    EXPECT_DOUBLE_EQ(m.breakpoint, 598);
    EXPECT_DOUBLE_EQ(m.narrowLead, 110.5);
    EXPECT_DOUBLE_EQ(m.wideLead, 129);
    EXPECT_DOUBLE_EQ(m.gap, 14);
    EXPECT_DOUBLE_EQ(m.minimumHeight, 119.5);
}
