/*
 * Exercises TaskRepository against the live local backend through the shared TaskBackendTest
 * fixture. Rows are seeded with the service client, then read or written through a repository
 * bound to Maya, to Theo or to a client the backend refuses. Results are checked on the returned
 * values or on the raw row from rowOf. Because the fixture's projects are shared, many tests make
 * a project of their own or filter with idsOf, so rows from other tests do not disturb the
 * expected order. Permission cases put tasks in the hidden project, where Theo is not a member,
 * and expect writeRefused or a BackendError.
 */
#include "RecordingNotifier.h"
#include "TaskBackendFixture.h"
#include "support/KindThrownBy.h"
#include "support/QtTestApp.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/MembershipRules.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"

#include <functional>

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Keeps the order of tasks but only the ids in keep, so order checks ignore rows that other tests
// left in the shared projects.
QList<QUuid> idsOf(const QList<TaskItem> &tasks, const QSet<QUuid> &keep)
{
    QList<QUuid> ids;
    for (const TaskItem &task : tasks) {
        if (keep.contains(task.id))
            ids.append(task.id);
    }
    return ids;
}

// Backend text form, so a timestamp can be stored as a column value through insertTask.
std::string text(Timestamp time)
{
    return TimestampText::formatBackend(time);
}

// A client whose every request the backend refuses: a call that sends anything throws.
std::unique_ptr<zelvor::backend::BackendClient> refusedClient()
{
    ensureQtApp();
    // The endpoints are the demo backend's own but the key is not a valid one, so the backend
    // refuses any request that goes out.
    return std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{DemoBackend::url(), "not-a-key", DemoBackend::url()},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
}

class TaskRepositoryTest : public TaskBackendTest {
protected:
    TaskRepository repoOf(zelvor::backend::BackendClient &client) { return TaskRepository(client); }
};

} // namespace

TEST_F(TaskRepositoryTest, ReadsOfEmptyListsAndBlankSearchesSendNothing)
{
    // Every request from this client throws, so each read below that returns an empty list, and
    // each empty batch write that returns at all, shows the repository answered without sending
    // anything.
    auto offline = refusedClient();
    TaskRepository repo(*offline);
    EXPECT_TRUE(run(repo.fetchOpenTasks({})).isEmpty());
    EXPECT_TRUE(run(repo.fetchFocusTasks({})).isEmpty());
    EXPECT_TRUE(run(repo.fetchCompletedTasks({}, Timestamp::fromSeconds(0), Timestamp::fromSeconds(1))).isEmpty());
    // The query is not blank, but an empty project list leaves nothing to search.
    EXPECT_TRUE(run(repo.searchTasks(QStringLiteral("x"), {}, 12)).isEmpty());
    // Spaces, a newline and a tab count as a blank query even when a project is given.
    EXPECT_TRUE(run(repo.searchTasks(QStringLiteral(" \n\t "), {project().id}, 12)).isEmpty());
    run(repo.setPriorityForTasks({}, true));
    run(repo.deleteTasks({}));
    EXPECT_TRUE(run(repo.completeTasks({})).isEmpty());
    // The same client does fail once it has to send something.
    EXPECT_THROW(run(repo.fetchTasks(project().id)), BackendError);
}

TEST_F(TaskRepositoryTest, OpenTasksComeInPositionThenCreationOrderAcrossProjects)
{
    // Maya is a member of this second project too, so one fetch spans both.
    const Project other = makeProject({DemoBackend::maya});
    const TaskItem second = insertTask({{"position", 2}});
    const TaskItem firstOlder = insertTask({{"position", 1}, {"created_at", "2026-01-01T00:00:00Z"}});
    const TaskItem firstNewer = insertTask({{"position", 1}, {"created_at", "2026-01-02T00:00:00Z"}});
    // Position 1.5 sorts between 1 and 2 although the task is in the other project, so ordering is
    // not grouped by project.
    const TaskItem elsewhere = insertTask({{"position", 1.5}, {"project_id", UuidText::lowerUtf8(other.id)}});
    const TaskItem done = insertTask({{"position", 0}, {"is_completed", true}});

    TaskRepository repo(maya());
    const auto open = run(repo.fetchOpenTasks({project().id, other.id}));
    const QSet<QUuid> mine{second.id, firstOlder.id, firstNewer.id, elsewhere.id, done.id};
    // Expected: position ascending with ties by older created_at, giving 1 (older), 1 (newer),
    // 1.5, 2; the completed task is left out although its position 0 is lowest.
    EXPECT_EQ(idsOf(open, mine), (QList<QUuid>{firstOlder.id, firstNewer.id, elsewhere.id, second.id}));

    const auto all = run(repo.fetchTasks(project().id));
    // fetchTasks covers one project and includes completed tasks, so the position-0 task leads and
    // the task in the other project is absent.
    EXPECT_EQ(idsOf(all, mine), (QList<QUuid>{done.id, firstOlder.id, firstNewer.id, second.id}));
}

