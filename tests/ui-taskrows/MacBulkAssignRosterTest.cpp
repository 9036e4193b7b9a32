/*
 * Tests the bulk-assign roster, which counts for each person how many of the selected tasks list
 * them, and the layers built on it. `makeBulkAssignRoster` combines the team and external people
 * with the selected tasks. `mac_bulk_assign::row` and `rows` then turn that coverage into caption,
 * indicator, help text and click direction. `MacAssigneeRosterModel` shows those rows in a list
 * model and turns `choose` into assign or unassign requests. The model tests check that a new
 * roster updates rows in place with targeted signals rather than a reset.
 */
#include "ui/taskrows/MacBulkAssignRoster.h"
#include "ui/taskrows/MacAssigneeRosterModel.h"
#include "ui/taskrows/MacBulkAssignRows.h"

#include "TaskRowsFixtures.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace taskrows_fixtures;

namespace {

using Indicator = MacAssigneeRosterRow::Indicator;

// Coverage counts tasks rather than listings, so a person listed twice on one task is still on
// only that one task.
TEST(MacBulkAssignRoster, CountsEachTaskOncePerPerson)
{
    // Person 1 is listed twice on the first of two tasks and not on the second.
    const auto roster = makeBulkAssignRoster({}, {assigned(1, {1, 1, 2}), assigned(2, {2})});
    // Person 1 is on task 1 only, giving partial(1); person 2 is on both tasks, giving all();
    // person 3 is on neither, giving none().
    EXPECT_EQ(roster.coverageOf(id(1)), MacBulkAssignCoverage::partial(1));
    EXPECT_EQ(roster.coverageOf(id(2)), MacBulkAssignCoverage::all());
    EXPECT_EQ(roster.coverageOf(id(3)), MacBulkAssignCoverage::none());
    // Only people on at least one task get a stored entry, so `coverageOf` must answer none() for
    // an id it cannot find.
    EXPECT_FALSE(roster.coverage.contains(id(3))) << "none is never stored";
    EXPECT_EQ(roster.taskCount, 2);

    // With partial coverage the caption reads "On 1 of 2", and a click assigns rather than
    // unassigns.
    const auto row = mac_bulk_assign::row(roster, person(1, "Ada"), false);
    EXPECT_EQ(row.caption, "On 1 of 2");
    EXPECT_FALSE(row.unassigns) << "a click adds Ada to the task that lacks her";
}

TEST(MacBulkAssignRoster, AbsentAssigneeListsCountAsEmptyAndUnknownIdsStayUnseen)
{
    TaskItem open = task(1);
    // task(1) has no assignee list and counts as having nobody, so both Ada and the listed id 7
    // end up on 1 of the 2 tasks.
    const auto roster = makeBulkAssignRoster({{person(1, "Ada")}, {}}, {open, assigned(2, {1, 7})});
    EXPECT_EQ(roster.coverageOf(id(1)), MacBulkAssignCoverage::partial(1));
    EXPECT_EQ(roster.coverageOf(id(7)), MacBulkAssignCoverage::partial(1));
    // Id 7 has coverage but is not among the people passed in, so only Ada becomes a row.
    EXPECT_EQ(mac_bulk_assign::rows(roster).size(), 1);
}

TEST(MacBulkAssignRows, CaptionIndicatorHelpAndClickByCoverage)
{
    struct Case {
        const char *name;
        QList<TaskItem> tasks;
        QString caption;
        Indicator indicator;
        QString help;
        bool unassigns;
    };
    // Each case traces one coverage state for Ada. Being on all the tasks offers removal; being on
    // some or none offers adding. With zero tasks the counted help still says "all 0".
    const Case cases[] = {
        {"one task, on it", {assigned(1, {1})}, "On this task", Indicator::removePill, "Take Ada off this task", true},
        {"one task, not on it", {assigned(1, {2})}, "", Indicator::emptyBox, "Add Ada to this task", false},
        {"three tasks, on two",
         {assigned(1, {1}), assigned(2, {1}), assigned(3, {})},
         "On 2 of 3",
         Indicator::partialBox,
         "Add Ada to the other 1",
         false},
        {"three tasks, on all",
         {assigned(1, {1}), assigned(2, {1}), assigned(3, {1})},
         "On all 3",
         Indicator::removePill,
         "Take Ada off all 3",
         true},
        {"three tasks, on none", {task(1), task(2), task(3)}, "", Indicator::emptyBox, "Add Ada to all 3", false},
        {"no tasks", {}, "", Indicator::emptyBox, "Add Ada to all 0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The padded name "  Ada " comes out as "Ada" in every help string, so the row trims the
        // display name.
        const auto roster = makeBulkAssignRoster({{person(1, "  Ada ")}, {}}, c.tasks);
        const auto row = mac_bulk_assign::row(roster, person(1, "  Ada "), false);
        EXPECT_EQ(row.caption, c.caption);
        EXPECT_EQ(row.indicator, c.indicator);
        EXPECT_EQ(row.help, c.help);
        EXPECT_EQ(row.unassigns, c.unassigns);
    }
}

TEST(MacBulkAssignRows, InstructionsForOneOrSeveralTasks)
{
    const QString one = "Click to add somebody to this task. Anybody already on it offers Remove instead.";
    EXPECT_EQ(mac_bulk_assign::instructions(0), one);
    EXPECT_EQ(mac_bulk_assign::instructions(1), one);
    EXPECT_EQ(mac_bulk_assign::instructions(4),
              "Click to add somebody to every one of the 4 tasks that does not have them yet. Anybody already on all "
              "of them offers Remove instead.");
}

// Rows come out team first, then external. Only the first external row carries
// `startsExternalRole`, which marks where the heading goes.
TEST(MacAssigneeRosterModel, ListsTeamThenExternalAndUpdatesRowsInPlace)
{
    MacAssigneeRosterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const MacQuickAddPeople people{{person(1, "Ada"), person(2, "Bo")}, {person(3, "Cy", "Orbit")}};
    model.setRoster(makeBulkAssignRoster(people, {assigned(1, {1}), assigned(2, {})}));
    ASSERT_EQ(model.rowCount(), 3);
    const auto at = [&](int row, int role) { return model.data(model.index(row), role); };
    EXPECT_EQ(at(0, MacAssigneeRosterModel::captionRole).toString(), "On 1 of 2");
    EXPECT_EQ(at(0, MacAssigneeRosterModel::indicatorRole).toString(), "partial");
    EXPECT_FALSE(at(1, MacAssigneeRosterModel::startsExternalRole).toBool());
    EXPECT_TRUE(at(2, MacAssigneeRosterModel::startsExternalRole).toBool());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Task 2 now also lists Ada, so her coverage moves from partial to all. Bo and Cy are
    // unchanged, so exactly one `dataChanged` and no reset are expected.
    model.setRoster(makeBulkAssignRoster(people, {assigned(1, {1}), assigned(2, {1})}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 1) << "only Ada's row changed";
    EXPECT_EQ(at(0, MacAssigneeRosterModel::indicatorRole).toString(), "remove");

    QSignalSpy assigns(&model, &MacAssigneeRosterModel::assignRequested);
    QSignalSpy unassigns(&model, &MacAssigneeRosterModel::unassignRequested);
    // Ada is on every task, so choosing her requests an unassign. Bo is on none, so he gets an
    // assign. Id 99 is not in the roster and emits nothing, leaving one of each signal.
    model.choose(id(1).toString(QUuid::WithoutBraces));
    model.choose(id(2).toString(QUuid::WithoutBraces));
    model.choose(id(99).toString(QUuid::WithoutBraces));
    EXPECT_EQ(unassigns.count(), 1);
    EXPECT_EQ(assigns.count(), 1);
}

TEST(MacAssigneeRosterModel, APersonWhoJoinsKeepsTheOtherRowsAndMovesTheExternalHeading)
{
    MacAssigneeRosterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<TaskItem> tasks{assigned(1, {1})};
    model.setRoster(makeBulkAssignRoster({{person(1, "Ada")}, {person(3, "Cy", "Orbit")}}, tasks));
    // The persistent index follows Cy's row across the update. This proves the row was moved by an
    // insert rather than rebuilt.
    const QPersistentModelIndex cy = model.index(1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setRoster(
        makeBulkAssignRoster({{person(1, "Ada")}, {person(2, "Bea", "Orbit"), person(3, "Cy", "Orbit")}}, tasks));

    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserts.count(), 1);
    // Argument 1 of `rowsInserted` is the first inserted row. Bea goes in at row 1, ahead of Cy,
    // within the external group.
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 1) << "Bea arrives before Cy";
    ASSERT_TRUE(cy.isValid());
    EXPECT_EQ(cy.row(), 2);
    EXPECT_FALSE(cy.data(MacAssigneeRosterModel::startsExternalRole).toBool());
    EXPECT_TRUE(model.index(1).data(MacAssigneeRosterModel::startsExternalRole).toBool());
    // The heading flag moves from Cy to Bea. Cy, now at row 2, gets the single `dataChanged`, and
    // Bea needs none because she arrived with the flag.
    ASSERT_EQ(changes.count(), 1) << "Cy's row redraws without its heading";
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 2);
}

} // namespace
