/*
 * Checks the layout functions of the project page's task column. build turns the expansion flags
 * and the active and completed task lists into an ordered list of band, task and empty-state
 * items. frame and taskRow must locate the bands and single tasks at the same rows build gives
 * them. Partitioning, anchors and band names are checked on their own, and a one-line shape string
 * makes each expected layout readable.
 */
#include "ui/projectpage/MacProjectColumn.h"

#include "ProjectPageFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace projectpage_fixtures;
using Kind = MacProjectColumnItem::Kind;

namespace {

// "tasks(2) recurringTask:1 empty" and so on: the column's shape in one line.
QString shape(const QList<MacProjectColumnItem> &items)
{
    // Task rows print the prefix of their id before ':' plus the last group of their anchor's UUID
    // read as a decimal number; empty states print their title; every other item prints its id and
    // count.
    QStringList parts;
    for (const MacProjectColumnItem &item : items) {
        if (item.kind == Kind::task)
            parts.append(item.id.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':')
                         + QString::number(
                             item.anchor->id().toString(QUuid::WithoutBraces).section(QLatin1Char('-'), 4).toInt()));
        else if (item.kind == Kind::emptyState)
            parts.append(item.title);
        else
            parts.append(QStringLiteral("%1(%2)").arg(item.id).arg(item.count));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(ProjectColumnTest, ShapesOfTheColumn)
{
    // One input set for build, as named fields, with the expected shape.
    struct Case {
        const char *name;
        bool tasksExpanded;
        QList<TaskItem> active;
        QList<TaskItem> completed;
        bool showsCompletedSection;
        bool showCompleted;
        QString shape;
    };
    // E.g. "tasks(0) Nothing left to do completed(1)": there are no open tasks and one completed
    // task, and the section is shown but folded, so its rows are absent.
    const Case cases[] = {
        {"no tasks at all", true, {}, {}, false, false, "tasks(0) No tasks yet"},
        {"only completed tasks, section off",
         true,
         {},
         tasks({completedTask(5)}),
         false,
         false,
         "tasks(0) Nothing left to do"},
        {"only completed tasks, section on but folded",
         true,
         {},
         tasks({completedTask(5)}),
         true,
         false,
         "tasks(0) Nothing left to do completed(1)"},
        {"completed rows once unfolded", true, tasks({openTask(1)}), tasks({completedTask(5), completedTask(6)}), true,
         true, "tasks(1) task:1 completed(2) completedTask:5 completedTask:6"},
        {"plain tasks sit under the tasks band",
         true,
         tasks({openTask(1), openTask(2)}),
         {},
         false,
         false,
         "tasks(2) task:1 task:2"},
        {"recurring first, then the other tasks",
         true,
         tasks({openTask(1), recurringTask(2), openTask(3)}),
         {},
         false,
         false,
         "tasks(3) recurring(1) recurringTask:2 other(2) task:1 task:3"},
        {"only recurring tasks: no other band",
         true,
         tasks({recurringTask(2)}),
         {},
         false,
         false,
         "tasks(1) recurring(1) recurringTask:2"},
        {"collapsed: the band alone, whatever else is on", false, tasks({openTask(1)}), tasks({completedTask(5)}), true,
         true, "tasks(1)"},
        {"a completed section without completed tasks shows nothing",
         true,
         tasks({openTask(1)}),
         {},
         true,
         true,
         "tasks(1) task:1"},
    };
    // Inputs are given in order: expanded flag, pointers to the active and completed lists,
    // whether a completed section exists, and whether it is unfolded.
    for (const Case &c : cases) {
        const auto items = MacProjectColumn::build(
            {c.tasksExpanded, &c.active, &c.completed, c.showsCompletedSection, c.showCompleted});
        EXPECT_EQ(shape(items), c.shape) << c.name;
    }
}

TEST(ProjectColumnTest, TheEmptyStateTellsWhetherAnythingWasDone)
{
    const QList<TaskItem> none;
    const QList<TaskItem> done = tasks({completedTask(5)});
    const auto fresh = MacProjectColumn::build({true, &none, &none, false, false});
    // Row 0 is the tasks band and row 1 the empty state; its message depends on whether any
    // completed task exists.
    EXPECT_EQ(fresh[1].message, "Tasks added to this project on the web or on your iPhone will show up here.");
    const auto finished = MacProjectColumn::build({true, &none, &done, false, false});
    EXPECT_EQ(finished[1].message, "Every task in this project is complete.");
}

TEST(ProjectColumnTest, PartitionDropsCompletedTasksAndKeepsOrder)
{
    // A recurring task marked completed must be dropped like a plain completed one.
    TaskItem doneRecurring = recurringTask(4);
    doneRecurring.isCompleted = true;
    const auto partition = MacProjectColumn::partitionOpenTasksByRecurrence(
        tasks({recurringTask(3), openTask(1), doneRecurring, recurringTask(2), completedTask(5), openTask(6)}));
    // Input order is kept: 3 before 2, just as given.
    EXPECT_EQ(partition.recurring, tasks({recurringTask(3), recurringTask(2)}));
    EXPECT_EQ(partition.other, tasks({openTask(1), openTask(6)}));
}

TEST(ProjectColumnTest, AnchorsFollowTheGroupARowIsShownIn)
{
    const QList<TaskItem> active = tasks({openTask(1), recurringTask(2)});
    const QList<TaskItem> completed = tasks({completedTask(3)});
    // The anchor's kind follows where the task is shown; an id found in neither list gives
    // nullopt.
    EXPECT_EQ(MacProjectColumn::anchorOf(id(1), active, completed), MacListAnchor::task(id(1)));
    EXPECT_EQ(MacProjectColumn::anchorOf(id(2), active, completed), MacListAnchor::recurringTask(id(2)));
    EXPECT_EQ(MacProjectColumn::anchorOf(id(3), active, completed), MacListAnchor::completedTask(id(3)));
    EXPECT_EQ(MacProjectColumn::anchorOf(id(4), active, completed), std::nullopt);
}

TEST(ProjectColumnTest, GroupBandsSpeakTheirCountWithTheRightNoun)
{
    // A count of 1 takes the singular noun.
    EXPECT_EQ(MacProjectColumn::groupBandAccessibleName("Recurring", 1), "Recurring, 1 task");
    EXPECT_EQ(MacProjectColumn::groupBandAccessibleName("Other tasks", 2), "Other tasks, 2 tasks");
}

// What a change of one task reads instead of the whole column must agree with build(): each band
// at its row, and each shown task at its row under its group's id.
TEST(ProjectColumnTest, FrameAndTaskRowsStandWhereBuildPutsThem)
{
    // The completed task 3 sits among active ones here, so build must leave it out of the open
    // groups.
    const QList<TaskItem> mixed =
        tasks({openTask(1), recurringTask(2), completedTask(3), openTask(4), recurringTask(5)});
    const QList<TaskItem> plain = tasks({openTask(1), openTask(4)});
    const QList<TaskItem> onlyRecurring = tasks({recurringTask(2), recurringTask(5)});
    const QList<TaskItem> none;
    const QList<TaskItem> done = tasks({completedTask(7), completedTask(8)});
    // The rows cover unfolded, folded and absent completed sections, a collapsed column, only
    // plain tasks, only recurring tasks, and empty lists.
    const QList<MacProjectColumn::Inputs> cases{
        {true, &mixed, &done, true, true},   {true, &mixed, &done, true, false},
        {true, &mixed, &done, false, false}, {false, &mixed, &done, true, true},
        {true, &plain, &done, true, true},   {true, &onlyRecurring, &none, true, true},
        {true, &none, &done, true, true},    {true, &none, &none, false, false},
    };
    for (qsizetype c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const MacProjectColumn::Inputs &inputs = cases[c];
        const QList<MacProjectColumnItem> built = MacProjectColumn::build(inputs);
        // Every non-task item counts as a band, so frame must list exactly that many placements.
        qsizetype bands = 0;
        for (const MacProjectColumnItem &item : built)
            bands += item.kind == Kind::task ? 0 : 1;
        const QList<MacProjectColumn::Placed> frame = MacProjectColumn::frame(inputs);
        EXPECT_EQ(frame.size(), bands);
        for (const MacProjectColumn::Placed &placed : frame) {
            // ASSERT keeps built[placed.row] in range.
            ASSERT_LT(placed.row, built.size());
            EXPECT_EQ(built[placed.row], placed.item);
        }
        // For every input task, taskRow must give a row exactly when build shows it, e.g. nullopt
        // for completed tasks in a folded section.
        for (const QList<TaskItem> *list : {inputs.activeTasks, inputs.completedTasks}) {
            for (const TaskItem &task : *list) {
                const auto shownAt =
                    std::find_if(built.cbegin(), built.cend(), [&task](const MacProjectColumnItem &item) {
                        return item.anchor && item.anchor->id() == task.id;
                    });
                const std::optional<MacProjectColumn::Placed> placed = MacProjectColumn::taskRow(inputs, task.id);
                ASSERT_EQ(placed.has_value(), shownAt != built.cend()) << qPrintable(task.title);
                if (placed) {
                    // The expected row is the iterator's distance from the start of built.
                    EXPECT_EQ(placed->row, shownAt - built.cbegin()) << qPrintable(task.title);
                    EXPECT_EQ(placed->item, *shownAt);
                }
            }
        }
    }
}