TEST_F(TaskRepositoryTest, FocusTasksAreThoseWhoseMarkRunsStrictlyPastNowOpenOnesFirst)
{
    const Timestamp now = *TimestampText::parseBackend("2030-06-01T12:00:00.000000+00:00");
    // The manual clock fixes now and is handed to the repository below, so focus is judged against
    // it rather than the system time.
    auto clock = std::make_shared<ManualClock>(now);
    const Project own = makeProject({DemoBackend::maya});
    const auto inProject = [&](Json columns) {
        columns["project_id"] = UuidText::lowerUtf8(own.id);
        return insertTask(std::move(columns));
    };
    // A focus_until equal to now does not count as running: the comparison is strict.
    const TaskItem endsNow = inProject({{"focus_until", text(now)}});
    const TaskItem endedBefore = inProject({{"focus_until", text(now.addSeconds(-60))}});
    // Only 1000 microseconds past now, yet running; its position 0 would put it first if being
    // open did not outrank position.
    const TaskItem completedRunning =
        inProject({{"focus_until", text(now.addMicros(1000))}, {"is_completed", true}, {"position", 0}});
    const TaskItem openRunning = inProject({{"focus_until", text(now.addSeconds(3600))}, {"position", 5}});
    // A task with no focus mark, which must not appear.
    inProject({});

    TaskRepository repo(maya(), clock);
    const auto focus = run(repo.fetchFocusTasks({own.id}));
    QList<QUuid> ids;
    for (const TaskItem &task : focus)
        ids.append(task.id);
    // The open running task comes first even though its position 5 is higher than the completed
    // task's 0.
    EXPECT_EQ(ids, (QList<QUuid>{openRunning.id, completedRunning.id}));
    EXPECT_FALSE(ids.contains(endsNow.id));
    EXPECT_FALSE(ids.contains(endedBefore.id));
}

TEST_F(TaskRepositoryTest, CompletedTasksOfAHalfOpenRangeNewestFirstTiesByIdDescending)
{
    const Project own = makeProject({DemoBackend::maya});
    const Timestamp start = *TimestampText::parseBackend("2030-01-06T00:00:00+00:00");
    // 7 * 24 * 3600 = 604800 seconds, one week after start; the range includes start and excludes
    // end.
    const Timestamp end = start.addSeconds(7 * 24 * 3600);
    const auto completedAt = [&](Timestamp at) {
        return insertTask(
            {{"project_id", UuidText::lowerUtf8(own.id)}, {"is_completed", true}, {"completed_at", text(at)}});
    };
    const TaskItem atStart = completedAt(start);
    const TaskItem atEnd = completedAt(end);
    const TaskItem tieA = completedAt(start.addSeconds(3600));
    // Same completion time as tieA, so only the id tie-break can order the two.
    const TaskItem tieB = completedAt(start.addSeconds(3600));
    // One microsecond before end: the newest task still inside the range.
    const TaskItem latest = completedAt(end.addMicros(-1));

    TaskRepository repo(maya());
    const auto completed = run(repo.fetchCompletedTasks({own.id}, start, end));
    QList<QUuid> ids;
    for (const TaskItem &task : completed)
        ids.append(task.id);
    // The expected order puts whichever tie id compares greater first, matching a descending id
    // tie-break.
    const bool aFirst = UuidText::compare(tieA.id, tieB.id) > 0;
    // Expected: end minus 1 µs, the two ties, then the task completed exactly at start.
    EXPECT_EQ(ids, (QList<QUuid>{latest.id, aFirst ? tieA.id : tieB.id, aFirst ? tieB.id : tieA.id, atStart.id}));
    EXPECT_FALSE(ids.contains(atEnd.id));
}

