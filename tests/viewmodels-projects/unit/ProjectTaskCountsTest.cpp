// The sidebar's open and overdue counts follow one task change at a time: a task that arrives,
// moves to another project, falls due, is completed or deleted moves each count by one, and a
// change never drives a count below zero.
#include "viewmodels/projects/ProjectTaskCounts.h"

#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Every timestamp here is in UTC, the same zone as the calendar in makeCounts.
Timestamp at(QDate date, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(date, time, QTimeZone::utc()));
}

class ProjectTaskCountsTest : public ::testing::Test {
protected:
    // The calendar's clock is frozen at noon today. currentUserId returns a fresh id, or nothing
    // when signedIn is false. The second test shows that without a user nothing is counted
    // overdue.
    ProjectTaskCounts makeCounts(bool signedIn = true) const
    {
        TaskPageEnvironment environment;
        environment.calendar = CalendarContext(QTimeZone::utc(), QLocale::c(), Qt::Monday,
                                               std::make_shared<ManualClock>(at(today, QTime(12, 0))));
        const std::optional<QUuid> user = signedIn ? std::optional<QUuid>(QUuid::createUuid()) : std::nullopt;
        environment.currentUserId = [user] { return user; };
        return ProjectTaskCounts(environment);
    }

    // The task is open, and a given due day is set at 09:00 that day.
    TaskItem task(const QUuid &project, std::optional<QDate> due = std::nullopt) const
    {
        TaskItem item;
        item.id = QUuid::createUuid();
        item.projectId = project;
        if (due)
            item.dueDate = at(*due, QTime(9, 0));
        item.isCompleted = false;
        return item;
    }

    // "open/overdue" of each project, in the order given.
    static QString shown(const ProjectTaskCounts &counts, const QList<QUuid> &projects)
    {
        // Each project shows as "open/overdue". value() gives 0 for a project the counts do not
        // hold, so an absent project reads "0/0".
        QStringList parts;
        for (const QUuid &project : projects)
            parts.append(
                QStringLiteral("%1/%2").arg(counts.active().value(project)).arg(counts.overdue().value(project)));
        return parts.join(u' ');
    }

    // today is May 12, 2026. The counts' clock reads noon on this day.
    const QDate today{2026, 5, 12};
    const QUuid atlas = QUuid::createUuid();
    const QUuid boreal = QUuid::createUuid();
};

TEST_F(ProjectTaskCountsTest, EachTaskChangeMovesTheCountsOfItsProjectsByOne)
{
    ProjectTaskCounts counts = makeCounts();
    const TaskItem late = task(atlas, today.addDays(-1));
    const TaskItem dueToday = task(atlas, today);
    // Both atlas tasks are open, but only late is overdue: dueToday is due at 09:00 today, which
    // is not a past day. The third task belongs to an unlisted project and is ignored, giving "2/1
    // 0/0".
    EXPECT_TRUE(counts.recount({late, dueToday, task(QUuid::createUuid())}, {atlas, boreal}));
    EXPECT_EQ(shown(counts, {atlas, boreal}), QStringLiteral("2/1 0/0"));

    struct Step {
        const char *name;
        std::function<bool(ProjectTaskCounts &)> change;
        QString expected;
    };
    const TaskItem arriving = task(boreal, today.addDays(-3));
    // The steps run in order on one counts object, and each expected string builds on the step
    // before. For example, moving late to boreal takes atlas from 2/1 to 1/0 and boreal from 1/1
    // to 2/2.
    const Step steps[] = {
        {"a new overdue task arrives", [&](auto &c) { return c.countChangedTask(arriving); }, "2/1 1/1"},
        {"the same row again changes nothing", [&](auto &c) { return !c.countChangedTask(arriving); }, "2/1 1/1"},
        {"the late task moves to the other project",
         [&](auto &c) { return c.countChangedTask(late.withProjectId(boreal)); }, "1/0 2/2"},
        {"a task no longer overdue",
         [&](auto &c) {
             // The changed copy of arriving is dated two days after today and so is expected to
             // count as no longer overdue: boreal goes from 2/2 to 2/1.
             return c.countChangedTask(
                 arriving.withRecurrenceFrequency(at(today.addDays(2), QTime(9, 0)), std::nullopt));
         },
         "1/0 2/1"},
        {"a completed task leaves the counts",
         [&](auto &c) {
             TaskItem done = dueToday;
             done.isCompleted = true;
             return c.countChangedTask(done);
         },
         "0/0 2/1"},
        {"a deleted task leaves the counts", [&](auto &c) { return c.countRemovedTask(late.id); }, "0/0 1/0"},
        {"deleting it again changes nothing", [&](auto &c) { return !c.countRemovedTask(late.id); }, "0/0 1/0"},
        {"a task of an unlisted project is not counted",
         [&](auto &c) { return !c.countChangedTask(task(QUuid::createUuid())); }, "0/0 1/0"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Each change reports whether a count moved. Steps that must move nothing negate that
        // result, so a true here means the step behaved as expected either way.
        EXPECT_TRUE(step.change(counts));
        EXPECT_EQ(shown(counts, {atlas, boreal}), step.expected);
    }
}

TEST_F(ProjectTaskCountsTest, NothingIsOverdueWithoutASignedInUserAndARemovedProjectForgetsItsTasks)
{
    ProjectTaskCounts signedOut = makeCounts(false);
    // The task is five days late, but with no signed-in user it is only counted as open, giving
    // "1/0".
    signedOut.recount({task(atlas, today.addDays(-5))}, {atlas});
    EXPECT_EQ(shown(signedOut, {atlas}), QStringLiteral("1/0"));

    ProjectTaskCounts counts = makeCounts();
    const TaskItem late = task(atlas, today.addDays(-1));
    counts.recount({late}, {atlas, boreal});
    // Removing atlas drops it from the counts along with its tasks, which is why the later
    // deletion of late reports no change.
    EXPECT_TRUE(counts.removeProject(atlas));
    EXPECT_FALSE(counts.active().contains(atlas));
    // The task was forgotten with its project: its deletion moves nothing.
    EXPECT_FALSE(counts.countRemovedTask(late.id));
    // showZeros gives every listed project an entry, so atlas is back as "0/0" next to boreal.
    EXPECT_TRUE(counts.showZeros({atlas, boreal}));
    EXPECT_EQ(shown(counts, {atlas, boreal}), QStringLiteral("0/0 0/0"));
}

} // namespace
