// Calendar events and check-ins against the local backend.
#include "WorkspaceBackendFixture.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/UuidText.h"
#include "services/workspace/CalendarItemRepository.h"
#include "services/workspace/CheckInRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "services/workspace/WorkspaceWriteError.h"

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Fixture for the calendar tests; it adds a helper that builds insert payloads scoped to the
// fixture's organisation.
class CalendarTest : public WorkspaceBackendTest {
protected:
    // Builds an event of the organisation with a fixed Berlin time zone, created by the owner. It
    // sets no end date, project, description or assignees, so each test sets only what it checks.
    // Tests that want a project event clear organizationName themselves.
    static CalendarItemInsertPayload workspaceEvent(const QString &title, const QString &start)
    {
        CalendarItemInsertPayload payload;
        payload.title = title;
        payload.startDate = start;
        payload.organizationName = organization();
        payload.eventTimezone = QStringLiteral("Europe/Berlin");
        payload.createdBy = ownerId();
        return payload;
    }
};

// The check-in tests need nothing beyond the shared fixture; the separate class gives them their
// own suite name.
class CheckInTest : public WorkspaceBackendTest { };

// Runs a write that is expected to fail and returns the kind of WorkspaceWriteError it threw. Any
// other exception passes through unchanged. A write that completes ends in runtime_error, so the
// test fails instead of comparing a meaningless kind.
WorkspaceWriteError::Kind writeErrorOf(QCoro::Task<void> &&task)
{
    try {
        run(std::move(task));
    } catch (const WorkspaceWriteError &error) {
        return error.kind();
    }
    // Reached only when run returned normally, meaning the backend accepted the write.
    throw std::runtime_error("the write was reported as saved");
}

} // namespace

TEST_F(CalendarTest, EventsKeepTheirDateTextsAndComeBackByStartText)
{
    CalendarItemRepository repo(owner());
    // An all-day event given as date-only texts; the checks below expect the same texts back, not
    // timestamps.
    CalendarItemInsertPayload allDay = workspaceEvent(unique(QStringLiteral("Offsite")), QStringLiteral("2031-05-04"));
    allDay.endDate = QStringLiteral("2031-05-05");
    allDay.allDay = true;
    const CalendarItem offsite = run(repo.insert(allDay));
    EXPECT_EQ(offsite.startDate, QStringLiteral("2031-05-04"));
    EXPECT_EQ(offsite.endDate, QStringLiteral("2031-05-05"));
    EXPECT_TRUE(offsite.allDay);
    EXPECT_EQ(offsite.createdBy, ownerId());
    // Optional fields left out of the payload come back as nullopt, and assignees come back as an
    // empty list.
    EXPECT_EQ(offsite.description, std::nullopt);
    EXPECT_TRUE(offsite.assigneeIds.isEmpty());

    // A timed event with UTC texts. As text, its start "2031-05-03T09:30:00Z" sorts before
    // "2031-05-04", and the ordering check below relies on that.
    CalendarItemInsertPayload timed =
        workspaceEvent(unique(QStringLiteral("Review")), QStringLiteral("2031-05-03T09:30:00Z"));
    timed.endDate = QStringLiteral("2031-05-03T10:00:00Z");
    timed.assigneeIds = {ownerId(), memberId()};
    const CalendarItem review = run(repo.insert(timed));
    EXPECT_EQ(review.startDate, QStringLiteral("2031-05-03T09:30:00Z"));
    EXPECT_EQ(review.eventTimezone, QStringLiteral("Europe/Berlin"));
    // Assignees come back in the order they were sent.
    EXPECT_EQ(review.assigneeIds, (QList<QUuid>{ownerId(), memberId()}));

    // The member of the organisation sees both, ordered by the start text.
    const QList<CalendarItem> seen = run(CalendarItemRepository(member()).fetchAll());
    // Other tests put events in the same organisation, so only the two ids made here are picked
    // out, keeping their order from the fetch.
    QList<QUuid> ours;
    for (const CalendarItem &item : seen) {
        if (item.id == offsite.id || item.id == review.id)
            ours.append(item.id);
    }
    // The review starts a day earlier, so it comes first even though it was inserted second.
    EXPECT_EQ(ours, (QList<QUuid>{review.id, offsite.id}));
    // Each neighbouring pair of the full list must be non-decreasing by start text, compared
    // lexically as QString.
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].startDate, seen[i].startDate);
}

