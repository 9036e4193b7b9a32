/*
 * Checks how status updates are sorted into today, yesterday, this-week and older buckets by the
 * calendar day of a time zone, and how a project group orders and removes its tasks. Also checks
 * how the Status Updates view model groups unread updates and clears itself when access is
 * revoked. Each calendar is built over a ManualClock fixed at the test's now, so the calendar's
 * current moment matches the now passed to bucketOf.
 */
#include "platform/foundation/ManualClock.h"
#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// The zone is an IANA id. The US English locale and Monday as first weekday are fixed, so only the
// zone and the moment vary between tests.
CalendarContext calendarIn(const char *zone, Timestamp now)
{
    return CalendarContext(QTimeZone(zone), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                           std::make_shared<ManualClock>(now));
}

// Turns a wall-clock time in the zone into a Timestamp. The optional is dereferenced unchecked, so
// every call must name a time that exists in that zone.
Timestamp at(const char *zone, int year, int month, int day, int hour, int minute, int second = 0)
{
    return *Timestamp::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone(zone)));
}

TaskItem taskNamed(const QString &title)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = title;
    return task;
}

QStringList titlesOf(const QList<TaskItem> &tasks)
{
    QStringList titles;
    for (const TaskItem &task : tasks)
        titles.append(task.title);
    return titles;
}

} // namespace

// From the cases: today runs from local midnight, and yesterday is the whole previous calendar
// day. thisWeek reaches back exactly seven days from now's clock time (6 March 10:00 is in, 9:59
// is out), and anything after today also counts as thisWeek.
TEST(StatusUpdatesBucketsTest, UpdatesFallIntoTheBucketOfTheirCalendarDay)
{
    // A Wednesday at 10:00.
    const char *zone = "Europe/Berlin";
    const Timestamp now = at(zone, 2024, 3, 13, 10, 0);
    const CalendarContext calendar = calendarIn(zone, now);
    struct Case {
        Timestamp update;
        MacUpdatesBucket bucket;
    };
    const Case cases[] = {
        {at(zone, 2024, 3, 13, 0, 0), MacUpdatesBucket::today},
        {at(zone, 2024, 3, 13, 9, 59), MacUpdatesBucket::today},
        {at(zone, 2024, 3, 12, 23, 59, 59), MacUpdatesBucket::yesterday},
        {at(zone, 2024, 3, 12, 0, 0), MacUpdatesBucket::yesterday},
        {at(zone, 2024, 3, 11, 9, 0), MacUpdatesBucket::thisWeek},
        // The week is counted from now's clock time seven days back, not from a day's start.
        {at(zone, 2024, 3, 6, 10, 0), MacUpdatesBucket::thisWeek},
        {at(zone, 2024, 3, 6, 9, 59), MacUpdatesBucket::older},
        // A later day than today is neither today nor yesterday.
        {at(zone, 2024, 3, 14, 8, 0), MacUpdatesBucket::thisWeek},
    };
    // The update's ISO time is streamed into the failure message to tell the cases apart.
    for (const Case &c : cases)
        EXPECT_EQ(StatusUpdatesProjectGroup::bucketOf(c.update, now, calendar), c.bucket)
            << c.update.toQDateTime().toString(Qt::ISODate).toStdString();
}

// Yesterday here is a 23-hour day from 01:00 to midnight, and the buckets must follow the zone's
// real day boundaries. So 7 September 23:59, one minute before that day began, already falls into
// thisWeek.
TEST(StatusUpdatesBucketsTest, ADayThatBeginsAfterAClockChangeIsStillYesterday)
{
    // In Santiago the clocks went from 00:00 to 01:00 on 8 September 2024: that day began at 01:00.
    const char *zone = "America/Santiago";
    const Timestamp now = at(zone, 2024, 9, 9, 10, 0);
    const CalendarContext calendar = calendarIn(zone, now);
    struct Case {
        Timestamp update;
        MacUpdatesBucket bucket;
    };
    const Case cases[] = {
        {at(zone, 2024, 9, 8, 1, 0), MacUpdatesBucket::yesterday},
        {at(zone, 2024, 9, 8, 12, 0), MacUpdatesBucket::yesterday},
        {at(zone, 2024, 9, 8, 23, 59), MacUpdatesBucket::yesterday},
        {at(zone, 2024, 9, 7, 23, 59), MacUpdatesBucket::thisWeek},
        {at(zone, 2024, 9, 9, 0, 0), MacUpdatesBucket::today},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatusUpdatesProjectGroup::bucketOf(c.update, now, calendar), c.bucket)
            << c.update.toQDateTime().toString(Qt::ISODate).toStdString();

    // The day after the change: "today" began at 01:00 and its updates are today's.
    const Timestamp onTheDay = at(zone, 2024, 9, 8, 9, 0);
    // The calendar is rebuilt around onTheDay so that its clock agrees with the now passed in.
    // 01:30 is half an hour into the shortened day, and 7 September 23:30 lies in the previous
    // full day.
    EXPECT_EQ(StatusUpdatesProjectGroup::bucketOf(at(zone, 2024, 9, 8, 1, 30), onTheDay, calendarIn(zone, onTheDay)),
              MacUpdatesBucket::today);
    EXPECT_EQ(StatusUpdatesProjectGroup::bucketOf(at(zone, 2024, 9, 7, 23, 30), onTheDay, calendarIn(zone, onTheDay)),
              MacUpdatesBucket::yesterday);
}

