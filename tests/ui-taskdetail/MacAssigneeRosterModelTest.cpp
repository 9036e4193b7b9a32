/*
 * Checks that MacAssigneeRosterModel.setRows applies a new row list as row-level changes rather
 * than a reset. A persistent index on Cleo's row and signal spies record what each of three
 * setRows calls emits: one insertion, one selection change, then one removal.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacAssigneePicker.h"
#include "ui/taskrows/MacAssigneeRosterModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;

namespace assignee_roster_model_test {

const Profile ada = person(1, QStringLiteral("Ada"), QStringLiteral("Zelvor"));
const Profile ben = person(2, QStringLiteral("Ben"), QStringLiteral("Zelvor"));
const Profile cleo = person(3, QStringLiteral("Cleo"), QStringLiteral("Agency"));

QString personIdAt(const MacAssigneeRosterModel &model, int row)
{
    return model.index(row).data(MacAssigneeRosterModel::personIdRole).toString();
}

TEST(MacAssigneeRosterModel, AToggleOrAPersonWhoJoinsOrLeavesChangesOnlyTheirRow)
{
    MacAssigneeRosterModel model;
    // Fatal mode aborts the test as soon as any emitted change breaks the item-model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(MacAssigneePicker::rows({{ada}, {cleo}}, {}));
    // A persistent index follows its row through inserts and removals, so its row() shows whether
    // the model moved Cleo rather than recreating her.
    const QPersistentModelIndex cleoRow = model.index(1);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &MacAssigneeRosterModel::countChanged);

    model.setRows(MacAssigneePicker::rows({{ada, ben}, {cleo}}, {}));
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(cleoRow.row(), 2) << "Cleo's row stays the same row, one place down";
    // The id role returns the uuid as upper-case text without braces.
    EXPECT_EQ(personIdAt(model, 1), ben.id.toString(QUuid::WithoutBraces).toUpper());

    model.setRows(MacAssigneePicker::rows({{ada, ben}, {cleo}}, {cleo.id}));
    ASSERT_EQ(changes.count(), 1) << "only Cleo's selection mark changed";
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_TRUE(cleoRow.data(MacAssigneeRosterModel::isSelectedRole).toBool());

    model.setRows(MacAssigneePicker::rows({{ben}, {cleo}}, {cleo.id}));
    EXPECT_EQ(removals.count(), 1);
    EXPECT_EQ(cleoRow.row(), 1);
    // Cleo is still the first outsider after Ada leaves, so her heading flag stays set.
    EXPECT_TRUE(cleoRow.data(MacAssigneeRosterModel::startsExternalRole).toBool());

    EXPECT_EQ(resets.count(), 0);
    // countChanged fires only for changes in row count, not for the selection change.
    EXPECT_EQ(counts.count(), 2) << "one for the arrival, one for the departure";
    EXPECT_EQ(model.count(), 2);
}

} // namespace assignee_roster_model_test
