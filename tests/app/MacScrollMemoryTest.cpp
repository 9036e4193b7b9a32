/*
 * Tests MacScrollMemory, which keeps per-key scroll offsets and top rows in base points (screen
 * points divided by the scale function's current value), together with MacScrollRestore, which
 * waits frame by frame for a list to grow before scrolling it to a stored offset. While a key is
 * restoring, new records for that key are ignored. clear drops stored values but leaves running
 * restores alone, and a finished or abandoned restore frees its key. GrowingList stands in for a
 * list whose height changes between frames.
 */
#include "ui/scroll/MacScrollMemory.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "ui/scroll/MacScrollRestore.h"
#include "ui/scroll/MacScrollTarget.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MacScrollMemoryTest : public ::testing::Test {
protected:
    double scale = 1.0;
    // The lambda reads scale on each call, so changing the field mid-test changes every later
    // conversion.
    MacScrollMemory memory{[this] { return scale; }};
};

TEST_F(MacScrollMemoryTest, KeepsOffsetsInBasePoints)
{
    scale = 1.15;
    // 230 points at scale 1.15 are stored as 200 base points; read again at scale 1.3 they become
    // 260.
    memory.recordOffset(230, QStringLiteral("home"));
    EXPECT_NEAR(*memory.storedOffset(QStringLiteral("home")), 200, 1e-9);
    EXPECT_NEAR(*memory.restoreTarget(QStringLiteral("home")), 230, 1e-9);
    // restoreTarget starts a restore of the key, so it is ended here before the next lookup at the
    // new scale.
    memory.endRestore(QStringLiteral("home"));
    scale = 1.3;
    EXPECT_NEAR(*memory.restoreTarget(QStringLiteral("home")), 260, 1e-9);

    // A negative offset is stored as 0.
    memory.recordOffset(-12, QStringLiteral("activity"));
    EXPECT_EQ(memory.storedOffset(QStringLiteral("activity")), 0.0) << "rubber-banding counts as the top";
}

TEST_F(MacScrollMemoryTest, TinyOffsetsAreNotRestoredAndRestoringKeysIgnoreRecords)
{
    // 0.4 points is too small to restore: no target is returned and the key is not marked as
    // restoring.
    memory.recordOffset(0.4, QStringLiteral("trackers"));
    EXPECT_FALSE(memory.restoreTarget(QStringLiteral("trackers")));
    EXPECT_FALSE(memory.isRestoring(QStringLiteral("trackers")));

    memory.recordOffset(300, QStringLiteral("activity"));
    ASSERT_TRUE(memory.restoreTarget(QStringLiteral("activity")));
    // A record for a key that is restoring is dropped, while a different key ("home") still
    // records.
    memory.recordOffset(10, QStringLiteral("activity"));
    memory.recordOffset(50, QStringLiteral("home"));
    EXPECT_EQ(memory.storedOffset(QStringLiteral("activity")), 300.0);
    EXPECT_EQ(memory.storedOffset(QStringLiteral("home")), 50.0);

    // Stored offsets go, but the running "activity" restore survives the clear.
    memory.clear();
    EXPECT_FALSE(memory.storedOffset(QStringLiteral("home")));
    EXPECT_TRUE(memory.isRestoring(QStringLiteral("activity"))) << "clearing leaves running restores alone";
}

TEST_F(MacScrollMemoryTest, KeepsTheTopRowBesideTheOffset)
{
    scale = 1.25;
    // 25 points at scale 1.25 are kept as 20 base points; read at 1.5 they come back as 30.
    memory.recordTopRow(QStringLiteral("s:a/p:1/t:2"), 25, QStringLiteral("tasks:all"));
    EXPECT_EQ(memory.topRowId(QStringLiteral("tasks:all")), QStringLiteral("s:a/p:1/t:2"));
    scale = 1.5;
    EXPECT_NEAR(memory.topRowOffset(QStringLiteral("tasks:all")), 30, 1e-9) << "kept in base points";

    memory.recordOffset(400, QStringLiteral("tasks:all"));
    ASSERT_TRUE(memory.restoreTarget(QStringLiteral("tasks:all")));
    memory.recordTopRow(QStringLiteral("s:a"), 0, QStringLiteral("tasks:all"));
    EXPECT_EQ(memory.topRowId(QStringLiteral("tasks:all")), QStringLiteral("s:a/p:1/t:2")) << "ignored while restoring";
    memory.endRestore(QStringLiteral("tasks:all"));

    // An empty row id clears the kept row.
    memory.recordTopRow(QString(), 0, QStringLiteral("tasks:all"));
    EXPECT_EQ(memory.topRowId(QStringLiteral("tasks:all")), QString()) << "a list at its top keeps no row";
    memory.recordTopRow(QStringLiteral("s:b"), 3, QStringLiteral("tasks:all"));
    // clear drops top rows as well as offsets.
    memory.clear();
    EXPECT_EQ(memory.topRowId(QStringLiteral("tasks:all")), QString());
}

