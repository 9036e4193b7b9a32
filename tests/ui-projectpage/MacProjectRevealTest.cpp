/*
 * Tests the reveal decisions as pure functions with no page or store behind them. `attempt` takes
 * the pending request and a `Page` snapshot of what the page holds, and returns the steps to take
 * and the anchor to scroll to. `afterCompletedFetch` decides what becomes of the request once a
 * fetch of completed tasks ends. The two user-facing messages are checked as fixed text.
 */
#include "ui/projectpage/MacProjectReveal.h"

#include "ProjectPageFixtures.h"

#include <gtest/gtest.h>

using namespace projectpage_fixtures;
using AfterFetch = MacProjectReveal::AfterFetch;

namespace {

// The page's own project; any request naming another project must pass through `attempt`
// untouched.
const QUuid project = id(900);
// The activation id that `request` attaches when a request comes from a notification; its presence
// is what switches `attempt` to the notification paths.
const QUuid activation = id(700);

// `taskN` selects `id(taskN)`, so `request(1, false)` names the task built by `openTask(1)` and
// `request(8, …)` names a task no list holds.
MacTaskReveal request(int taskN, bool isCompleted, bool fromNotification = false)
{
    return MacTaskReveal{project, id(taskN), isCompleted,
                         fromNotification ? std::optional<QUuid>(activation) : std::nullopt};
}

} // namespace

TEST(ProjectRevealTest, Attempts)
{
    // The page always holds open task 1 and recurring task 2; only the completed list varies
    // between cases.
    const QList<TaskItem> active = tasks({openTask(1), recurringTask(2)});
    const QList<TaskItem> completed = tasks({completedTask(3)});
    // An empty completed list, which makes a request for a completed task need a fetch unless one
    // is already running.
    const QList<TaskItem> none;
    struct Case {
        const char *name;
        std::optional<MacTaskReveal> request;
        bool tasksCollapsed;
        // Held by pointer because `Page` takes its lists by pointer; each case points at either
        // `completed` or `none`.
        const QList<TaskItem> *completed;
        // Whether a completed fetch or a notification lookup is already running, which is what
        // keeps a second one from starting.
        bool didRequest;
        // handled, expandTasks, openCompletedSection, fetchCompleted, resolveNotificationTask
        bool expect[5];
        // The expected scroll target; an empty value means the task was not found and no scroll
        // happens.
        std::optional<MacListAnchor> anchor;
    };
    const Case cases[] = {
        {"no request", std::nullopt, false, &completed, false, {false, false, false, false, false}, std::nullopt},
        {"another project's request stays for its page",
         MacTaskReveal{id(901), id(1), false, std::nullopt},
         false,
         &completed,
         false,
         {false, false, false, false, false},
         std::nullopt},
        {"a plain open task, its section collapsed",
         request(1, false),
         true,
         &completed,
         false,
         {true, true, false, false, false},
         MacListAnchor::task(id(1))},
        {"a recurring task scrolls to its own group",
         request(2, false),
         false,
         &completed,
         false,
         {true, false, false, false, false},
         MacListAnchor::recurringTask(id(2))},
        {"a completed task already held",
         request(3, true),
         false,
         &completed,
         false,
         {true, false, true, false, false},
         MacListAnchor::completedTask(id(3))},
        {"a completed task, none held: one fetch",
         request(3, true),
         false,
         &none,
         false,
         {true, false, true, true, false},
         std::nullopt},
        {"a completed task while a fetch runs: no second one",
         request(3, true),
         false,
         &none,
         true,
         {true, false, true, false, false},
         std::nullopt},
        {"a deleted open task: the request waits",
         request(8, false),
         false,
         &completed,
         false,
         {true, false, false, false, false},
         std::nullopt},
        {"a notification's task not held: resolved once",
         request(8, false, true),
         false,
         &completed,
         false,
         {true, false, false, false, true},
         std::nullopt},
        {"a notification's completed task: the fetch comes first",
         request(8, true, true),
         false,
         &none,
         false,
         {true, false, true, true, false},
         std::nullopt},
        {"a notification's task while an answer is awaited",
         request(8, false, true),
         false,
         &completed,
         true,
         {true, false, false, false, false},
         std::nullopt},
    };
    for (const Case &c : cases) {
        // The two `false` fields are the same in every case, so only collapse, the completed list
        // and the running-request flag vary.
        const MacProjectReveal::Page page{project, c.tasksCollapsed, false, false, &active, c.completed, c.didRequest};
        const auto attempt = MacProjectReveal::attempt(c.request, page);
        EXPECT_EQ(attempt.handled, c.expect[0]) << c.name;
        EXPECT_EQ(attempt.expandTasks, c.expect[1]) << c.name;
        EXPECT_EQ(attempt.openCompletedSection, c.expect[2]) << c.name;
        // Opening the completed section and unfolding its group are expected together, so both are
        // checked against the same flag.
        EXPECT_EQ(attempt.unfoldCompleted, c.expect[2]) << c.name;
        EXPECT_EQ(attempt.fetchCompleted, c.expect[3]) << c.name;
        EXPECT_EQ(attempt.resolveNotificationTask, c.expect[4]) << c.name;
        EXPECT_EQ(attempt.anchor, c.anchor) << c.name;
        // `found` must hold a task exactly when an anchor is returned.
        EXPECT_EQ(attempt.found.has_value(), c.anchor.has_value()) << c.name;
    }
}

// After a fetch, the outcome depends on whether the same request is still pending and whether the
// fetch loaded anything. With `fetchedFor == current` and `completedKnown` true, a plain request
// is dropped as gone, while a notification's request goes on to the lookup.
TEST(ProjectRevealTest, AfterTheCompletedTasksWereFetched)
{
    const MacTaskReveal plain = request(3, true);
    const MacTaskReveal notified = request(3, true, true);
    struct Case {
        const char *name;
        MacTaskReveal fetchedFor;
        std::optional<MacTaskReveal> current;
        bool completedKnown;
        AfterFetch expected;
    };
    const Case cases[] = {
        {"carried out meanwhile", plain, std::nullopt, true, AfterFetch::stop},
        {"replaced by a request for another task", plain, request(4, true), true, AfterFetch::stop},
        {"fetched and still not there: gone", plain, plain, true, AfterFetch::dropAsGone},
        // The fetch failed: the task may well exist, so the request is kept and the user told.
        {"the fetch failed: kept, not called gone", plain, plain, false, AfterFetch::keepAsUnloaded},
        {"a notification's, fetched: ask for its task", notified, notified, true, AfterFetch::resolveNotificationTask},
        {"a notification's, the fetch failed: waits", notified, notified, false, AfterFetch::keepPending},
    };
    // A current request that is empty or names a different task always yields `stop`, whatever
    // `completedKnown` says.
    for (const Case &c : cases)
        EXPECT_EQ(MacProjectReveal::afterCompletedFetch(c.fetchedFor, c.current, c.completedKnown), c.expected)
            << c.name;
}

// The gone message embeds the project's name; the unloaded message takes no arguments.
TEST(ProjectRevealTest, Messages)
{
    EXPECT_EQ(MacProjectReveal::goneMessage("Website"), "That task is no longer in Website.");
    EXPECT_EQ(MacProjectReveal::unloadedMessage(), "Completed tasks could not be loaded. Try again.");
}
