/*
 * Tests MacPipelineReorder, which keeps a projected order for one lane while a row is dragged or
 * moved by keyboard, and writes to the board only through moveInLane when a drag is released or a
 * key is pressed. ReorderBoard serves the live entries of a single lane and records each write.
 * Every row reports a height of 40, so with all rows reported the mid-point of row i lies at 40·i
 * + 20, and pointer positions are judged against those mid-points.
 */
#include "ui/pipeline/MacPipelineReorder.h"
#include "ui-pipeline/PipelinePageRows.h"

#include <gtest/gtest.h>

using namespace pipeline_page_rows;

namespace {

// A board with one lane whose live order the test changes, recording each write.
class ReorderBoard final : public MacPipelineReorderBoard {
public:
    std::optional<QList<PipelineEntry>> liveUpNext(const QUuid &personId) const override
    {
        // Any person other than the fake's lane gets nullopt, as if the lane were absent from the
        // board.
        if (personId != lane)
            return std::nullopt;
        return upNext;
    }
    void moveInLane(const QUuid &personId, int source, int destination) override
    {
        moves.append({personId, source, destination});
    }

    struct Move {
        QUuid person;
        int source, destination;
        friend bool operator==(const Move &, const Move &) = default;
    };
    QUuid lane = id(1);
    QList<PipelineEntry> upNext;
    QList<Move> moves;
};

// Entries use tasks 100, 101, ... in lane 1, with positions 1024 apart in ascending order.
QList<PipelineEntry> laneOf(int count)
{
    QList<PipelineEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append(entry(100 + i, id(1), 1024.0 * (i + 1)));
    return entries;
}

// Maps each projected entry back to its index in the live list, so {1, 0, 2, 3} means the first
// two rows swapped.
QList<int> shownOrder(const MacPipelineReorder &reorder, const ReorderBoard &board)
{
    QList<int> order;
    for (const PipelineEntry &e : reorder.projected(board.lane, board.upNext))
        order.append(board.upNext.indexOf(e));
    return order;
}

class ReorderTest : public ::testing::Test {
protected:
    // Every row 40 high: the mid-points lie at 20, 60, 100, ...
    void beginWith(int count)
    {
        board.upNext = laneOf(count);
        reorder.begin(board.lane, board.upNext);
        for (const PipelineEntry &e : board.upNext)
            reorder.reportRowHeight(board.lane, e.task.id, 40);
    }
    QUuid taskAt(int i) const { return board.upNext[i].task.id; }