// In UTC with now on Wednesday 13 March, the two 08:00 updates share a moment and must follow
// 09:00 in their input order. Monday's update lands in thisWeek and the 1 January one in older.
TEST(StatusUpdatesBucketsTest, BucketsListNewestFirstAndKeepTheGivenOrderForEqualTimes)
{
    const char *zone = "UTC";
    const Timestamp now = at(zone, 2024, 3, 13, 10, 0);
    Project project;
    project.id = QUuid::createUuid();
    const Timestamp sameMoment = at(zone, 2024, 3, 13, 8, 0);
    const QList<StatusUpdatesProjectGroup::Entry> entries = {
        {taskNamed(QStringLiteral("first at eight")), sameMoment},
        {taskNamed(QStringLiteral("old")), at(zone, 2024, 1, 1, 8, 0)},
        {taskNamed(QStringLiteral("nine")), at(zone, 2024, 3, 13, 9, 0)},
        {taskNamed(QStringLiteral("second at eight")), sameMoment},
        {taskNamed(QStringLiteral("monday")), at(zone, 2024, 3, 11, 8, 0)},
    };
    const StatusUpdatesProjectGroup group =
        StatusUpdatesProjectGroup::bucketed(project, entries, now, calendarIn(zone, now));

    EXPECT_EQ(titlesOf(group.today), QStringList({"nine", "first at eight", "second at eight"}));
    EXPECT_TRUE(group.yesterday.isEmpty());
    EXPECT_EQ(titlesOf(group.thisWeek), QStringList({"monday"}));
    EXPECT_EQ(titlesOf(group.older), QStringList({"old"}));
    // taskCount sums all four buckets: 3 + 0 + 1 + 1 = 5.
    EXPECT_EQ(group.taskCount(), 5);

    // Removing tasks keeps the rest in place; the last one leaves nothing.
    const std::optional<StatusUpdatesProjectGroup> withoutNine = group.removingTask(group.today[0].id);
    ASSERT_TRUE(withoutNine);
    EXPECT_EQ(titlesOf(withoutNine->today), QStringList({"first at eight", "second at eight"}));
    StatusUpdatesProjectGroup single;
    single.project = project;
    single.older = {taskNamed(QStringLiteral("only"))};
    EXPECT_FALSE(single.removingTask(single.older[0].id));
    // An id the group does not hold gives back a group equal to the original.
    EXPECT_EQ(single.removingTask(QUuid::createUuid()), single);
}

#include "store/MacDataStore.h"
#include "support/QtTestApp.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

namespace {

// The organization defaults to none, which regroup places between the viewer's organization and
// other ones.
Project projectCalled(const QString &name, std::optional<QString> organization = std::nullopt)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = name;
    project.organizationName = std::move(organization);
    return project;
}

TaskItem taskOf(const Project &project, const QString &title)
{
    TaskItem task = taskNamed(title);
    task.projectId = project.id;
    return task;
}

} // namespace

