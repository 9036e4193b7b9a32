/*
 * Checks how MacListScrollAnchor keeps a row at the same spot on screen while the list's ids
 * change. placeAt records which row sits at the top and how far the view is scrolled past that
 * row's top. placementAfterChange maps that place onto the new id list as a row index and an
 * offset. Each parameterized case gives the ids before as letters, the place, the ids after, and
 * the placement expected, where an empty optional means nothing is pinned.
 */
#include "ui/taskpages/MacListScrollAnchor.h"

#include <gtest/gtest.h>

using Place = MacListScrollAnchor::Place;
using Placement = MacListScrollAnchor::Placement;

namespace {

// Turns each character into a one-letter id, so "abc" gives the ids a, b, c and "" gives an empty
// list.
QList<QString> ids(const char *letters)
{
    QList<QString> result;
    for (const char *c = letters; *c; ++c)
        result.append(QString(QLatin1Char(*c)));
    return result;
}

struct AnchorCase {
    const char *name;
    const char *before;
    std::optional<Place> place;
    const char *after;
    std::optional<Placement> expected;
};

class MacListScrollAnchorTest : public ::testing::TestWithParam<AnchorCase> { };

} // namespace

TEST_P(MacListScrollAnchorTest, KeepsTheRowUnderTheEye)
{
    const AnchorCase &c = GetParam();
    EXPECT_EQ(MacListScrollAnchor::placementAfterChange(ids(c.before), c.place, ids(c.after)), c.expected);
}

// When the kept row survives, its new index carries the old offset: c moves from index 2 to 3 in
// "axbcde" and keeps 12.5. When the kept row is gone, the next surviving row after it takes over
// at offset 0: with b removed, "ade" has d at index 1. Only when nothing after it survives does
// the previous survivor take over: with e removed, "ab" has b at index 1.
INSTANTIATE_TEST_SUITE_P(
    Changes, MacListScrollAnchorTest,
    ::testing::Values(
        AnchorCase{"InsertAboveShiftsTheRowKeepingItsOffset", "abcde", Place{"c", 12.5}, "axbcde", Placement{3, 12.5}},
        AnchorCase{"RemovalAboveShiftsTheRowUp", "abcde", Place{"d", 4}, "acde", Placement{2, 4}},
        AnchorCase{"ChangesBelowLeaveTheRowWhereItIs", "abcde", Place{"b", 3}, "abcxe", Placement{1, 3}},
        AnchorCase{"AReorderFollowsTheRow", "abcde", Place{"b", 7}, "edcba", Placement{3, 7}},
        AnchorCase{"ARemovedRowGivesWayToTheNextSurvivor", "abcde", Place{"b", 9}, "ade", Placement{1, 0}},
        AnchorCase{"WithNothingAfterItThePreviousSurvivorTakesOver", "abcde", Place{"e", 9}, "ab", Placement{1, 0}},
        AnchorCase{"AtTheTopNothingIsKept", "abc", std::nullopt, "xabc", std::nullopt},
        AnchorCase{"AnEmptiedListKeepsNothing", "abc", Place{"b", 1}, "", std::nullopt},
        AnchorCase{"AStalePlaceIsIgnored", "abc", Place{"q", 1}, "xbc", std::nullopt},
        AnchorCase{"NoSurvivorKeepsNothing", "abc", Place{"b", 1}, "xyz", std::nullopt}),
    [](const ::testing::TestParamInfo<AnchorCase> &info) { return std::string(info.param.name); });

// The offset is the scroll position minus the row's top, so a row at 280 with the view at 300 sits
// 20 points under the edge. A row one point below the scroll position gives 0, not -1. A scroll
// within half a point of the origin (0.4, or -39.8 against -40) yields no place, and so does an
// empty row id.
TEST(MacListScrollAnchorPlaceTest, TheTopOfTheListHasNoPlace)
{
    EXPECT_EQ(MacListScrollAnchor::placeAt("a", 0, 0.4, 0), std::nullopt) << "within half a point of the top";
    EXPECT_EQ(MacListScrollAnchor::placeAt("a", -40, -39.8, -40), std::nullopt) << "measured from the origin";
    EXPECT_EQ(MacListScrollAnchor::placeAt("", 0, 300, 0), std::nullopt) << "no row at the top";
    EXPECT_EQ(MacListScrollAnchor::placeAt("c", 280, 300, 0), (Place{"c", 20}));
    EXPECT_EQ(MacListScrollAnchor::placeAt("c", 301, 300, 0), (Place{"c", 0})) << "the one-point overlap of rows";
}
