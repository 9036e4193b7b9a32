/*
 * Checks the texts MacTasksPageTexts derives for a task page from a filter, load state, counts or
 * tasks: titles, filter keys, the counts line, which content to show, the empty and error
 * messages, the week headings and the delete confirmation. Most checks are small tables walked in
 * a loop, each failure streaming the input that caused it.
 */
#include "ui/taskpages/MacTasksPageTexts.h"

#include "TaskPagesFixtures.h"

#include <gtest/gtest.h>

using namespace taskpages_fixtures;
using Texts = MacTasksPageTexts;
using Content = MacTasksPageTexts::Content;
using State = TaskViewLoadState;

TEST(MacTasksPageTextsTest, TitlesAndCountsLine)
{
    EXPECT_EQ(Texts::title(std::nullopt), QStringLiteral("All Tasks"));
    EXPECT_EQ(Texts::title(SmartFilter::overdue), SmartFilter(SmartFilter::overdue).title());
    EXPECT_EQ(Texts::filterKey(std::nullopt), QStringLiteral("all"));
    EXPECT_EQ(Texts::filterKey(SmartFilter::thisWeek), QStringLiteral("this-week"));

    // Zero tasks give an empty line, one task and one project stay singular, and 12000 is written
    // without digit grouping.
    const struct {
        int tasks, groups;
        const char *line;
    } cases[] = {{0, 0, ""},
                 {1, 1, "1 task across 1 project"},
                 {3, 2, "3 tasks across 2 projects"},
                 {12000, 1, "12000 tasks across 1 project"}};
    for (const auto &c : cases)
        EXPECT_EQ(Texts::countsLine(c.tasks, c.groups), QString::fromUtf8(c.line)) << c.tasks;
}

TEST(MacTasksPageTextsTest, ContentFollowsLoadStateAndGroups)
{
    // Idle shows the spinner whether or not there are groups; once groups exist, loading and error
    // still show the list; with none, loading spins, loaded is empty and error shows the error.
    const struct {
        State state;
        bool hasGroups;
        Content content;
    } cases[] = {
        {State::idle(), false, Content::spinner},      {State::idle(), true, Content::spinner},
        {State::loading(), false, Content::spinner},   {State::loading(), true, Content::list},
        {State::loaded(), false, Content::empty},      {State::loaded(), true, Content::list},
        {State::error("down"), false, Content::error}, {State::error("down"), true, Content::list},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Texts::content(c.state, c.hasGroups), c.content) << int(c.state.kind) << c.hasGroups;
}

TEST(MacTasksPageTextsTest, EmptyAndErrorStates)
{
    EXPECT_EQ(Texts::emptyState(std::nullopt),
              (Texts::Message{"checkmark.circle", "All clear", "There are no active tasks in any of your projects."}));
    EXPECT_EQ(Texts::emptyState(SmartFilter::important).title, QStringLiteral("No high priority tasks"));
    EXPECT_EQ(Texts::emptyState(SmartFilter::important).symbol, QStringLiteral("star"));
    EXPECT_EQ(Texts::emptyState(SmartFilter::thisWeek).title, QStringLiteral("Nothing to show for this week"));
    EXPECT_EQ(Texts::emptyState(SmartFilter::pipeline).title, QStringLiteral("Nothing added yet"));
    EXPECT_EQ(Texts::emptyState(SmartFilter::activity),
              (Texts::Message{"bolt.horizontal", "Nothing here", "Coming soon."}));
    // The error title names the filter's title, and the given reason becomes the message body.
    EXPECT_EQ(Texts::errorState(SmartFilter::stale, "Offline"),
              (Texts::Message{"exclamationmark.triangle", "Could not load Stale Tasks", "Offline"}));
}

TEST(MacTasksPageTextsTest, WeekHeadings)
{
    EXPECT_EQ(Texts::weekHeading(ThisWeekTaskBucket::today),
              (Texts::WeekHeading{"Today", "calendar", TaskGroupTone::amber}));
    EXPECT_EQ(Texts::weekHeading(ThisWeekTaskBucket::completedThisWeek),
              (Texts::WeekHeading{"Completed this week", "checkmark.circle", TaskGroupTone::emerald}));
}

TEST(MacTasksPageTextsTest, DeleteConfirmation)
{
    // Only an active recurring task changes the message; the same task once completed reads like a
    // plain one.
    TaskItem plain = task(1, 10, "Ship it");
    TaskItem repeating = task(2, 10);
    repeating.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    TaskItem repeatingDone = repeating;
    repeatingDone.isCompleted = true;

    EXPECT_EQ(Texts::deleteTitle({plain}), QStringLiteral("Delete \u201CShip it\u201D?"));
    // Two or more targets are named by their count instead of a title.
    EXPECT_EQ(Texts::deleteTitle({plain, repeating}), QStringLiteral("Delete 2 tasks?"));
    EXPECT_EQ(Texts::deleteMessage({plain}), QStringLiteral("This cannot be undone."));
    EXPECT_EQ(Texts::deleteMessage({repeatingDone}), QStringLiteral("This cannot be undone."));
    EXPECT_TRUE(Texts::deleteMessage({plain, repeating}).startsWith("Deleting an active recurring task"));
}
