/*
 * Exercises the status-update, read-mark, cycle-tracker, milestone and comment repositories
 * against the backend set up by TaskBackendFixture, acting as the demo users theo or maya. Each
 * test creates its own tasks and projects through fixture helpers, so tests share no rows. Where a
 * column must hold a chosen value, such as two identical created_at times, insertRow writes the
 * row directly and skips the repository. Failures are checked by kind with kindThrownBy. Where a
 * different error type is expected, EXPECT_THROW checks for a BackendError instead.
 */
#include "TaskBackendFixture.h"
#include "support/KindThrownBy.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/CommentRepository.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/tasks/RowWriteError.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/StatusUpdateRepositoryError.h"
#include "services/tasks/TaskViewRepository.h"
#include "services/tasks/TrackerStepRepository.h"

#include <functional>

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Inserts one row and asks for its stored representation as a single object. The caller therefore
// gets back server-filled columns such as the id alongside the values it chose.
Json insertRow(zelvor::backend::BackendClient &service, const QString &table, Json row)
{
    auto query = service.from(table);
    query.insert(std::move(row)).returning(zelvor::backend::Returning::Representation).select().single();
    return run(service.rest().execute(query)).body.toJson();
}

// The empty subclass gives these tests their own suite name while reusing every helper of
// TaskBackendTest.
class FeedTest : public TaskBackendTest { };

} // namespace

TEST_F(FeedTest, StatusUpdatesAreListedCountedAndReducedToEachTasksLatest)
{
    const TaskItem busy = insertTask();
    const TaskItem quiet = insertTask();
    const TaskItem tied = insertTask();
    StatusUpdateRepository repo(theo());
    // A new update gets the status "in_progress" and the given user as its author.
    const StatusUpdate first = run(repo.createUpdate(busy.id, DemoBackend::theo, QStringLiteral("started")));
    EXPECT_EQ(first.status, QStringLiteral("in_progress"));
    EXPECT_EQ(first.userId, DemoBackend::theo);
    const StatusUpdate second = run(repo.createUpdate(busy.id, DemoBackend::theo, QStringLiteral("halfway")));

    // Both tied rows share created_at down to the microsecond, so only their ids can order them.
    // The expected winner is the one with the larger id by UuidText::compare, worked out here
    // rather than assumed from insert order.
    const std::string sameTime = "2030-02-03T04:05:06.123456+00:00";
    const auto atSameTime = [&] {
        return StatusUpdate::fromJson(insertRow(service(), QStringLiteral("status_updates"),
                                                {{"task_id", UuidText::lowerUtf8(tied.id)},
                                                 {"user_id", UuidText::lowerUtf8(DemoBackend::theo)},
                                                 {"status", "in_progress"},
                                                 {"message", "tie"},
                                                 {"created_at", sameTime}}));
    };
    const StatusUpdate tieA = atSameTime();
    const StatusUpdate tieB = atSameTime();
    const StatusUpdate tieWinner = UuidText::compare(tieA.id, tieB.id) > 0 ? tieA : tieB;

    // Updates come newest first: the second update of busy is at index 0.
    const auto updates = run(repo.fetchUpdates(busy.id));
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates[0].id, second.id);

    // Tasks without updates are absent from the counts rather than present with zero, so quiet
    // does not appear.
    EXPECT_EQ(run(repo.fetchUpdateCounts({busy.id, quiet.id, tied.id})),
              (QHash<QUuid, int>{{busy.id, 2}, {tied.id, 2}}));
    EXPECT_EQ(run(repo.fetchLatestUpdateTimes({busy.id, quiet.id})),
              (QHash<QUuid, Timestamp>{{busy.id, *second.createdAt}}));

    // 250 ids make three chunks in one batch; the duplicates and unknown ids change nothing.
    QList<QUuid> ids{busy.id, tied.id, busy.id};
    // Padding with random ids that match no task makes 250 entries. quiet is appended after the
    // padding, so it lands in the last chunk.
    while (ids.size() < 250)
        ids.append(QUuid::createUuid());
    ids.append(quiet.id);
    // The duplicate busy id yields one entry, not two. The unknown ids and quiet add none, so both
    // maps hold exactly busy and tied.
    const auto latest = run(repo.fetchLatestUpdates(ids));
    EXPECT_EQ(latest.rows.value(busy.id), second);
    EXPECT_EQ(latest.rows.value(tied.id).id, tieWinner.id);
    EXPECT_EQ(latest.timestamps.value(tied.id), *TimestampText::parseBackend(sameTime));
    EXPECT_FALSE(latest.rows.contains(quiet.id));
    EXPECT_EQ(latest.rows.size(), 2);
    EXPECT_EQ(latest.timestamps.size(), 2);
}

