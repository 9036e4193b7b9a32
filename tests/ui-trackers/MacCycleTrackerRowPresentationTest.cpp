/*
 * Checks the static texts and colors a tracker row shows, and that the tracker list model updates
 * rows in place by key. Progress, percent and count text are derived from count and target; chip
 * text and color come from the attention state. The list model is driven by setEntries with whole
 * lists, and the checks watch which item model signals each call raises, under
 * QAbstractItemModelTester.
 */
#include "ui/trackers/MacCycleTrackerRowPresentation.h"
#include "ui/trackers/MacCycleTrackerListModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

using P = MacCycleTrackerRowPresentation;

// Only count, target and cycle vary; the unit label "posts" shows up in countHelp.
CycleTracker tracker(qint64 count, qint64 target, CycleTracker::Cycle cycle = CycleTracker::Cycle::weekly)
{
    CycleTracker t;
    t.id = QUuid::createUuid();
    t.name = QStringLiteral("Posts");
    t.unitLabel = QStringLiteral("posts");
    t.currentCount = count;
    t.target = target;
    t.cycle = cycle;
    return t;
}

TEST(MacCycleTrackerRowPresentation, ProgressCountAndSpokenPercentage)
{
    struct Case {
        qint64 count;
        qint64 target;
        double progress;
        int percent;
        const char *countText;
    };
    // Progress is count over target capped at 1, with a zero target reading 0 when nothing is
    // counted and 1 otherwise. Percent rounds: 1/3 is 33.3 so 33, 2/3 is 66.7 so 67, 1/8 is 12.5
    // so 13. The count text is not capped, hence "7/5".
    const Case cases[] = {
        {0, 0, 0.0, 0, "0/0"},      {1, 0, 1.0, 100, "1/0"},    {7, 5, 1.0, 100, "7/5"},
        {1, 3, 1.0 / 3, 33, "1/3"}, {2, 3, 2.0 / 3, 67, "2/3"}, {1, 8, 0.125, 13, "1/8"},
    };
    for (const Case &c : cases) {
        const CycleTracker t = tracker(c.count, c.target);
        EXPECT_DOUBLE_EQ(P::progress(t), c.progress) << c.count << "/" << c.target;
        EXPECT_EQ(P::percent(t), c.percent) << c.count << "/" << c.target;
        EXPECT_EQ(P::countText(t), QString::fromLatin1(c.countText));
    }
    // The spoken value is the rounded percent with a word: 1/8 gives "13 percent".
    EXPECT_EQ(P::progressValueText(tracker(1, 8)), QStringLiteral("13 percent"));
    // The cycle picks the period word: weekly gives "this week", monthly "this month".
    EXPECT_EQ(P::countHelp(tracker(3, 5)), QStringLiteral("3 of 5 posts this week"));
    EXPECT_EQ(P::countHelp(tracker(3, 5, CycleTracker::Cycle::monthly)), QStringLiteral("3 of 5 posts this month"));
}

TEST(MacCycleTrackerRowPresentation, AttentionChips)
{
    struct Case {
        TrackerAttention attention;
        bool showsOnTrack;
        const char *text;
        const char *hex;
    };
    // Overdue has no chip color. The on-track chip text appears only when showsOnTrack is set, yet
    // its color is returned either way.
    const Case cases[] = {
        {TrackerAttention::overdue(), false, "OVERDUE", ""},
        {TrackerAttention::behind(1), false, "BEHIND PACE BY 1", "#D97706"},
        {TrackerAttention::dueSoon(), false, "DUE SOON", "#EA580C"},
        {TrackerAttention::resetSoon(), true, "RESETS SOON", "#7C3AED"},
        {TrackerAttention::ok(), true, "ON TRACK", "#059669"},
        {TrackerAttention::ok(), false, "", "#059669"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(P::chipText(c.attention, c.showsOnTrack), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(P::chipHex(c.attention), QString::fromLatin1(c.hex)) << c.text;
    }
}

// The key is "t:" plus the tracker id, so the same tracker keeps the same key whatever its count.
MacCycleTrackerListEntry rowFor(const CycleTracker &t)
{
    MacCycleTrackerListEntry entry;
    entry.key = QStringLiteral("t:") + t.id.toString();
    entry.tracker = t;
    return entry;
}

TEST(MacCycleTrackerListModel, ACountChangesOneRowAndNewOrdersMoveRowsWithoutAReset)
{
    MacCycleTrackerListModel model;
    // Fatal mode aborts on any broken model contract during the row moves below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const CycleTracker a = tracker(0, 3), b = tracker(1, 3), c = tracker(2, 3);
    model.setEntries({rowFor(a), rowFor(b), rowFor(c)});
    ASSERT_EQ(model.rowCount(), 3);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    CycleTracker counted = b;
    counted.currentCount = 2;
    // Only the middle entry differs, so exactly one dataChanged, at row 1, and no insert or
    // remove.
    model.setEntries({rowFor(a), rowFor(counted), rowFor(c)});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), MacCycleTrackerListModel::countTextRole), QStringLiteral("2/3"));

    // Reordered, one gone and one new: the rows follow by key.
    const CycleTracker d = tracker(0, 1);
    // b leaves, d arrives and c and a swap places: one removal, one insertion and no reset, with
    // the order following the keys given.
    model.setEntries({rowFor(c), rowFor(d), rowFor(a)});
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(inserted.size(), 1);
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.append(model.data(model.index(row), MacCycleTrackerListModel::keyRole).toString());
    EXPECT_EQ(keys, (QStringList{rowFor(c).key, rowFor(d).key, rowFor(a).key}));
    // d's entry comes from rowFor, which sets no removal permission, and reads false at row 1.
    EXPECT_FALSE(model.data(model.index(1), MacCycleTrackerListModel::canRemoveRole).toBool());
}

} // namespace