TEST_F(TaskRepositoryTest, OneTaskByIdAbsentOrFailingOnceDeleted)
{
    const TaskItem task = insertTask();
    TaskRepository repo(maya());
    // Both reads must return a TaskItem equal to the one parsed from the insert.
    EXPECT_EQ(run(repo.fetchTaskIfExists(task.id)), task);
    EXPECT_EQ(run(repo.fetchTask(task.id)), task);

    run(repo.deleteTask(task.id));
    // After deletion the optional read gives nullopt, while fetchTask throws BackendError.
    EXPECT_EQ(run(repo.fetchTaskIfExists(task.id)), std::nullopt);
    EXPECT_THROW(run(repo.fetchTask(task.id)), BackendError);
}

TEST_F(TaskRepositoryTest, SearchMatchesTheQueryLiterallyCaseAsideOpenTasksFirst)
{
    const Project own = makeProject({DemoBackend::maya});
    const auto titled = [&](const char *title, bool completed = false) {
        return insertTask({{"project_id", UuidText::lowerUtf8(own.id)}, {"title", title}, {"is_completed", completed}});
    };
    const TaskItem budget = titled("Budget 500 review");
    const TaskItem percent = titled("Half done: 50% shipped");
    const TaskItem snake = titled("rename snake_case fields");
    const TaskItem snakeLike = titled("rename snakeXcase fields");
    const TaskItem backslash = titled("escape C:\\temp paths");
    const TaskItem doneBudget = titled("BUDGET draft", true);

    TaskRepository repo(maya());
    const auto search = [&](const char *query, int limit = 12) {
        QList<QUuid> ids;
        for (const TaskItem &task : run(repo.searchTasks(QString::fromUtf8(query), {own.id}, limit)))
            ids.append(task.id);
        return ids;
    };
    // Percent is a like wildcard; read literally, "50%" does not match "Budget 500 review".
    EXPECT_EQ(search("50%"), QList<QUuid>{percent.id});
    // As a wildcard, the underscore would also match "snakeXcase"; only the literal one may match.
    EXPECT_EQ(search("e_c"), QList<QUuid>{snake.id});
    // The literal holds a single backslash, the like escape character, which must still match as
    // itself.
    EXPECT_EQ(search("\\"), QList<QUuid>{backslash.id});
    // The query is trimmed and matched without regard to case; the open task comes before the
    // completed "BUDGET draft".
    EXPECT_EQ(search("  budget \n"), (QList<QUuid>{budget.id, doneBudget.id}));
    // Five open titles contain an e; with a limit of 2 the expected ones are the last two
    // inserted, backslash then snakeLike, so the limit is applied after ordering.
    EXPECT_EQ(search("e", 2), (QList<QUuid>{backslash.id, snakeLike.id}));
}

// The backend reads "*" in a like pattern as "%": a query holding it is sent so that only titles
// that hold it come back, which a full answer of false hits would otherwise crowd out.
TEST_F(TaskRepositoryTest, SearchTakesAStarLiterally)
{
    const Project own = makeProject({DemoBackend::maya});
    const auto titled = [&](const char *title) {
        return insertTask({{"project_id", UuidText::lowerUtf8(own.id)}, {"title", title}});
    };
    const TaskItem starred = titled("Ship *Beta* (v2.0) notes");
    titled("Ship the beta notes");
    titled("Ship Beta v2 notes");
    const TaskItem regexLike = titled("match a.*b literally");
    titled("match axxb literally");

    TaskRepository repo(maya());
    const auto search = [&](const char *query) {
        QList<QUuid> ids;
        // With a limit of 1, a single false hit ordered first would be the only answer, so each
        // check below fails unless stars are literal.
        for (const TaskItem &task : run(repo.searchTasks(QString::fromUtf8(query), {own.id}, 1)))
            ids.append(task.id);
        return ids;
    };
    EXPECT_EQ(search("*beta*"), QList<QUuid>{starred.id});
    // Trimmed and matched without regard to case, with the parentheses and the dot matched as
    // themselves.
    EXPECT_EQ(search(" *BETA* (V2.0) "), QList<QUuid>{starred.id});
    EXPECT_EQ(search("a.*b"), QList<QUuid>{regexLike.id});
    // No title holds this text, so the stars must not widen the match.
    EXPECT_TRUE(search("*beta*x").isEmpty());
}

