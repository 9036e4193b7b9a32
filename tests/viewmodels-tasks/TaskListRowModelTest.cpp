/*
 * Tests TaskListRowModel's move from one row list to the next. setRows matches rows by task id
 * and, in every step but one, reaches the new list with no reset; only emptying the list resets
 * once. A fatal QAbstractItemModelTester checks each signal sequence. metaChanged re-reads each
 * row's meta through the provider and signals only rows a view has read whose meta now differs.
 */
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "viewmodels/tasks/TaskListRowModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

TaskListRow row(char name, const QString &title = {})
{
    TaskListRow made;
    // The last two hex digits of the id come from the character code: for example 'c' is 99, or
    // 0x63, which gives an id ending in 63. The same character always gives the same id, so rows
    // built separately match by id.
    made.task.id =
        QUuid(QStringLiteral("00000000-0000-4000-8000-0000000000%1").arg(int(name), 2, 16, QLatin1Char('0')));
    // The title defaults to the character itself.
    made.task.title = title.isEmpty() ? QString(QLatin1Char(name)) : title;
    return made;
}

QList<TaskListRow> rows(const char *names)
{
    QList<TaskListRow> made;
    // One row per character, in string order.
    for (const char *name = names; *name; ++name)
        made.append(row(*name));
    return made;
}

// A transition from the rows named by from to the rows in to, with the resets it must cause.
struct Step {
    const char *name;
    const char *from;
    QList<TaskListRow> to;
    int resets;
};

} // namespace

TEST(TaskListRowModelTest, ANewStateIsReachedByIdWithoutAResetForSmallChanges)
{
    ensureQtApp();
    QList<TaskListRow> renamed = rows("abcde");
    renamed[2] = row('c', QStringLiteral("renamed"));
    // Only "everything goes" expects a reset; every other change, including the mixed one, is done
    // row by row.
    const Step steps[] = {
        {"one row changes", "abcde", renamed, 0},  {"rows leave", "abcde", rows("ace"), 0},
        {"rows arrive", "ace", rows("abcdef"), 0}, {"a row moves", "abcde", rows("eabcd"), 0},
        {"mixed", "abcde", rows("xbeda"), 0},      {"everything goes", "abc", {}, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        TaskListRowModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The first list is set before the spy, so only the transition is counted.
        model.setRows(rows(step.from));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setRows(step.to);
        EXPECT_EQ(model.rows(), step.to);
        EXPECT_EQ(resets.count(), step.resets);
    }
}

TEST(TaskListRowModelTest, OneChangedRowIsAnnouncedAloneWithItsTitle)
{
    ensureQtApp();
    TaskListRowModel model;
    model.setRows(rows("abcde"));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QList<TaskListRow> next = rows("abcde");
    // Only row 3's title differs.
    next[3] = row('d', QStringLiteral("renamed"));
    model.setRows(next);
    ASSERT_EQ(changes.count(), 1);
    // The change covers exactly row 3, both first and last.
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 3);
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), 3);
    EXPECT_EQ(model.data(model.index(3), TaskListRowModel::titleRole).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(model.roleNames().value(TaskListRowModel::taskIdRole), QByteArray("taskId"));
}

// The directory moved: only rows a view read people or counts of, and whose people or counts
// differ now, are redrawn; the rest of the page is left alone.
TEST(TaskListRowModelTest, ADirectoryChangeRedrawsOnlyTheShownRowsWhosePeopleOrCountsDiffer)
{
    ensureQtApp();
    TaskListRowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QHash<QUuid, int> counts;
    // The provider reads counts at call time, so editing counts and then calling metaChanged acts
    // as a directory change.
    model.setMetaProvider([&counts](const TaskItem &task) {
        TaskRowMeta meta;
        meta.statusUpdateCount = counts.value(task.id);
        return meta;
    });
    model.setRows(rows("abcde"));
    for (int i = 0; i < 4; ++i) // 'e' is never drawn
        EXPECT_EQ(model.data(model.index(i), TaskListRowModel::statusUpdateCountRole).toInt(), 0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Nothing has changed, so nothing is signalled.
    model.metaChanged();
    EXPECT_EQ(changed.count(), 0);

    // b and c change and were read, so one change spans rows 1 to 2. e also changes, but it was
    // never read, so it is left out of the signal while still reading 5.
    counts.insert(row('b').task.id, 2);
    counts.insert(row('c').task.id, 1);
    counts.insert(row('e').task.id, 5);
    model.metaChanged();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 2);
    EXPECT_EQ(model.data(model.index(2), TaskListRowModel::statusUpdateCountRole).toInt(), 1);
    EXPECT_EQ(model.data(model.index(4), TaskListRowModel::statusUpdateCountRole).toInt(), 5);

    // Calling again with the same counts signals nothing.
    model.metaChanged();
    EXPECT_EQ(changed.count(), 1);
}
