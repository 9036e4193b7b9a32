/*
 * Tests the text builders the quick-add composer shows: the notice naming people removed when the
 * project changes, chip summaries and help, the due label, and the log line written after a task
 * is created. Expected strings are compared whole, so spacing, punctuation and singular or plural
 * wording are pinned.
 */
#include "ui/quickadd/MacQuickAddTexts.h"

#include "QuickAddRows.h"

#include <gtest/gtest.h>

namespace {

using namespace MacQuickAddTexts;

// An empty list gives no notice. Names are trimmed, a blank name falls back to the trimmed email,
// and a null name to "Unnamed". Two names join with "and", three with commas then "and". The
// organisation is named only when the project has a non-empty one.
TEST(QuickAddNotice, NamesThePeopleRemovedByAProjectChange)
{
    Project northwind = projectNamed("Plan", QStringLiteral("Northwind"));
    Project blank = projectNamed("Plan", QString());
    EXPECT_EQ(removedPeopleNotice({}, std::nullopt), QString());
    EXPECT_EQ(removedPeopleNotice({person(" Ann\t")}, northwind),
              QStringLiteral("Ann is not on this Northwind project and was removed."));
    EXPECT_EQ(
        removedPeopleNotice({person("  ", std::nullopt, QStringLiteral(" ann@x.io ")), person(nullptr)}, std::nullopt),
        QStringLiteral("ann@x.io and Unnamed are not on this project and were removed."));
    EXPECT_EQ(removedPeopleNotice({person("A"), person("B"), person("C")}, blank),
              QStringLiteral("A, B and C are not on this project and were removed."));
}

// The note summary is the first non-blank line, trimmed, with "\r\n" treated as a line end;
// whitespace-only text counts as no note.
TEST(QuickAddChipTexts, FollowTheDraft)
{
    EXPECT_EQ(assigneeSummary(0), QStringLiteral("Assign"));
    EXPECT_EQ(assigneeSummary(1), QStringLiteral("1 assigned"));
    EXPECT_EQ(assigneeSummary(2), QStringLiteral("2 assigned"));
    EXPECT_EQ(noteSummary(QStringLiteral(" \n ")), QStringLiteral("Add a note to this task"));
    EXPECT_FALSE(hasNote(QStringLiteral(" \n ")));
    EXPECT_EQ(noteSummary(QStringLiteral("\n  Call the client\r\nthen write")), QStringLiteral("Call the client"));
    EXPECT_EQ(repeatHelp(false), QStringLiteral("Set a due date first"));
    EXPECT_EQ(projectChipHelp(QStringLiteral("Personal"), std::nullopt),
              QStringLiteral("This task will be added to Personal."));
    EXPECT_EQ(projectChipHelp(std::nullopt, QStringLiteral("Beta")),
              QStringLiteral("This project belongs to Beta. Only its own members can be assigned."));
    EXPECT_EQ(assigneeChipHelp(false, false), QStringLiteral("Choose a project first"));
    // The first argument marks a lane-locked composer, which explains the assignee instead of
    // asking for a project.
    EXPECT_EQ(assigneeChipHelp(true, false), QStringLiteral("The Pipeline lane owner is assigned to this task."));
    const Profile colleague = person("Theo Brandt");
    // A colleague's lane chip shows the first name only, the viewer's shows "My Pipeline", while
    // the help text uses the full name.
    EXPECT_EQ(laneChipLabel(colleague, false), QStringLiteral("Theo"));
    EXPECT_EQ(laneChipLabel(colleague, true), QStringLiteral("My Pipeline"));
    EXPECT_EQ(laneChipHelp(colleague, false, false),
              QStringLiteral("Goes to the bottom of Theo Brandt's lane. Click to clear."));
    EXPECT_EQ(laneChipHelp(colleague, true, true), QStringLiteral("This task will be added to My lane."));
    EXPECT_EQ(failedPlacements(2), QStringLiteral("Task created, but 2 pipeline placement(s) failed."));
}

// No date gives "Due"; otherwise an English short month and day, read in the calendar's Berlin
// zone.
TEST(QuickAddChipTexts, DueLabelShowsMonthAndDay)
{
    const CalendarContext calendar(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday, nullptr);
    EXPECT_EQ(dueLabel(std::nullopt, calendar), QStringLiteral("Due"));
    const Timestamp march5 = *Timestamp::fromQDateTime(QDateTime(QDate(2027, 3, 5), QTime(12, 0), calendar.timeZone()));
    EXPECT_EQ(dueLabel(march5, calendar), QStringLiteral("Mar 5"));
}

// A fresh task without a position logs "-1.0", zero logs "0.0", and the id is upper case without
// braces. Only the start, end or a middle piece is checked, since the rest depends on the calendar
// and the random ids.
TEST(QuickAddCreatedLog, NamesTheTaskAndItsSettings)
{
    const CalendarContext calendar(QTimeZone("UTC"), QLocale(QLocale::English), Qt::Monday, nullptr);
    TaskItem task;
    task.id = QUuid::createUuid();
    task.projectId = QUuid::createUuid();
    const QString start = QStringLiteral("macOS quick add created ") + task.id.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_TRUE(createdLogLine(task, calendar).startsWith(start));
    EXPECT_TRUE(createdLogLine(task, calendar)
                    .endsWith(QStringLiteral("at position -1.0, 0 assignee(s), due none, repeats never")));
    task.position = 0;
    task.assigneeIds = QList<QUuid>{QUuid::createUuid(), QUuid::createUuid()};
    task.recurrenceFrequency = TaskRecurrenceFrequency::biweekly;
    EXPECT_TRUE(createdLogLine(task, calendar).contains(QStringLiteral("at position 0.0, 2 assignee(s)")));
    EXPECT_TRUE(createdLogLine(task, calendar).endsWith(QStringLiteral("repeats biweekly")));
}

} // namespace