TEST_F(TaskRepositoryTest, CompletingAOneOffTaskTellsNobody)
{
    // Theo is assigned, yet completing a task without recurrence notifies no one.
    const TaskItem task = insertTask({{"assignee_ids", {UuidText::lowerUtf8(DemoBackend::theo)}}});
    RecordingNotifier notifier;
    // The notifier records each call, so the test can count and inspect them.
    TaskRepository repo(maya(), nullptr, &notifier);
    const TaskCompletionResult result = run(repo.completeTask(task.id));
    EXPECT_EQ(result.task.id, task.id);
    EXPECT_EQ(result.task.isCompleted, true);
    // completedBy is the caller, Maya, not the assignee.
    EXPECT_EQ(result.task.completedBy, DemoBackend::maya);
    EXPECT_FALSE(result.nextTask);
    EXPECT_FALSE(result.nextTaskCreated);
    EXPECT_TRUE(notifier.calls.isEmpty());
}

TEST_F(TaskRepositoryTest, CompletingARepeatingTaskAnnouncesTheNextOccurrenceToItsAssignees)
{
    // A weekly task with a due date, so completing it creates a next occurrence.
    const TaskItem task = insertTask({{"assignee_ids", {UuidText::lowerUtf8(DemoBackend::theo)}},
                                      {"due_date", "2030-03-04T09:00:00Z"},
                                      {"recurrence_frequency", "weekly"}});
    RecordingNotifier notifier;
    TaskRepository repo(maya(), nullptr, &notifier);
    const TaskCompletionResult result = run(repo.completeTask(task.id));
    ASSERT_TRUE(result.nextTask);
    EXPECT_TRUE(result.nextTaskCreated);
    EXPECT_NE(result.nextTask->id, task.id);
    EXPECT_TRUE(result.nextTask->isOpen());

    ASSERT_EQ(notifier.calls.size(), 1);
    const auto &call = notifier.calls.first();
    // The notification is about the new occurrence, with no previous assignees and Theo as the new
    // assignee, so Theo is told as if newly assigned.
    EXPECT_EQ(call.task, *result.nextTask);
    EXPECT_TRUE(call.previousAssigneeIds.isEmpty());
    EXPECT_EQ(call.newAssigneeIds, QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(call.actorId, DemoBackend::maya);
    EXPECT_TRUE(call.isRecurring);
}

TEST_F(TaskRepositoryTest, ABatchCompletionStopsAtTheFirstFailure)
{
    const TaskItem first = insertTask();
    const TaskItem third = insertTask();
    TaskRepository repo(maya());
    // The middle id names no task, so the call throws after the first task is already done.
    EXPECT_THROW(run(repo.completeTasks({first.id, QUuid::createUuid(), third.id})), BackendError);
    // The first task stays completed and the third is never reached: the batch runs in order, with
    // no rollback.
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), first.id)->at("is_completed"), true);
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), third.id)->at("is_completed"), false);
}

TEST_F(TaskRepositoryTest, ReopeningClearsTheCompletionAndIsRefusedOutsideTheProject)
{
    const TaskItem task = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    TaskRepository repo(maya());
    run(repo.completeTask(task.id));

    // Theo is not a member of the hidden project: the refusal surfaces as writeRefused, and the
    // row stays completed.
    EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] { run(TaskRepository(theo()).reopenTask(task.id)); }),
              TaskRepositoryError::Kind::writeRefused);
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), task.id)->at("is_completed"), true);

    run(repo.reopenTask(task.id));
    const Json row = *rowOf(QStringLiteral("tasks"), task.id);
    EXPECT_EQ(row.at("is_completed"), false);
    // Reopening clears completed_at as well as the flag.
    EXPECT_TRUE(row.at("completed_at").is_null());
}

