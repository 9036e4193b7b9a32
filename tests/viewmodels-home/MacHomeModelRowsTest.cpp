/*
 * Exercises how MacHomeModel turns a task-store snapshot into the home page: which "__personal__"
 * project becomes the bucket, which personal projects become rows, how bucket and row tasks are
 * ordered, and how cycle trackers are filtered, ordered and rolled forward. A fixture builds the
 * model over a UTC calendar whose weeks start on Sunday, with a manual clock standing at the fixed
 * Wednesday, and each rebuild is passed that same time. Helpers make projects and tasks dated a
 * number of days before that Wednesday, each with a fresh random id. Each test feeds hand-made
 * snapshots through rebuild and checks the derived lists.
 */
#include "viewmodels/home/MacHomeModel.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The current user: the fixture's environment reports this id and each rebuild is passed it as
// well, while someoneElse only ever appears as another project member.
const QUuid me = QUuid::fromString(u"11111111-0000-0000-0000-000000000001"_s);
const QUuid someoneElse = QUuid::fromString(u"11111111-0000-0000-0000-000000000002"_s);

// Wednesday 13 March 2024, 10:00 UTC.
const Timestamp wednesday = Timestamp::fromSeconds(1'710'324'000);

// Works in whole seconds, so the result has no sub-second part; for example daysAgo(7) is
// 1'710'324'000 − 7 × 86'400 = 1'709'719'200 seconds, and a negative argument gives a time after
// the Wednesday.
Timestamp daysAgo(int days)
{
    return Timestamp::fromSeconds(wednesday.micros() / Timestamp::microsPerSecond - days * 86'400);
}

// The personal flag stays optional so a test can leave it unset, and the first test shows that an
// unset flag makes a project neither the bucket nor a row; creation defaults to ten days before
// the Wednesday.
Project project(const QString &name, std::optional<bool> personal, QList<QUuid> members, int ageDays = 10)
{
    Project made;
    made.id = QUuid::createUuid();
    made.name = name;
    made.isPersonal = personal;
    made.memberIds = std::move(members);
    made.createdAt = daysAgo(ageDays);
    return made;
}

// Only id, project, title and creation time are set, so the task is open and has no position
// unless a test sets one.
TaskItem task(const Project &in, const QString &title, int ageDays = 1)
{
    TaskItem made;
    made.id = QUuid::createUuid();
    made.projectId = in.id;
    made.title = title;
    made.createdAt = daysAgo(ageDays);
    return made;
}

// Keeps the model's order, so comparing these lists checks ordering as well as membership.
QStringList titles(const QList<TaskItem> &tasks)
{
    QStringList result;
    for (const TaskItem &listed : tasks)
        result.append(listed.title);
    return result;
}

class MacHomeModelRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Every test gets a fresh model over this environment; the user callback always answers with
    // me, so the model's notion of "own" matches the user passed to rebuild.
    MacHomeModelRowsTest()
    {
        TaskPageEnvironment environment;
        environment.currentUserId = [] { return std::optional<QUuid>(me); };
        // The calendar's first day of the week is Sunday, and the tracker test passes this same
        // calendar to periodStartKey so its expected keys match the model's.
        environment.calendar =
            CalendarContext(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Sunday, clock);
        model = std::make_unique<MacHomeModel>(environment);
    }

    // Both ready flags are set so rebuild takes the lists as loaded; feedsReady keeps its default,
    // which the tracker test relies on for its snapshot that is not fed, and completed lists stay
    // empty unless a test inserts one.
    TaskStoreSnapshot snapshot(QList<Project> projects, QList<TaskItem> active = {}) const
    {
        TaskStoreSnapshot made;
        made.isReady = true;
        made.personalTasksReady = true;
        made.projects = std::move(projects);
        made.personalActiveTasks = StoreList<TaskItem>::fromList(active);
        return made;
    }

    // Declared before model and set by its default initializer, so it already exists when the
    // constructor body hands it to the calendar.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(wednesday);
    std::unique_ptr<MacHomeModel> model;
};

TEST_F(MacHomeModelRowsTest, TheBucketIsTheFlaggedOneAndOnlyTheUsersOwnLiveFlaggedProjectsAreRows)
{
    // Four projects carry the bucket's name or start with it: unflagged, flagged, flagged but
    // archived, and one with a suffix; only the flagged live one may become the bucket, whatever
    // its age.
    const Project olderUnflaggedBucket = project(u"__personal__"_s, std::nullopt, {me}, 30);
    const Project newerFlaggedBucket = project(u"__personal__"_s, true, {me}, 2);
    Project archivedBucket = project(u"__personal__"_s, true, {me}, 60);
    archivedBucket.isArchived = true;
    const Project prefixedOnly = project(u"__personal__Side"_s, std::nullopt, {me});
    const Project errands = project(u"errands"_s, true, {me});
    const Project books = project(u"Books"_s, true, {me});
    // The user is a member here but not the first one listed, and the test expects no row for it,
    // just as for the team project flagged as not personal.
    const Project memberSecond = project(u"Shared"_s, true, {someoneElse, me});
    const Project team = project(u"Website"_s, false, {me, someoneElse});
    // The snapshot's order is shuffled, so the row order checked below must come from the model's
    // own sort.
    model->rebuild(snapshot({olderUnflaggedBucket, errands, memberSecond, newerFlaggedBucket, team, archivedBucket,
                             prefixedOnly, books}),
                   me, wednesday);

    ASSERT_TRUE(model->personalBucket());
    EXPECT_EQ(model->personalBucket()->id, newerFlaggedBucket.id);
    EXPECT_TRUE(model->hasPersonalProjects());
    QStringList rows;
    for (const MacHomeProjectRow &row : model->projectRows())
        rows.append(row.project.name);
    // By name, case aside; the prefixed project, the bucket and other people's projects are no rows.
    EXPECT_EQ(rows, QStringList({u"Books"_s, u"errands"_s}));

    // Left with a project where the user is not listed first, a team project and an archived
    // bucket, nothing counts as personal, so there is neither a bucket nor a row.
    model->rebuild(snapshot({memberSecond, team, archivedBucket}), me, wednesday);
    EXPECT_FALSE(model->hasPersonalProjects());
    EXPECT_FALSE(model->personalBucket());
    EXPECT_TRUE(model->projectRows().isEmpty());
}

TEST_F(MacHomeModelRowsTest, BucketTasksAreOpenNewestFirstAndCompletedOnesFollowTheStoresList)
{
    const Project bucket = project(u"__personal__"_s, true, {me});
    TaskItem older = task(bucket, u"older"_s, 3);
    TaskItem newer = task(bucket, u"newer"_s, 1);
    TaskItem tieLow = task(bucket, u"tie low"_s, 2);
    TaskItem tieHigh = task(bucket, u"tie high"_s, 2);
    // The two ties share a creation day, so their ids are fixed; the expected order puts the
    // larger id (…BB, "tie high") first, meaning equal creation times fall back to descending id.
    tieLow.id = QUuid::fromString(u"00000000-0000-0000-0000-0000000000AA"_s);
    tieHigh.id = QUuid::fromString(u"00000000-0000-0000-0000-0000000000BB"_s);
    TaskItem doneButListed = task(bucket, u"done but listed"_s);
    // Completed yet still in the active list: personalTasks leaves it out, and openTaskCount over
    // the raw active list counts only the other four.
    doneButListed.isCompleted = true;

    TaskStoreSnapshot withoutCompleted = snapshot({bucket}, {older, doneButListed, tieLow, newer, tieHigh});
    model->rebuild(withoutCompleted, me, wednesday);
    EXPECT_EQ(titles(model->personalTasks()), QStringList({u"newer"_s, u"tie high"_s, u"tie low"_s, u"older"_s}));
    EXPECT_EQ(MacHomeRows::openTaskCount(model->personalActiveTasks()), 4);
    EXPECT_FALSE(model->completedIsKnown());

    TaskItem finishedLong = task(bucket, u"finished long ago"_s, 20);
    finishedLong.isCompleted = true;
    finishedLong.completedAt = daysAgo(10);
    TaskItem finishedUndated = task(bucket, u"finished undated"_s, 5);
    finishedUndated.isCompleted = true;
    TaskItem finishedToday = task(bucket, u"finished today"_s, 30);
    finishedToday.isCompleted = true;
    finishedToday.completedAt = wednesday;
    TaskStoreSnapshot withCompleted = withoutCompleted;
    // Completed lists are keyed by project id, so this one belongs to the bucket; their ages are 0
    // days, 5 days (the undated one's creation) and 10 days, so newest first gives the order
    // checked below.
    withCompleted.completedTasksByProject.insert(
        bucket.id, StoreList<TaskItem>::fromList({finishedLong, finishedUndated, finishedToday}));
    model->rebuild(withCompleted, me, wednesday);
    EXPECT_TRUE(model->completedIsKnown());
    // An undated completion counts from the task's creation.
    EXPECT_EQ(titles(model->completedTasks()),
              QStringList({u"finished today"_s, u"finished undated"_s, u"finished long ago"_s}));

    // Without a list in the store the known one stays; without a bucket it is forgotten.
    model->rebuild(withoutCompleted, me, wednesday);
    EXPECT_TRUE(model->completedIsKnown());
    EXPECT_EQ(model->completedTasks().size(), 3);
    // An empty snapshot has no bucket, so the remembered completed list, its known flag and the
    // open tasks are all cleared.
    model->rebuild(snapshot({}), me, wednesday);
    EXPECT_FALSE(model->completedIsKnown());
    EXPECT_TRUE(model->completedTasks().isEmpty());
    EXPECT_TRUE(model->personalTasks().isEmpty());
}

TEST_F(MacHomeModelRowsTest, ProjectRowTasksAreOpenByPositionThenOldestFirst)
{
    const Project errands = project(u"Errands"_s, true, {me});
    TaskItem second = task(errands, u"position 2"_s);
    second.position = 2;
    TaskItem first = task(errands, u"position 1"_s);
    first.position = 1;
    TaskItem unplacedNew = task(errands, u"unplaced new"_s, 1);
    TaskItem unplacedOld = task(errands, u"unplaced old"_s, 5);
    TaskItem done = task(errands, u"done"_s);
    done.isCompleted = true;
    // Mixes placed, unplaced and completed tasks in scrambled order.
    const QList<TaskItem> tasks{second, unplacedNew, done, first, unplacedOld};
    // The grouping holds pointers into tasks, so tasks must outlive it and every row built from
    // it; the completed task is not grouped, which leaves four.
    const QHash<QUuid, QList<const TaskItem *>> grouping = MacHomeRows::groupTasksByProject(tasks);
    EXPECT_EQ(grouping.value(errands.id).size(), 4);
    const MacHomeProjectRow row = MacHomeRows::makeProjectRow(errands, grouping);
    // Placed tasks come first by ascending position; unplaced ones follow with the oldest creation
    // first, 5 days before 1 day.
    EXPECT_EQ(titles(row.tasks), QStringList({u"position 1"_s, u"position 2"_s, u"unplaced old"_s, u"unplaced new"_s}));
    // A project with no entry in the grouping gets an empty task list.
    EXPECT_TRUE(MacHomeRows::makeProjectRow(project(u"Empty"_s, true, {me}), grouping).tasks.isEmpty());
}

TEST_F(MacHomeModelRowsTest, TrackersOfLivePersonalProjectsAreOrderedAndRolledOnlyOnceTheirTargetWasMet)
{
    const CalendarContext &calendar = model->environment().calendar;
    const Project bucket = project(u"__personal__"_s, true, {me});
    const Project prefixed = project(u"__personal__Side"_s, std::nullopt, {me});
    const Project team = project(u"Website"_s, false, {me});
    // Keys for the weeks holding the Wednesday, the day 7 days before and the day 21 days before,
    // computed with the model's own calendar so they compare equal to what the model stores.
    const QString thisWeek = TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, wednesday, calendar);
    const QString lastWeek = TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, daysAgo(7), calendar);
    const QString weeksAgo = TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, daysAgo(21), calendar);
    const auto tracker = [&](const Project &in, const QString &name, qint64 position, const QString &period,
                             qint64 target, qint64 count) {
        CycleTracker made;
        made.id = QUuid::createUuid();
        made.projectId = in.id;
        made.name = name;
        made.position = position;
        made.target = target;
        made.currentPeriodStart = period;
        made.currentCount = count;
        return made;
    };
    // Listed in no useful order; the team tracker sits at position 0 but must not appear because
    // its project is flagged as not personal, while the project that only starts with the bucket's
    // name keeps its tracker.
    const QList<CycleTracker> stored = {
        tracker(bucket, u"Bravo met last week"_s, 1, lastWeek, 3, 3),
        tracker(prefixed, u"alpha short last week"_s, 1, lastWeek, 3, 1),
        tracker(bucket, u"zero target"_s, 0, weeksAgo, 0, 0),
        tracker(bucket, u"met weeks ago"_s, 2, weeksAgo, 2, 5),
        tracker(team, u"team"_s, 0, thisWeek, 1, 0),
    };
    // Trackers are stored but feedsReady stays unset, so rebuild shows none.
    TaskStoreSnapshot notFed = snapshot({bucket, prefixed, team});
    notFed.cycleTrackers = stored;
    model->rebuild(notFed, me, wednesday);
    EXPECT_TRUE(model->trackers().isEmpty());

    TaskStoreSnapshot fed = notFed;
    fed.feedsReady = true;
    model->rebuild(fed, me, wednesday);
    struct Expected {
        QString name;
        QString period;
        qint64 count;
    };
    // Ordered by position, then by name ignoring case at equal position, so "alpha" comes before
    // "Bravo". Only a met target rolls: Bravo at 3 of 3 starts this week at 0, alpha at 1 of 3
    // keeps last week and its count, and the zero-target tracker stays where it was.
    const QList<Expected> expected = {
        {u"zero target"_s, weeksAgo, 0},
        {u"alpha short last week"_s, lastWeek, 1},
        {u"Bravo met last week"_s, thisWeek, 0},
        // Met three weeks ago: shown one week on, not in this week.
        {u"met weeks ago"_s, TrackerCycleRules::periodStartKey(CycleTracker::Cycle::weekly, daysAgo(14), calendar), 0},
    };
    ASSERT_EQ(model->trackers().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(model->trackers()[i].name, expected[i].name);
        EXPECT_EQ(model->trackers()[i].currentPeriodStart, expected[i].period);
        EXPECT_EQ(model->trackers()[i].currentCount, expected[i].count);
    }

    // Feeds not ready again: the trackers shown stay.
    model->rebuild(notFed, me, wednesday);
    EXPECT_EQ(model->trackers().size(), expected.size());
}

TEST_F(MacHomeModelRowsTest, AssigningPeopleToATaskWhoseProjectIsNotHeldOnlyReportsIt)
{
    const Project errands = project(u"Errands"_s, true, {me});
    // No rebuild has run, so the model holds no project at all; waitFor drives the coroutine to
    // its end before the checks.
    QCoro::waitFor(model->setAssignees(task(errands, u"unheld"_s), {someoneElse}));
    EXPECT_EQ(model->loadState(), MacHomeModel::LoadState::error(MacHomeModel::projectUnavailableText));
    // The refused call adds nothing to the model's lists.
    EXPECT_TRUE(model->personalTasks().isEmpty());
}

} // namespace
