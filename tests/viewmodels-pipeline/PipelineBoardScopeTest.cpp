/*
 * Checks the pure rules in PipelineBoardScope: where laneMove puts a dragged up-next card and when
 * it re-spaces the whole lane, who may act on a lane, and which project records count as team
 * projects. Each move case passes every ranked placement of the lane, the up-next order the user
 * sees, and source and destination indexes into that order. The expected new position and the full
 * lane order are checked.
 */
#include "services/session/PipelineBoardScope.h"

#include <gtest/gtest.h>

using namespace PipelineBoardScope;

namespace {

const QUuid A("{00000000-0000-4000-8000-00000000000a}");
const QUuid B("{00000000-0000-4000-8000-00000000000b}");
const QUuid C("{00000000-0000-4000-8000-00000000000c}");

// placements hold every ranked card of the lane, working cards included, while upNext lists only
// the draggable cards. An empty position means laneMove must reject the move.
struct MoveCase {
    const char *name;
    QList<LanePlacement> placements;
    QList<QUuid> upNext;
    int source;
    int destination;
    std::optional<double> position;
    QList<QUuid> order;
};

TEST(PipelineBoardScope, LaneMovesTakeTheMidpointOrAStepBeyondTheEnds)
{
    const QList<LanePlacement> abc{{A, 1024}, {B, 2048}, {C, 3072}};
    // Traced against abc: C to the head gets 1024 − 1024 = 0; A to the tail gets 3072 + 1024 =
    // 4096; A between B and C gets (2048 + 3072) / 2 = 2560. With A working and outside upNext, C
    // moved to the top lands between A and B at 1536. A lone card is placed at 1024 whatever its
    // old position.
    const MoveCase cases[] = {
        {"last to head", abc, {A, B, C}, 2, 0, 0.0, {C, A, B}},
        {"first to tail", abc, {A, B, C}, 0, 3, 4096.0, {B, C, A}},
        {"first between the others", abc, {A, B, C}, 0, 2, 2560.0, {B, A, C}},
        {"below a working card", abc, {B, C}, 1, 0, 1536.0, {A, C, B}},
        {"after the last", abc, {B, C}, 0, 2, 4096.0, {A, C, B}},
        {"no up-next neighbour goes to the head", {{A, 1024}, {B, 2048}}, {B}, 0, 1, 0.0, {B, A}},
        {"the only card", {{A, 7}}, {A}, 0, 0, 1024.0, {A}},
        {"negative destination acts as 0", abc, {A, B, C}, 2, -5, 0.0, {C, A, B}},
        {"destination past the end acts as the end", abc, {A, B, C}, 0, 99, 4096.0, {B, C, A}},
        {"source before the list", abc, {A, B, C}, -1, 0, std::nullopt, {}},
        {"source past the list", abc, {A, B, C}, 3, 0, std::nullopt, {}},
        {"moved card without a placement", {{A, 1024}}, {A, B}, 1, 0, std::nullopt, {}},
    };
    for (const MoveCase &c : cases) {
        const auto move = laneMove(c.placements, c.upNext, c.source, c.destination);
        ASSERT_EQ(move.has_value(), c.position.has_value()) << c.name;
        if (!move)
            continue;
        EXPECT_EQ(move->position, *c.position) << c.name;
        EXPECT_EQ(move->orderedTaskIDs, c.order) << c.name;
        // Whenever the gap is wide enough, only the moved card changes, so no renumbering is
        // returned.
        EXPECT_FALSE(move->renumbered) << c.name;
    }
}

// Halving one gap again and again ties two positions after about fifty moves; from then on the
// lane is spaced out again instead of the move silently doing nothing.
TEST(PipelineBoardScope, RepeatedMovesIntoOneGapRenumberTheLaneInsteadOfTying)
{
    QList<LanePlacement> lane{{A, 1024}, {B, 2048}, {C, 3072}};
    std::optional<LaneMove> renumbering;
    for (int round = 0; round < 200 && !renumbering; ++round) {
        // Alternately move B and C into the place right after A.
        const QList<QUuid> upNext{lane[0].taskID, lane[1].taskID, lane[2].taskID};
        // Source 2 to destination 1 inserts the last card between the first two, halving the gap
        // after the head card on every round.
        const auto move = laneMove(lane, upNext, 2, 1);
        ASSERT_TRUE(move);
        if (move->renumbered) {
            renumbering = move;
            break;
        }
        // Applies the move to get the next lane: cards follow orderedTaskIDs, and only the moved
        // card takes its new position.
        QList<LanePlacement> next;
        for (const QUuid &id : move->orderedTaskIDs) {
            for (const LanePlacement &placement : lane) {
                if (placement.taskID == id)
                    next.append({id, id == move->taskID ? move->position : placement.position});
            }
        }
        // Strict ordering checks that no returned midpoint ever equalled a neighbour before the
        // renumbering came.
        ASSERT_LT(next[0].position, next[1].position);
        ASSERT_LT(next[1].position, next[2].position);
        lane = next;
    }
    ASSERT_TRUE(renumbering) << "the gap never ran out";
    const QList<LanePlacement> expected{{renumbering->orderedTaskIDs[0], 1024},
                                        {renumbering->orderedTaskIDs[1], 2048},
                                        {renumbering->orderedTaskIDs[2], 3072}};
    // A renumbering re-spaces every card at 1024, 2048 and 3072 in the new order, and the moved
    // card in the middle takes 2048.
    EXPECT_EQ(*renumbering->renumbered, expected);
    EXPECT_EQ(renumbering->position, 2048);
    EXPECT_EQ(renumbering->orderedTaskIDs[1], renumbering->taskID);
}

TEST(PipelineBoardScope, TiedNeighboursRenumber)
{
    // All three cards sit at 5, so the midpoint equals both neighbours. The lane is re-spaced even
    // on the first move, and C, placed second, gets 2048.
    const auto move = laneMove({{A, 5}, {B, 5}, {C, 5}}, {A, B, C}, 2, 1);
    ASSERT_TRUE(move && move->renumbered);
    EXPECT_EQ(move->orderedTaskIDs, QList<QUuid>({A, C, B}));
    EXPECT_EQ(move->position, 2048);
}

TEST(PipelineBoardScope, OnlyTheViewerOrAManagerActsOnALane)
{
    // True only when both ids are present and equal; an absent first id never matches.
    EXPECT_TRUE(isViewersLane(A, A));
    EXPECT_FALSE(isViewersLane(A, B));
    EXPECT_FALSE(isViewersLane(std::nullopt, A));
    EXPECT_TRUE(canActOnLane(A, false, A));
    EXPECT_FALSE(canActOnLane(A, false, B));
    // The true flag lets the call act on any lane even with no id given, while without it an
    // absent id acts on none.
    EXPECT_TRUE(canActOnLane(std::nullopt, true, B));
    EXPECT_FALSE(canActOnLane(std::nullopt, false, B));
}

TEST(PipelineBoardScope, TeamProjectsAreOpenSharedProjectsOfExactlyTheOrganisation)
{
    const auto record = [](const QUuid &id, QString name, std::optional<QString> org, std::optional<bool> personal = {},
                           std::optional<bool> archived = {}) {
        return ProjectRecord{id, std::move(name), std::move(org), personal, archived};
    };
    const QUuid D("{00000000-0000-4000-8000-00000000000d}");
    const QUuid E("{00000000-0000-4000-8000-00000000000e}");
    const QList<ProjectRecord> records{
        record(A, "Launch", "Studio"),         record(B, "Leading space", " Studio"),
        record(C, "__personal__me", "Studio"), record(D, "Archived", "Studio", false, true),
        record(E, "Personal", "Studio", true), record(A, "Launch again", "Studio"),
    };
    // Only A qualifies: " Studio" fails exact matching, so names are not trimmed; C fails on its
    // __personal__ name prefix, D on its archived flag and E on its personal flag. A missing flag
    // counts as unset, and the repeated A record gives one id.
    EXPECT_EQ(teamProjectIDs(records, QStringLiteral("Studio")), QSet<QUuid>({A}));
    // A blank or missing organisation yields no team projects.
    EXPECT_TRUE(teamProjectIDs(records, QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(teamProjectIDs(records, std::nullopt).isEmpty());
}

} // namespace