TEST_F(TaskRepositoryTest, EveryFieldWriteSavesForAMemberAndIsRefusedForSomeoneOutsideTheProject)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<>(TaskRepository &, QUuid)> write;
        const char *column;
        Json expected;
    };
    // Each case names a write, the column it changes and the value expected there after a member
    // runs it; the move targets the task's own project and still clears the section.
    const Case cases[] = {
        {"rename", [](TaskRepository &r, QUuid id) { return r.renameTask(id, QStringLiteral("Renamed")); }, "title",
         "Renamed"},
        {"priority", [](TaskRepository &r, QUuid id) { return r.setPriority(id, true); }, "is_priority", true},
        {"priority of many", [](TaskRepository &r, QUuid id) { return r.setPriorityForTasks({id}, true); },
         "is_priority", true},
        {"subtasks",
         [](TaskRepository &r, QUuid id) { return r.updateSubtasks(id, QStringLiteral("[{\"text\":\"a\"}]")); },
         "subtasks", "[{\"text\":\"a\"}]"},
        {"notes", [](TaskRepository &r, QUuid id) { return r.updateNotes(id, QStringLiteral("line")); }, "notes",
         "line"},
        {"description",
         [](TaskRepository &r, QUuid id) { return r.updateDescription(id, QStringLiteral("https://a.example")); },
         "description", "https://a.example"},
        {"assignees", [](TaskRepository &r, QUuid id) { return r.updateAssignees(id, {DemoBackend::theo}, project()); },
         "assignee_ids", Json::array({UuidText::lowerUtf8(DemoBackend::theo)})},
        {"due date",
         [](TaskRepository &r, QUuid id) {
             // 23:30 UTC is half an hour before midnight; the expected due_on is the UTC day of
             // that instant.
             return r.updateDueDate(id, *TimestampText::parseBackend("2030-05-06T23:30:00Z"),
                                    TaskRecurrenceFrequency::monthly);
         },
         "due_on", "2030-05-06"},
        {"move", [](TaskRepository &r, QUuid id) { return r.moveTask(id, hiddenProject()); }, "section_id", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh task in the hidden project with a section set, so Theo is an outsider and the
        // move case has a section to clear.
        const TaskItem task =
            insertTask({{"section_id", "s1"}, {"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
        const Json before = *rowOf(QStringLiteral("tasks"), task.id);

        TaskRepository outsider(theo());
        EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] { run(c.write(outsider, task.id)); }),
                  TaskRepositoryError::Kind::writeRefused);
        // The whole row must match its earlier state, not only the case's column.
        EXPECT_EQ(*rowOf(QStringLiteral("tasks"), task.id), before);

        TaskRepository member(maya());
        run(c.write(member, task.id));
        // Maya is a member, so the same write goes through.
        EXPECT_EQ(rowOf(QStringLiteral("tasks"), task.id)->at(c.column), c.expected);
    }
}

TEST_F(TaskRepositoryTest, AWriteToADeletedTaskIsRefused)
{
    TaskRepository repo(maya());
    // A random id names no row; an update that changes nothing is reported as writeRefused rather
    // than success.
    EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] { run(repo.renameTask(QUuid::createUuid(), "x")); }),
              TaskRepositoryError::Kind::writeRefused);
}

TEST_F(TaskRepositoryTest, PriorityOfSeveralTasksFailsWhenOneOfThemCannotBeChanged)
{
    const TaskItem visible = insertTask();
    const TaskItem invisible = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    // Theo may change the first task but not the one in the hidden project.
    TaskRepository repo(theo());
    EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] {
                  run(repo.setPriorityForTasks({visible.id, invisible.id}, true));
              }),
              TaskRepositoryError::Kind::writeRefused);
    // The refused task stays unchanged; the visible task's state is not checked.
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), invisible.id)->at("is_priority"), false);
}

TEST_F(TaskRepositoryTest, ClearingTheDueDateClearsItsDayAndRepeatToo)
{
    const TaskItem task =
        insertTask({{"due_date", "2030-03-04T09:00:00Z"}, {"due_on", "2030-03-04"}, {"recurrence_frequency", "daily"}});
    TaskRepository repo(maya());
    // The weekly frequency passed here is dropped along with the cleared date.
    run(repo.updateDueDate(task.id, std::nullopt, TaskRecurrenceFrequency::weekly));
    const Json row = *rowOf(QStringLiteral("tasks"), task.id);
    EXPECT_TRUE(row.at("due_date").is_null());
    EXPECT_TRUE(row.at("due_on").is_null());
    EXPECT_TRUE(row.at("recurrence_frequency").is_null());
}