TEST_F(CalendarTest, UpdatesChangeOnlyTheSetColumnsAndFailForAMissingEvent)
{
    CalendarItemRepository repo(owner());
    CalendarItemInsertPayload payload =
        workspaceEvent(unique(QStringLiteral("Demo")), QStringLiteral("2031-06-01T14:00:00Z"));
    payload.description = QStringLiteral("Agenda");
    payload.endDate = QStringLiteral("2031-06-01T15:00:00Z");
    const CalendarItem created = run(repo.insert(payload));

    // Fields left unset in the patch are not touched. Setting description to nullopt clears it,
    // which differs from leaving it unset.
    CalendarItemPatch patch;
    patch.title = CalendarItemPatch::Field<QString>::set(QStringLiteral("Demo day"));
    patch.description = CalendarItemPatch::Field<QString>::set(std::nullopt);
    patch.allDay = CalendarItemPatch::Field<bool>::set(false);
    const CalendarItem updated = run(repo.update(created.id, patch));
    EXPECT_EQ(updated.title, QStringLiteral("Demo day"));
    EXPECT_EQ(updated.description, std::nullopt);
    // Start and end were not in the patch and keep their inserted values.
    EXPECT_EQ(updated.startDate, created.startDate);
    EXPECT_EQ(updated.endDate, created.endDate);

    run(repo.remove(created.id));
    // The row check reads the table directly, not through the repository.
    EXPECT_FALSE(rowOf(QStringLiteral("calendar_items"), created.id).has_value());
    // Gone meanwhile: the update fails, and so does a second delete.
    EXPECT_THROW(run(repo.update(created.id, patch)), BackendError);
    // A second remove wraps its failure as calendarItemDeletion, while the failed update above
    // comes through as a plain BackendError.
    EXPECT_EQ(writeErrorOf(repo.remove(created.id)), WorkspaceWriteError::Kind::calendarItemDeletion);
}

TEST_F(CalendarTest, ARefusedDeleteIsReportedAndKeepsTheEvent)
{
    // Only its creator or a manager deletes an event; the member is neither.
    const CalendarItem event = run(CalendarItemRepository(owner()).insert(
        workspaceEvent(unique(QStringLiteral("Kept")), QStringLiteral("2031-07-01"))));
    // A refused delete reports the same kind as deleting a missing event, so the row check that
    // follows is what tells the two cases apart.
    EXPECT_EQ(writeErrorOf(CalendarItemRepository(member()).remove(event.id)),
              WorkspaceWriteError::Kind::calendarItemDeletion);
    EXPECT_TRUE(rowOf(QStringLiteral("calendar_items"), event.id).has_value());
}

TEST_F(CalendarTest, AProjectEventMovesIntoTheWorkspace)
{
    // A project of the organisation with the member in it, so the event can belong to the project.
    const Project project = run(ProjectRepository(owner()).createProject(
        unique(QStringLiteral("Events")), std::nullopt, std::nullopt, ownerId(), {memberId()}, organization()));
    CalendarItemInsertPayload payload = workspaceEvent(unique(QStringLiteral("Kickoff")), QStringLiteral("2031-08-01"));
    // A project event carries projectId and no organizationName.
    payload.projectId = project.id;
    payload.organizationName = std::nullopt;
    CalendarItemRepository repo(owner());
    const CalendarItem event = run(repo.insert(payload));
    EXPECT_EQ(event.projectId, project.id);

    // The transition is a variant. std::get throws bad_variant_access unless it holds a
    // CalendarItemPatch, and that fails the test.
    const auto transition = CalendarItemPatch::workspaceScopeTransition(organization(), {});
    const CalendarItem moved = run(repo.update(event.id, std::get<CalendarItemPatch>(transition)));
    // After the update the event has no project and carries the organisation name instead.
    EXPECT_EQ(moved.projectId, std::nullopt);
    EXPECT_EQ(moved.organizationName, organization());
}