// A list whose rows arrive over a number of frames.
class GrowingList final : public MacScrollTarget {
public:
    GrowingList(bool available, int framesToLoad, double fullHeight)
        : available(available), framesToLoad(framesToLoad), fullHeight(fullHeight)
    {
    }
    bool isAvailable() const override { return available; }
    // Each call counts as one frame: the list reports 100 points until framesToLoad calls have
    // been made, then fullHeight.
    double contentHeight() const override
    {
        ++frames;
        return frames >= framesToLoad ? fullHeight : 100;
    }
    // A fixed 400-point viewport, so the furthest a list can scroll is its content height minus
    // 400.
    double viewportHeight() const override { return 400; }
    void scrollTo(double offset) override { scrolledTo = offset; }

    bool available;
    int framesToLoad;
    double fullHeight;
    mutable int frames = 0;
    // -1 stays if scrollTo is never called.
    double scrolledTo = -1;
};

class MacScrollRestoreTest : public MacScrollMemoryTest {
protected:
    // Runs a restore of "activity" to 600 points over the list; returns where it scrolled.
    double restore(std::unique_ptr<GrowingList> list)
    {
        // The list's ownership moves into the restore, so a raw pointer is kept to read scrolledTo
        // afterwards; it stays valid until the local restore is destroyed, after the return value
        // is taken.
        GrowingList *seen = list.get();
        memory.recordOffset(600, QStringLiteral("activity"));
        MacScrollRestore restore(memory, QStringLiteral("activity"), std::move(list));
        // Waits until the restore stops, then checks that it freed the key.
        EXPECT_TRUE(zelvor::testing::waitUntil([&] { return !restore.isRunning(); }));
        EXPECT_FALSE(memory.isRestoring(QStringLiteral("activity")));
        return seen->scrolledTo;
    }
};

TEST_F(MacScrollRestoreTest, ScrollsOnceTheListIsTallEnough)
{
    LogCapture log(QStringLiteral(".UI"));
    // 2000 points of content in a 400-point viewport leave 1600 points to scroll, enough for the
    // 600-point target, and the log reports both figures.
    EXPECT_EQ(restore(std::make_unique<GrowingList>(true, 10, 2000)), 600);
    EXPECT_TRUE(log.contains(QStringLiteral("macOS scroll restored activity to 600pt of 1600pt, 9 frame(s) in")));
}

TEST_F(MacScrollRestoreTest, ScrollsAsFarAsPossibleOnTheLastFrame)
{
    // The list stays at 100 points, shorter than the 400-point viewport, so the furthest possible
    // scroll on the last frame is 0.
    EXPECT_EQ(restore(std::make_unique<GrowingList>(true, 1000, 2000)), 0) << "the list never grew past 100 points";
}

TEST_F(MacScrollRestoreTest, GivesUpWithoutAListAndFreesTheKey)
{
    LogCapture log(QStringLiteral(".UI"));
    // With the list unavailable, scrollTo never runs, so -1 remains and a give-up line is logged.
    EXPECT_EQ(restore(std::make_unique<GrowingList>(false, 0, 0)), -1);
    EXPECT_TRUE(log.contains(QStringLiteral("macOS scroll restore gave up for activity, target 600pt")));
    // Once the restore has given up, the key accepts records again.
    memory.recordOffset(20, QStringLiteral("activity"));
    EXPECT_EQ(memory.storedOffset(QStringLiteral("activity")), 20.0);
}

} // namespace