TEST_F(TaskRepositoryTest, PersonalProjectsTakeNoAssignees)
{
    const Project personal = makeProject({DemoBackend::maya}, QStringLiteral("__personal__ tests"));
    // Guards that the chosen name makes isPersonalProject true; otherwise the checks below would
    // prove nothing.
    ASSERT_TRUE(isPersonalProject(personal));
    const TaskItem task = insertTask(
        {{"project_id", UuidText::lowerUtf8(personal.id)}, {"assignee_ids", {UuidText::lowerUtf8(DemoBackend::maya)}}});
    TaskRepository repo(maya());
    run(repo.updateAssignees(task.id, {DemoBackend::maya, DemoBackend::theo}, personal));
    // Both requested assignees are dropped, and so is the one already stored.
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), task.id)->at("assignee_ids"), Json::array());

    // Theo is asked for as assignee, but a personal project takes none; position 3 comes back as
    // 3.0, and the absent due date and notes stay empty.
    const TaskItem created = run(repo.createTask(uniqueTitle("Quick"), personal, {DemoBackend::theo}, 3, std::nullopt,
                                                 std::nullopt, std::nullopt));
    EXPECT_EQ(created.assigneeIds, QList<QUuid>{});
    EXPECT_EQ(created.position, 3.0);
    EXPECT_FALSE(created.dueDate);
    EXPECT_FALSE(created.notes);
}

TEST_F(TaskRepositoryTest, MovingToAPersonalProjectDropsAssigneesAndEveryMoveLeavesItsSection)
{
    const Project personal = makeProject({DemoBackend::maya}, QStringLiteral("__personal__ move"));
    const Project team = makeProject({DemoBackend::maya, DemoBackend::theo});
    const Json assignees = Json::array({UuidText::lowerUtf8(DemoBackend::theo)});
    const TaskItem toTeam = insertTask({{"assignee_ids", assignees}, {"section_id", "s"}});
    const TaskItem toPersonal = insertTask({{"assignee_ids", assignees}, {"section_id", "s"}});
    TaskRepository repo(maya());

    run(repo.moveTask(toTeam.id, team));
    Json row = *rowOf(QStringLiteral("tasks"), toTeam.id);
    // A move to a team project keeps the assignees but still clears the section.
    EXPECT_EQ(row.at("project_id"), UuidText::lowerUtf8(team.id));
    EXPECT_EQ(row.at("assignee_ids"), assignees);
    EXPECT_TRUE(row.at("section_id").is_null());

    run(repo.moveTask(toPersonal.id, personal));
    row = *rowOf(QStringLiteral("tasks"), toPersonal.id);
    EXPECT_EQ(row.at("project_id"), UuidText::lowerUtf8(personal.id));
    // A move to a personal project empties the assignees.
    EXPECT_EQ(row.at("assignee_ids"), Json::array());
    EXPECT_TRUE(row.at("section_id").is_null());
}

TEST_F(TaskRepositoryTest, QuickAddStoresTheComposerFields)
{
    // The due time carries milliseconds, and the returned dueDate must equal it exactly.
    const Timestamp due = *TimestampText::parseBackend("2030-07-08T16:45:00.123Z");
    TaskRepository repo(theo());
    const TaskItem created =
        run(repo.createTask(QStringLiteral("Call the printer"), project(), {DemoBackend::theo}, 7, due,
                            QStringLiteral("ask for proofs"), TaskRecurrenceFrequency::biweekly));
    EXPECT_EQ(created.title, QStringLiteral("Call the printer"));
    EXPECT_EQ(created.projectId, project().id);
    EXPECT_EQ(created.assigneeIds, QList<QUuid>{DemoBackend::theo});
    EXPECT_EQ(created.isCompleted, false);
    EXPECT_EQ(created.isPriority, false);
    EXPECT_EQ(created.dueDate, due);
    EXPECT_EQ(created.recurrenceFrequency, TaskRecurrenceFrequency::biweekly);
    // The raw row's due_on holds the day part of the due time.
    EXPECT_EQ(rowOf(QStringLiteral("tasks"), created.id)->at("due_on"), "2030-07-08");

    // Theo is outside the hidden project; here the refusal comes as BackendError, not
    // TaskRepositoryError.
    EXPECT_THROW(run(TaskRepository(theo()).createTask(QStringLiteral("x"), hiddenProject(), {}, 0, std::nullopt,
                                                       std::nullopt, std::nullopt)),
                 BackendError);
}