TEST_F(FeedTest, AStatusUpdateIsEditedTrimmedByItsAuthorAndDeletedOnce)
{
    const TaskItem task = insertTask();
    StatusUpdateRepository repo(theo());
    const StatusUpdate update = run(repo.createUpdate(task.id, DemoBackend::theo, QStringLiteral("draft")));

    // A message of only whitespace is refused with emptyMessage. A real edit is stored trimmed and
    // sets updatedAt.
    EXPECT_EQ(kindThrownBy<StatusUpdateRepositoryError>([&] { run(repo.updateMessage(update.id, " \n\t ")); }),
              StatusUpdateRepositoryError::Kind::emptyMessage);
    const StatusUpdate edited = run(repo.updateMessage(update.id, QStringLiteral("  final words \n")));
    EXPECT_EQ(edited.message, QStringLiteral("final words"));
    EXPECT_TRUE(edited.updatedAt);

    // maya editing theo's update gets editMatchedNothing. Her delete gets updateAlreadyGone, the
    // same kind the author's own second delete gets, so a refused delete and a vanished row look
    // alike to callers.
    StatusUpdateRepository other(maya());
    EXPECT_EQ(kindThrownBy<StatusUpdateRepositoryError>([&] { run(other.updateMessage(update.id, "mine now")); }),
              StatusUpdateRepositoryError::Kind::editMatchedNothing);
    EXPECT_EQ(kindThrownBy<StatusUpdateRepositoryError>([&] { run(other.deleteUpdate(update.id)); }),
              StatusUpdateRepositoryError::Kind::updateAlreadyGone);

    run(repo.deleteUpdate(update.id));
    EXPECT_EQ(kindThrownBy<StatusUpdateRepositoryError>([&] { run(repo.deleteUpdate(update.id)); }),
              StatusUpdateRepositoryError::Kind::updateAlreadyGone);
}

TEST_F(FeedTest, ReadMarksAreTheUsersOwnAndAlwaysOverwritten)
{
    const TaskItem read = insertTask();
    const TaskItem unread = insertTask();
    TaskViewRepository repo(theo());
    const Timestamp later = *TimestampText::parseBackend("2030-03-03T10:00:00.250Z");
    const Timestamp earlier = *TimestampText::parseBackend("2030-03-01T10:00:00Z");
    // The earlier mark is written after the later one and still wins, so a mark overwrites instead
    // of keeping the newest time. The call with no task ids changes nothing.
    run(repo.markRead(DemoBackend::theo, {read.id}, later));
    run(repo.markRead(DemoBackend::theo, {read.id}, earlier));
    run(repo.markRead(DemoBackend::theo, {}, later));

    const auto views = run(repo.fetchViews(DemoBackend::theo, {read.id, unread.id}));
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0].taskId, read.id);
    EXPECT_EQ(views[0].lastReadAt, earlier);
    // Reading theo's marks as maya returns nothing, and so does asking for no tasks.
    EXPECT_TRUE(run(TaskViewRepository(maya()).fetchViews(DemoBackend::theo, {read.id})).isEmpty());
    EXPECT_TRUE(run(repo.fetchViews(DemoBackend::theo, {})).isEmpty());
}

TEST_F(FeedTest, CycleTrackersAreCreatedReconfiguredCountedAndDeletedOnce)
{
    CycleTrackerRepository repo(maya());
    CycleTrackerRepository::InsertPayload payload;
    payload.id = QUuid::createUuid();
    payload.projectId = project().id;
    payload.name = QStringLiteral("Blog posts");
    payload.unitLabel = QStringLiteral("posts");
    payload.target = 2;
    payload.currentPeriodStart = QStringLiteral("2030-01-06");
    payload.position = 4;
    // Created without assignees, the tracker comes back with an empty list and no weekly weekday.
    const CycleTracker created = run(repo.insertTracker(payload));
    EXPECT_EQ(created.id, payload.id);
    EXPECT_TRUE(created.assigneeIds.isEmpty());
    EXPECT_FALSE(created.weeklyDueWeekday);
    const auto all = run(repo.fetchAll());
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const CycleTracker &t) { return t.id == created.id; }));

    CycleTrackerRepository::Configuration configuration{QStringLiteral("Posts"),
                                                        QStringLiteral("posts"),
                                                        3,
                                                        CycleTracker::Cycle::monthly,
                                                        2,
                                                        std::nullopt,
                                                        QStringLiteral("2030-01-01"),
                                                        1,
                                                        {DemoBackend::theo},
                                                        true};
    // The reconfiguration switches the tracker to monthly with checkpoint weekday 2 and makes theo
    // its only assignee.
    const CycleTracker configured = run(repo.updateConfiguration(created.id, configuration));
    EXPECT_EQ(configured.cycle, CycleTracker::Cycle::monthly);
    EXPECT_EQ(configured.monthlyCheckpointWeekday, 2);
    EXPECT_EQ(configured.assigneeIds, QList<QUuid>{DemoBackend::theo});

    // With no period start given, progress keeps the configured 2030-01-01 and sets the count to
    // 5. The check reads the raw row through rowOf.
    run(repo.updateProgress(created.id, std::nullopt, 5));
    const Json row = *rowOf(QStringLiteral("cycle_trackers"), created.id);
    EXPECT_EQ(row.at("current_count"), 5);
    EXPECT_EQ(row.at("current_period_start"), "2030-01-01");

    // After deletion, a second delete and a progress write both fail with RowWriteError refused.
    // Reconfiguring fails with a BackendError instead.
    run(repo.deleteTracker(created.id));
    EXPECT_EQ(kindThrownBy<RowWriteError>([&] { run(repo.deleteTracker(created.id)); }), RowWriteError::Kind::refused);
    EXPECT_EQ(kindThrownBy<RowWriteError>([&] { run(repo.updateProgress(created.id, std::nullopt, 1)); }),
              RowWriteError::Kind::refused);
    EXPECT_THROW(run(repo.updateConfiguration(created.id, configuration)), BackendError);
}