TEST_F(CheckInTest, ADaysCheckInsComeOldestFirstWithTheirFollowUps)
{
    CheckInRepository ownerRepo(owner());
    CheckInRepository memberRepo(member());
    // Every check-in in this test uses this date text except one for the next day, which
    // fetchForDay must leave out.
    const QString day = QStringLiteral("2031-01-15");
    const CheckIn first = run(ownerRepo.insert(ownerId(), organization(), QStringLiteral("Planning the week"), day));
    EXPECT_EQ(first.localCalendarDate, day);
    // The optional updates list is engaged and empty for a fresh check-in; comparing an optional
    // with a list is true only then.
    EXPECT_EQ(first.updates, QList<CheckInUpdate>{});
    // The message is stored as given, surrounding spaces included.
    const CheckIn second = run(memberRepo.insert(memberId(), organization(), QStringLiteral("  untrimmed  "), day));
    EXPECT_EQ(second.message, QStringLiteral("  untrimmed  "));
    run(ownerRepo.insert(ownerId(), organization(), QStringLiteral("Other day"), QStringLiteral("2031-01-16")));

    const CheckInUpdate line = run(memberRepo.insertUpdate(second.id, memberId(), QStringLiteral("Done with review")));
    EXPECT_EQ(line.message, QStringLiteral("Done with review"));

    // The owner reads the day and sees both people's check-ins, the first posted first.
    const QList<CheckIn> ofDay = run(ownerRepo.fetchForDay(organization(), day));
    ASSERT_EQ(ofDay.size(), 2);
    EXPECT_EQ(ofDay[0].id, first.id);
    EXPECT_EQ(ofDay[1].id, second.id);
    // Only the second check-in has a follow-up, and its list holds exactly that one line.
    ASSERT_TRUE(ofDay[1].updates.has_value());
    ASSERT_EQ(ofDay[1].updates->size(), 1);
    EXPECT_EQ(ofDay[1].updates->front().id, line.id);

    // A day without check-ins gives an empty list, not an error.
    EXPECT_TRUE(run(ownerRepo.fetchForDay(organization(), QStringLiteral("2031-01-17"))).isEmpty());
    // The demo workspace's check-ins of any day never show here.
    EXPECT_TRUE(run(ownerRepo.fetchForDay(QStringLiteral("Harborview Studio"), day)).isEmpty());
}

TEST_F(CheckInTest, RecentCheckInsAreTheNewestAcrossDays)
{
    CheckInRepository repo(owner());
    QList<QUuid> posted;
    // Three check-ins dated 2031-02-01 to 2031-02-03, posted in that order; the single-digit day
    // text works only while i + 1 stays below 10.
    for (int i = 0; i < 3; ++i)
        posted.append(run(repo.insert(ownerId(), organization(), QStringLiteral("Recent %1").arg(i),
                                      QStringLiteral("2031-02-0%1").arg(i + 1)))
                          .id);
    // With a limit of 2, the newest two come back newest first: the third and then the second. The
    // first is cut off.
    const QList<CheckIn> recent = run(repo.fetchRecent(organization(), 2));
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].id, posted[2]);
    EXPECT_EQ(recent[1].id, posted[1]);
    for (const CheckIn &checkIn : recent)
        EXPECT_EQ(checkIn.organizationName, organization());
}

TEST_F(CheckInTest, DeletesOnlyWhatTheUserMayDeleteAndSaysSo)
{
    CheckInRepository ownerRepo(owner());
    const CheckIn mine =
        run(ownerRepo.insert(ownerId(), organization(), QStringLiteral("Mine"), QStringLiteral("2031-03-01")));
    // Another person's check-in is not theirs to delete.
    EXPECT_EQ(writeErrorOf(CheckInRepository(member()).remove(mine.id)), WorkspaceWriteError::Kind::checkInDeletion);
    // The refused delete left the row in place, which the direct table read confirms.
    EXPECT_TRUE(rowOf(QStringLiteral("check_ins"), mine.id).has_value());

    run(ownerRepo.remove(mine.id));
    EXPECT_FALSE(rowOf(QStringLiteral("check_ins"), mine.id).has_value());
    // Deleting the now-missing row again reports the same kind as a refusal.
    EXPECT_EQ(writeErrorOf(ownerRepo.remove(mine.id)), WorkspaceWriteError::Kind::checkInDeletion);

    // A check-in of another organisation cannot be posted, nor a line under someone else's.
    EXPECT_THROW(run(ownerRepo.insert(ownerId(), QStringLiteral("Harborview Studio"), QStringLiteral("x"),
                                      QStringLiteral("2031-03-01"))),
                 BackendError);
    const CheckIn theirs = run(CheckInRepository(member()).insert(memberId(), organization(), QStringLiteral("Theirs"),
                                                                  QStringLiteral("2031-03-01")));
    // The owner may not add a line under the member's check-in, yet may delete that check-in
    // below.
    EXPECT_THROW(run(ownerRepo.insertUpdate(theirs.id, ownerId(), QStringLiteral("x"))), BackendError);
    // The organisation's manager may delete it all the same.
    run(ownerRepo.remove(theirs.id));
    // The manager's delete really removed the other person's row.
    EXPECT_FALSE(rowOf(QStringLiteral("check_ins"), theirs.id).has_value());
}
