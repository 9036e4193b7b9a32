/*
 * Checks that PipelineLaneListModel follows each new list of lanes by person id through inserts,
 * removals, moves and in-place changes, without ever resetting. A fatal QAbstractItemModelTester
 * watches every signal for consistency, and spies count resets and dataChanged per step. A second
 * test reads one row through each role.
 */
#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each card number becomes a task id ending in that number, with a rank at that position, and is
// added to both upNext and ranked.
PersonPipeline lane(int n, QList<int> upNext = {})
{
    PersonPipeline lane;
    lane.person.id = QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    lane.person.name = QStringLiteral("Person %1").arg(n);
    for (int card : upNext) {
        PipelineEntry entry;
        entry.task.id = QUuid(QStringLiteral("10000000-0000-4000-8000-%1").arg(card, 12, 10, QLatin1Char('0')));
        entry.task.title = QStringLiteral("Card %1").arg(card);
        entry.rank = {entry.task.id, lane.person.id, double(card), std::nullopt, std::nullopt};
        lane.upNext.append(entry);
        lane.ranked.append(entry);
    }
    return lane;
}

QStringList names(const PipelineLaneListModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), PipelineLaneListModel::nameRole).toString());
    return shown;
}

struct Step {
    const char *name;
    QList<PersonPipeline> lanes;
    QStringList shown;
    // Rows for which dataChanged was emitted; inserted, removed or moved rows are not counted
    // here.
    int changed; // rows announced as changed
};

// Each step starts from the lanes of the step before and ends where setLanes was told, by id.
TEST(PipelineLaneListModelTest, LanesFollowTheBoardByPersonWithoutAReset)
{
    PipelineLaneListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QList<Step> steps{
        {"first lanes", {lane(1, {1}), lane(2), lane(3, {3, 4})}, {"Person 1", "Person 2", "Person 3"}, 0},
        {"a card moves", {lane(1, {1}), lane(2), lane(3, {4, 3})}, {"Person 1", "Person 2", "Person 3"}, 1},
        {"a member joins",
         {lane(1, {1}), lane(4), lane(2), lane(3, {4, 3})},
         {"Person 1", "Person 4", "Person 2", "Person 3"},
         0},
        {"a member leaves and the order changes",
         {lane(3, {4, 3}), lane(1, {1}), lane(4)},
         {"Person 3", "Person 1", "Person 4"},
         0},
        {"nothing changes", {lane(3, {4, 3}), lane(1, {1}), lane(4)}, {"Person 3", "Person 1", "Person 4"}, 0},
        {"the board empties", {}, {}, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared per step so each count covers only that setLanes call.
        changes.clear();
        model.setLanes(step.lanes);
        EXPECT_EQ(names(model), step.shown);
        // Only "a card moves" changes an existing row in place. Joins and leaves move rows around
        // without touching the surviving rows' data, so they emit no dataChanged.
        EXPECT_EQ(changes.count(), step.changed);
        EXPECT_EQ(model.lanes(), step.lanes);
    }
    // Across all steps, even the one that empties the board, the model never falls back to a
    // reset.
    EXPECT_EQ(resets.count(), 0);
}

TEST(PipelineLaneListModelTest, ARowShowsItsPersonAndCardIds)
{
    PipelineLaneListModel model;
    model.setLanes({lane(7, {5, 6})});
    const QModelIndex row = model.index(0);
    // The person id comes out as text without braces.
    EXPECT_EQ(model.data(row, PipelineLaneListModel::personIdRole).toString(),
              QStringLiteral("00000000-0000-4000-8000-000000000007"));
    EXPECT_EQ(model.data(row, PipelineLaneListModel::upNextTaskIdsRole).toStringList(),
              (QStringList{QStringLiteral("10000000-0000-4000-8000-000000000005"),
                           QStringLiteral("10000000-0000-4000-8000-000000000006")}));
    // Two up-next cards give a count of 2.
    EXPECT_EQ(model.data(row, PipelineLaneListModel::cardCountRole).toInt(), 2);
    EXPECT_TRUE(model.data(row, PipelineLaneListModel::laneRole).value<PersonPipeline>() == lane(7, {5, 6}));
    // The role name is what views read as upNextTaskIds.
    EXPECT_EQ(model.roleNames().value(PipelineLaneListModel::upNextTaskIdsRole), QByteArray("upNextTaskIds"));
}

} // namespace