TEST_F(FeedTest, MilestonesComeGroupedByProjectAndChangeOneColumnAtATime)
{
    const Project second = makeProject({DemoBackend::maya});
    TrackerStepRepository repo(maya());
    const TrackerStep later =
        run(repo.insertStep(project().id, QStringLiteral("Later"), 2, false, std::nullopt, std::nullopt));
    const TrackerStep earlier =
        run(repo.insertStep(project().id, QStringLiteral("Earlier"), 1, false,
                            *TimestampText::parseBackend("2030-04-05T00:30:00Z"), std::nullopt));
    const TrackerStep other = run(repo.insertStep(second.id, QStringLiteral("Other"), 0, true, std::nullopt,
                                                  *TimestampText::parseBackend("2030-04-01T08:00:00.089Z")));
    EXPECT_FALSE(later.dueDate);
    EXPECT_EQ(TrackerStepRepository::dayKey(*earlier.dueDate), QStringLiteral("2030-04-05"));
    EXPECT_EQ(other.completedAt, *TimestampText::parseBackend("2030-04-01T08:00:00.089Z"));

    // Steps come grouped by project, in UuidText::compare order of project id, and by position
    // within a project. Earlier (position 1) therefore precedes Later (position 2) in either
    // outcome.
    const auto steps = run(repo.fetchSteps({project().id, second.id}));
    QList<QUuid> ids;
    for (const TrackerStep &step : steps)
        ids.append(step.id);
    const bool projectFirst = UuidText::compare(project().id, second.id) < 0;
    EXPECT_EQ(ids,
              projectFirst ? (QList<QUuid>{earlier.id, later.id, other.id})
                           : (QList<QUuid>{other.id, earlier.id, later.id}));

    // Completing a step stamps completedAt and reopening it clears the stamp.
    TrackerStep step = run(repo.setCompleted(later.id, true));
    EXPECT_TRUE(step.isCompleted);
    EXPECT_TRUE(step.completedAt);
    step = run(repo.setCompleted(later.id, false));
    EXPECT_FALSE(step.completedAt);
    EXPECT_EQ(run(repo.renameStep(later.id, QStringLiteral("Renamed"))).title, QStringLiteral("Renamed"));
    EXPECT_FALSE(run(repo.setDueDate(earlier.id, std::nullopt)).dueDate);
    // A half-second completion time comes back exactly. setCompletedAt changes only that column
    // and leaves the step not completed.
    const Timestamp completion = *TimestampText::parseBackend("2030-05-01T12:00:00.5Z");
    step = run(repo.setCompletedAt(later.id, completion));
    EXPECT_EQ(step.completedAt, completion);
    EXPECT_FALSE(step.isCompleted);

    // Once the step is deleted, renaming it fails with a BackendError, while deleting it again
    // fails with RowWriteError refused.
    run(repo.deleteStep(later.id));
    EXPECT_THROW(run(repo.renameStep(later.id, QStringLiteral("gone"))), BackendError);
    EXPECT_EQ(kindThrownBy<RowWriteError>([&] { run(repo.deleteStep(later.id)); }), RowWriteError::Kind::refused);
    EXPECT_TRUE(run(repo.fetchSteps({})).isEmpty());
}

TEST_F(FeedTest, TheLatestCommentsOfAProjectNewestFirst)
{
    const Project quiet = makeProject({DemoBackend::maya, DemoBackend::theo});
    CommentRepository repo(theo());
    EXPECT_TRUE(run(repo.fetchComments(quiet.id, 20)).isEmpty());

    QList<Comment> added;
    for (int i = 0; i < 25; ++i)
        added.append(run(repo.addComment(quiet.id, DemoBackend::theo, QStringLiteral("comment %1").arg(i))));
    EXPECT_EQ(added.last().content, QStringLiteral("comment 24"));
    EXPECT_EQ(added.last().projectId, quiet.id);
    EXPECT_FALSE(added.last().taskId);
    EXPECT_FALSE(added.last().parentId);

    // With a limit of 20 out of 25 comments, newest first, the list runs from comment 24 down to
    // comment 5. The first five comments are dropped.
    const auto latest = run(repo.fetchComments(quiet.id, 20));
    ASSERT_EQ(latest.size(), 20);
    EXPECT_EQ(latest.first().id, added.last().id);
    EXPECT_EQ(latest.last().id, added[5].id);

    // Signed in as theo, adding a comment with maya as its author is refused by the backend.
    EXPECT_THROW(run(repo.addComment(quiet.id, DemoBackend::maya, QStringLiteral("as someone else"))), BackendError);
}