// regroup keeps only tasks whose latest update the user has not read. noUpdate has no entry in
// latest, and readAfter was read after its update and readAtTheSameTime exactly at it, so both
// count as read. unread's deciding view precedes its update by a second, so it stays listed.
// Archived, personal and "__personal__" projects drop out.
TEST(StatusUpdatesViewModelTest, ListsUnreadUpdatesOfTeamProjectsOwnOrganisationFirst)
{
    ensureQtApp();
    const Timestamp now = at("UTC", 2024, 3, 13, 10, 0);
    TaskPageEnvironment environment;
    environment.calendar = calendarIn("UTC", now);
    StatusUpdatesViewModel model(environment);

    const Project foreign = projectCalled(QStringLiteral("Alpha"), QStringLiteral("Other Co"));
    const Project own = projectCalled(QStringLiteral("beta"), QStringLiteral("Acme"));
    const Project unnamedOrg = projectCalled(QStringLiteral("Gamma"));
    Project archived = projectCalled(QStringLiteral("Archive"));
    archived.isArchived = true;
    Project personal = projectCalled(QStringLiteral("Mine"));
    personal.isPersonal = true;
    const Project bucket = projectCalled(QStringLiteral("__personal__me"));

    const TaskItem unread = taskOf(own, QStringLiteral("unread"));
    const TaskItem readAfter = taskOf(own, QStringLiteral("read after"));
    const TaskItem readAtTheSameTime = taskOf(own, QStringLiteral("read at the same time"));
    const TaskItem noUpdate = taskOf(own, QStringLiteral("no update"));
    const TaskItem foreignTask = taskOf(foreign, QStringLiteral("foreign"));
    const TaskItem gammaTask = taskOf(unnamedOrg, QStringLiteral("gamma"));
    const TaskItem hidden[] = {taskOf(archived, QStringLiteral("archived")),
                               taskOf(personal, QStringLiteral("personal")), taskOf(bucket, QStringLiteral("bucket"))};
    const Timestamp update = at("UTC", 2024, 3, 13, 9, 0);
    QHash<QUuid, Timestamp> latest;
    for (const TaskItem &task :
         {unread, readAfter, readAtTheSameTime, foreignTask, gammaTask, hidden[0], hidden[1], hidden[2]})
        latest.insert(task.id, update);
    // Two views of one task: the first decides.
    const QList<TaskView> views = {
        {QUuid(), readAfter.id, update.addSeconds(1)},
        {QUuid(), readAtTheSameTime.id, update},
        {QUuid(), unread.id, update.addSeconds(-1)},
        {QUuid(), unread.id, update.addSeconds(60)},
    };
    // The arguments are the projects, the tasks, each task's latest update time, the last-read
    // index built from the views, and the viewer's organization name.
    model.regroup(
        {foreign, own, unnamedOrg, archived, personal, bucket},
        {unread, readAfter, readAtTheSameTime, noUpdate, foreignTask, gammaTask, hidden[0], hidden[1], hidden[2]},
        latest, StatusUpdatesViewModel::makeLastReadIndex(views), QStringLiteral("Acme"));

    // Groups run own organization first, then the project with no organization, then "Other Co",
    // even though "Alpha" sorts first by name. The three listed tasks are unread, foreign and
    // gamma.
    ASSERT_EQ(model.groups().size(), 3);
    EXPECT_EQ(model.groups()[0].project.id, own.id);
    EXPECT_EQ(model.groups()[1].project.id, unnamedOrg.id);
    EXPECT_EQ(model.groups()[2].project.id, foreign.id);
    EXPECT_EQ(titlesOf(model.groups()[0].today), QStringList({"unread"}));
    EXPECT_EQ(model.taskCount(), 3);
    EXPECT_TRUE(model.loadState().is(TaskViewLoadState::Kind::loaded));

    // A withdrawn access reaches the page through the store it reads, for its own owner only.
    const QUuid viewer = QUuid::createUuid();
    MacDataStoreServices services;
    services.currentUserId = [viewer] { return std::optional<QUuid>(viewer); };
    MacDataStore store(std::move(services));
    // Binding the model to the store's source for viewer lets store events reach it. Expanding a
    // row first shows that the revocation clears the expansion too.
    model.setSource(store.makeTaskStoreSource(viewer));
    model.toggleExpanded(unread.id);
    // Revoking some other user's access leaves the page untouched.
    store.revokeAccess(QUuid::createUuid());
    EXPECT_EQ(model.taskCount(), 3);
    // Revoking the viewer's own access empties the groups, drops the expanded row and the
    // organization name, and puts the page back into loading.
    store.revokeAccess(viewer);
    EXPECT_TRUE(model.groups().isEmpty());
    EXPECT_FALSE(model.expandedTaskId());
    EXPECT_FALSE(model.userOrgName());
    EXPECT_TRUE(model.loadState().is(TaskViewLoadState::Kind::loading));
}