TEST_F(TaskRepositoryTest, DuplicationCopiesTheContentUnderANewTitleAndLetsDefaultsFillTheRest)
{
    const TaskItem source = insertTask({{"position", 3.9},
                                        {"is_priority", true},
                                        {"notes", "n1"},
                                        {"description", "https://x.example"},
                                        {"subtasks", "[{\"text\":\"s\",\"done\":true}]"},
                                        {"recurrence_frequency", "weekly"}});
    // The copy goes to a different project, with a different assignee from the source's.
    const Project team = makeProject({DemoBackend::maya, DemoBackend::priya});
    TaskRepository repo(maya());
    const TaskItem copy = run(repo.duplicateTask(source, QStringLiteral("Copy"), team, {DemoBackend::priya}));
    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.title, QStringLiteral("Copy"));
    EXPECT_EQ(copy.projectId, team.id);
    EXPECT_EQ(copy.assigneeIds, QList<QUuid>{DemoBackend::priya});
    EXPECT_EQ(copy.position, 3.0);
    EXPECT_EQ(copy.isPriority, true);
    EXPECT_EQ(copy.notes, source.notes);
    EXPECT_EQ(copy.description, source.description);
    EXPECT_EQ(copy.subtasks, source.subtasks);
    // Without a due date there is nothing to repeat from.
    EXPECT_FALSE(copy.recurrenceFrequency);
    EXPECT_FALSE(copy.dueDate);
}

TEST_F(TaskRepositoryTest, ARefusedDeletionKeepsTheTaskAndItsFiles)
{
    const TaskItem task = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    // The file lies under a folder named by the task's id, with a random file name so runs do not
    // clash.
    const QString path =
        UuidText::lower(task.id) + u'/' + UuidText::lower(QUuid::createUuid()) + QStringLiteral(".txt");
    zelvor::backend::StorageFileOptions options;
    options.contentType = QStringLiteral("text/plain");
    run(maya().storage(QStringLiteral("task-attachments")).upload(path, "keep me", options));
    // size_bytes 7 is the length of "keep me".
    Json attachment = {{"task_id", UuidText::lowerUtf8(task.id)},
                       {"original_name", "keep.txt"},
                       {"storage_path", path.toStdString()},
                       {"mime_type", "text/plain"},
                       {"size_bytes", 7}};
    auto insert = maya().from(QStringLiteral("task_attachments"));
    insert.insert(attachment);
    // The attachment row is inserted as Maya, a member of the hidden project.
    run(maya().rest().execute(insert));

    EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] { run(TaskRepository(theo()).deleteTask(task.id)); }),
              TaskRepositoryError::Kind::writeRefused);
    EXPECT_TRUE(rowOf(QStringLiteral("tasks"), task.id));
    // Both the row and the stored file survive Theo's refused deletion.
    EXPECT_EQ(run(maya().storage(QStringLiteral("task-attachments")).download(path)), QByteArray("keep me"));
}

TEST_F(TaskRepositoryTest, DeletingSeveralTasksDeletesTheRowsTheCallerMayDelete)
{
    const TaskItem a = insertTask();
    const TaskItem b = insertTask();
    TaskRepository repo(theo());
    // Both tasks are in the main project, which Theo belongs to.
    run(repo.deleteTasks({a.id, b.id}));
    EXPECT_FALSE(rowOf(QStringLiteral("tasks"), a.id));
    EXPECT_FALSE(rowOf(QStringLiteral("tasks"), b.id));

    const TaskItem mine = insertTask();
    const TaskItem notMine = insertTask({{"project_id", UuidText::lowerUtf8(hiddenProject().id)}});
    EXPECT_EQ(kindThrownBy<TaskRepositoryError>([&] {
                  run(repo.deleteTasks({mine.id, notMine.id}));
              }),
              TaskRepositoryError::Kind::writeRefused);
    // Although the call is refused, the task Theo may delete is already gone, so the batch is not
    // all-or-nothing.
    EXPECT_FALSE(rowOf(QStringLiteral("tasks"), mine.id));
    EXPECT_TRUE(rowOf(QStringLiteral("tasks"), notMine.id));
}