    ReorderBoard board;
    MacPipelineReorder reorder{board};
};

// The cases show the rule: when firstBelow lies past from, the destination is firstBelow − 1
// because the row leaves its own slot (from 1, firstBelow 3 gives 2); otherwise it is firstBelow.
// An empty list, a from outside 0..count−1, or a firstBelow above count gives nullopt.
TEST_F(ReorderTest, DestinationsFollowTheListMoveConvention)
{
    struct Case {
        int from, firstBelow, count;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {1, 3, 4, 2},
        {1, 0, 4, 0},
        {0, 4, 4, 3},
        {3, 4, 4, 3},
        {0, 1, 1, 0},
        {0, 0, 0, std::nullopt},
        {4, 0, 4, std::nullopt},
        {0, 5, 4, std::nullopt},
        {-1, 0, 4, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MacPipelineReorder::reorderDestination(c.from, c.firstBelow, c.count), c.expected)
            << c.from << " " << c.firstBelow << " " << c.count;
}

TEST_F(ReorderTest, DraggingPastAMidPointMovesTheShownOrderAndReleaseWritesOnce)
{
    beginWith(4);
    const QUuid first = taskAt(0);
    EXPECT_TRUE(reorder.dragChanged(first, board.lane, 10));
    EXPECT_EQ(shownOrder(reorder, board), (QList<int>{0, 1, 2, 3}));
    // 61 lies past the second row's mid-point at 60, so the first row is shown after it; at 10
    // nothing moved.
    EXPECT_TRUE(reorder.dragChanged(first, board.lane, 61)); // past the second row's middle
    EXPECT_EQ(shownOrder(reorder, board), (QList<int>{1, 0, 2, 3}));
    EXPECT_TRUE(board.moves.isEmpty()) << "nothing is written while dragging";
    reorder.dragEnded(first, board.lane, 61);
    // The write names destination 2, the slot before the original third row, while the projection
    // shows the row at index 1.
    EXPECT_EQ(board.moves, (QList<ReorderBoard::Move>{{board.lane, 0, 2}}));
    EXPECT_EQ(reorder.drag(), std::nullopt);
    // Release clears the drag but keeps the lane in reorder mode.
    EXPECT_TRUE(reorder.isReordering(board.lane)) << "reorder mode stays on";
}

TEST_F(ReorderTest, ReleasingWhereItStartedOrOnOneCardWritesNothing)
{
    // With one row there is nowhere to go. With three rows, 59 sits just above row 1's own
    // mid-point at 60, so row 1 stays in place and nothing is written.
    beginWith(1);
    reorder.dragChanged(taskAt(0), board.lane, 5);
    reorder.dragEnded(taskAt(0), board.lane, 300);
    EXPECT_TRUE(board.moves.isEmpty());

    beginWith(3);
    reorder.dragChanged(taskAt(1), board.lane, 60);
    reorder.dragEnded(taskAt(1), board.lane, 59);
    EXPECT_TRUE(board.moves.isEmpty());
    EXPECT_EQ(reorder.drag(), std::nullopt);
}

TEST_F(ReorderTest, UntilEveryRowReportedThePointerMovesNothing)
{
    board.upNext = laneOf(3);
    reorder.begin(board.lane, board.upNext);
    reorder.reportRowHeight(board.lane, taskAt(0), 40);
    reorder.reportRowHeight(board.lane, taskAt(1), 40);
    // Row 2 has not reported a height yet, so the call still returns true but the order holds;
    // once it reports, 200 lies past every mid-point and row 0 goes last.
    EXPECT_TRUE(reorder.dragChanged(taskAt(0), board.lane, 200));
    EXPECT_EQ(shownOrder(reorder, board), (QList<int>{0, 1, 2}));
    reorder.reportRowHeight(board.lane, taskAt(2), 40);
    EXPECT_TRUE(reorder.dragChanged(taskAt(0), board.lane, 200));
    EXPECT_EQ(shownOrder(reorder, board), (QList<int>{1, 2, 0}));
}

TEST_F(ReorderTest, AChangeUnderneathDropsTheDragAndWritesNothing)
{
    beginWith(3);
    reorder.dragChanged(taskAt(0), board.lane, 10);
    reorder.dragChanged(taskAt(0), board.lane, 70);
    // Someone else completes the last card meanwhile.
    board.upNext.removeLast();
    // Syncing a changed live order drops the drag in progress and projects the new order as it
    // stands.
    reorder.syncProjection(board.lane, board.upNext);
    EXPECT_EQ(reorder.drag(), std::nullopt);
    EXPECT_EQ(shownOrder(reorder, board), (QList<int>{0, 1}));
    reorder.dragEnded(board.upNext[0].task.id, board.lane, 70);
    EXPECT_TRUE(board.moves.isEmpty()) << "a release without a new movement is judged on the new order alone";
}

TEST_F(ReorderTest, AFurtherMovementAfterAChangeStartsANewDragOnTheNewOrder)
{
    beginWith(3);
    reorder.dragChanged(taskAt(2), board.lane, 100);
    // After the first entry goes and heights are reported again, the old row 2 is now index 1; at
    // 10 it passes the new first row's mid-point at 20, which starts a fresh drag and writes (1,
    // 0).
    board.upNext.removeFirst();
    reorder.syncProjection(board.lane, board.upNext);
    for (const PipelineEntry &e : board.upNext)
        reorder.reportRowHeight(board.lane, e.task.id, 40);
    EXPECT_TRUE(reorder.dragChanged(taskAt(1), board.lane, 10));
    reorder.dragEnded(taskAt(1), board.lane, 10);
    EXPECT_EQ(board.moves, (QList<ReorderBoard::Move>{{board.lane, 1, 0}}));
}

TEST_F(ReorderTest, KeyboardMovesStopAtTheLaneEnds)
{
    struct Case {
        int count, at, delta;
        QList<ReorderBoard::Move> writes;
    };
    const QUuid lane = id(1);
    // Keyboard writes use the same slot convention as release: +1 from index 2 of 5 writes 4, and
    // −1 writes 1. A move past either end, or in a single-row lane, writes nothing.
    const Case cases[] = {
        {5, 2, +1, {{lane, 2, 4}}}, {5, 2, -1, {{lane, 2, 1}}}, {5, 0, -1, {}}, {5, 4, +1, {}}, {1, 0, +1, {}},
    };
    for (const Case &c : cases) {
        // The board outlives each case, so its recorded moves are cleared and the lane is
        // restarted every time.
        board.moves.clear();
        beginWith(c.count);
        reorder.moveByKeyboard(taskAt(c.at), lane, c.delta);
        EXPECT_EQ(board.moves, c.writes) << c.count << " " << c.at << " " << c.delta;
    }
}

TEST_F(ReorderTest, ModeEndsWhenTheLaneEmptiesOrLeaves)
{
    beginWith(2);
    // A lane synced to empty leaves reorder mode.
    reorder.syncProjection(board.lane, {});
    EXPECT_FALSE(reorder.isReordering(board.lane));

    beginWith(2);
    // The fake now serves only id(7), so lane 1 reads as gone; the keyboard move on it ends
    // reorder mode.
    board.lane = id(7); // the lane is gone from the board
    reorder.moveByKeyboard(taskAt(0), id(1), +1);
    EXPECT_EQ(reorder.reorderingPersonId(), std::nullopt);

    board.lane = id(1);
    beginWith(2);
    // dragChanged returns false for a lane not in reorder mode and leaves the mode of lane 1
    // untouched.
    EXPECT_FALSE(reorder.dragChanged(taskAt(0), id(9), 10)) << "a lane not in reorder mode moves nothing";
    EXPECT_TRUE(reorder.isReordering(board.lane));
}

} // namespace
