// What the repositories send, checked on the payloads themselves: which keys go out, which are
// null and which are left out. The backend tests show the same writes take effect.
#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TrackerStepRepository.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the parsed optional without a check, so every literal passed here must be text that
// TimestampText::parseBackend accepts.
Timestamp at(const char *text)
{
    return *TimestampText::parseBackend(text);
}

// Gathers the keys in the object's own iteration order. The tests compare the result with an
// ordered vector, so they also fix the order in which keys go out, not just which keys do.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Each call makes a fresh random id, so two projects with the same name are still distinct.
// isPersonal stays unset unless it is given.
Project projectNamed(const QString &name, std::optional<bool> isPersonal = std::nullopt)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = name;
    project.isPersonal = isPersonal;
    return project;
}

// The fixed id serves as assignee, user and target throughout. Its text is lower case so the tests
// can see that BackendPayload::uuid upper-cases it.
const QUuid someone{QStringLiteral("abcdef01-0000-4000-8000-000000000001")};

} // namespace

// Milliseconds are cut, not rounded: .089999 goes out as .089. Due-day keys follow the given zone.
// 23:30 UTC on 6 May is 01:30 on 7 May at UTC+2, so the key moves a day.
// TrackerStepRepository::dayKey shifts 22:10 UTC the same way. completionTimestamp keeps a
// trailing Z and .000, where date() has none.
TEST(TaskPayloadTest, DatesGoOutInUtcWithMillisecondsAndDueDaysInTheLocalZone)
{
    EXPECT_EQ(BackendPayload::date(at("2026-03-04T05:06:07.089999Z")), "2026-03-04T05:06:07.089");
    EXPECT_EQ(BackendPayload::uuid(someone), "ABCDEF01-0000-4000-8000-000000000001");
    const Timestamp lateEvening = at("2026-05-06T23:30:00Z");
    EXPECT_EQ(BackendPayload::dueDayKey(lateEvening, QTimeZone::utc()), QStringLiteral("2026-05-06"));
    EXPECT_EQ(BackendPayload::dueDayKey(lateEvening, QTimeZone(2 * 3600)), QStringLiteral("2026-05-07"));
    EXPECT_EQ(TrackerStepRepository::dayKey(at("2026-05-06T22:10:00Z"), QTimeZone(2 * 3600)),
              QStringLiteral("2026-05-07"));
    EXPECT_EQ(TrackerStepRepository::completionTimestamp(at("2026-03-04T05:06:07Z")),
              QStringLiteral("2026-03-04T05:06:07.000Z"));
}

// A percent sign or underscore gains a backslash and a backslash is doubled. The query is trimmed
// before it is wrapped in percent signs. For example, 50% becomes %50\%%, and "  plain \n" becomes
// %plain%.
TEST(TaskPayloadTest, SearchPatternsMatchPercentUnderscoreAndBackslashLiterally)
{
    const std::pair<const char *, const char *> cases[] = {
        {"50%", "%50\\%%"},   {"snake_case", "%snake\\_case%"}, {"C:\\temp", "%C:\\\\temp%"},
        {"\\%", "%\\\\\\%%"}, {"  plain \n", "%plain%"},
    };
    // Streaming the query after the expectation makes a failure name the case that broke.
    for (const auto &[query, pattern] : cases)
        EXPECT_EQ(TaskRepository::searchPattern(QString::fromUtf8(query)), QString::fromUtf8(pattern)) << query;
}

// Even with no due date, notes or recurrence, a quick add sends every key, with those four as
// explicit nulls. In a team project the given assignee goes out as an upper-case id string.
TEST(TaskPayloadTest, QuickAddSendsEveryKeyWithNullsAndNoAssigneesInPersonalProjects)
{
    const Json bare = TaskRepository::insertPayload(QStringLiteral("Call"), projectNamed("Team"), {someone}, 4,
                                                    std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(keysOf(bare),
              (std::vector<std::string>{"title", "project_id", "assignee_ids", "is_completed", "is_priority",
                                        "position", "due_date", "due_on", "notes", "recurrence_frequency"}));
    for (const char *key : {"due_date", "due_on", "notes", "recurrence_frequency"})
        EXPECT_TRUE(bare.at(key).is_null()) << key;
    EXPECT_EQ(bare.at("assignee_ids"), Json::array({"ABCDEF01-0000-4000-8000-000000000001"}));

    // Either marker makes a project personal here: the name "__personal__" or isPersonal set to
    // true. Both drop the given assignee and send an empty list.
    for (const Project &personal : {projectNamed("__personal__"), projectNamed("Reading", true)}) {
        const Json payload = TaskRepository::insertPayload(QStringLiteral("Call"), personal, {someone}, 0, std::nullopt,
                                                           std::nullopt, std::nullopt);
        EXPECT_EQ(payload.at("assignee_ids"), Json::array());
    }
}

// Although the source repeats weekly, the first duplicate sends no recurrence_frequency, due
// fields or notes at all; the keys are absent, not null. Position 3.9 is truncated to 3 and an
// unset priority becomes false.
TEST(TaskPayloadTest, ADuplicateLeavesOutWhatTheSourceLacksAndTruncatesItsPosition)
{
    TaskItem source;
    source.position = 3.9;
    source.recurrenceFrequency = TaskRecurrenceFrequency::weekly;
    const Json plain = TaskRepository::duplicatePayload(source, QStringLiteral("Copy"), projectNamed("Team"), {});
    EXPECT_EQ(
        keysOf(plain),
        (std::vector<std::string>{"title", "project_id", "assignee_ids", "is_completed", "is_priority", "position"}));
    EXPECT_EQ(plain.at("position"), 3);
    EXPECT_EQ(plain.at("is_priority"), false);

    // With the position cleared, the second duplicate sends 0. Once the source also has a due
    // date, the weekly recurrence goes out. due_on takes the day of 10:00Z on 2 January.
    source.position.reset();
    source.isPriority = true;
    source.dueDate = at("2026-01-02T10:00:00Z");
    source.notes = QStringLiteral("n");
    const Json full = TaskRepository::duplicatePayload(source, QStringLiteral("Copy"), projectNamed("Team"), {});
    EXPECT_EQ(full.at("position"), 0);
    EXPECT_EQ(full.at("is_priority"), true);
    EXPECT_EQ(full.at("recurrence_frequency"), "weekly");
    EXPECT_EQ(full.at("due_on"), "2026-01-02");
    EXPECT_EQ(full.at("notes"), "n");
    EXPECT_FALSE(full.contains("subtasks"));
}

TEST(TaskPayloadTest, DueDateAndMoveWrites)
{
    // Clearing the due date nulls due_date, due_on and recurrence_frequency, even though weekly
    // was passed in. Setting a date with no recurrence sends recurrence_frequency as an explicit
    // null.
    const Json cleared = TaskRepository::dueDatePatch(std::nullopt, TaskRecurrenceFrequency::weekly);
    EXPECT_EQ(cleared, (Json{{"due_date", nullptr}, {"due_on", nullptr}, {"recurrence_frequency", nullptr}}));
    const Json set = TaskRepository::dueDatePatch(at("2026-02-03T04:05:06Z"), std::nullopt);
    EXPECT_EQ(set.at("due_date"), "2026-02-03T04:05:06.000");
    EXPECT_TRUE(set.at("recurrence_frequency").is_null());

    // Moving to a team project touches only project_id and section_id. A personal target also
    // sends an empty assignee list, placed between those two keys, and section_id is null.
    EXPECT_EQ(keysOf(TaskRepository::movePatch(projectNamed("Team"))),
              (std::vector<std::string>{"project_id", "section_id"}));
    const Json personal = TaskRepository::movePatch(projectNamed("__personal__"));
    EXPECT_EQ(keysOf(personal), (std::vector<std::string>{"project_id", "assignee_ids", "section_id"}));
    EXPECT_EQ(personal.at("assignee_ids"), Json::array());
    EXPECT_TRUE(personal.at("section_id").is_null());
}

// A default tracker insert sends all four schedule fields as null and assignee_ids as an empty
// array, never leaving them out.
TEST(TrackerPayloadTest, TrackerWritesCarryTheirNullsAndProgressOnlyWhatIsGiven)
{
    CycleTrackerRepository::InsertPayload insert;
    const Json created = insert.toJson();
    for (const char *key : {"monthly_due_day", "monthly_checkpoint_weekday", "weekly_due_weekday", "pace_per_week"})
        EXPECT_TRUE(created.at(key).is_null()) << key;
    EXPECT_EQ(created.at("assignee_ids"), Json::array());

    CycleTrackerRepository::Configuration configuration;
    // The updated_at field comes from the time passed to toJson, formatted like
    // BackendPayload::date.
    const Json configured = configuration.toJson(at("2026-01-01T00:00:00Z"));
    EXPECT_TRUE(configured.at("weekly_due_weekday").is_null());
    EXPECT_EQ(configured.at("updated_at"), "2026-01-01T00:00:00.000");
    // An edit that keeps the cycle sends no progress, so it cannot undo a newer count.
    EXPECT_FALSE(configured.contains("current_period_start"));
    EXPECT_FALSE(configured.contains("current_count"));
    // Once both progress fields are set they are sent, and a count of 0 still goes out rather than
    // being dropped.
    configuration.currentPeriodStart = QStringLiteral("2026-01-01");
    configuration.currentCount = 0;
    EXPECT_EQ(configuration.toJson(at("2026-01-01T00:00:00Z")).at("current_count"), 0);

    const Timestamp now = at("2026-01-01T00:00:00Z");
    // progressPatch sends only the fields it is given, always followed by updated_at. With neither
    // field given, only the timestamp goes out.
    EXPECT_EQ(keysOf(CycleTrackerRepository::progressPatch(std::nullopt, 3, now)),
              (std::vector<std::string>{"current_count", "updated_at"}));
    EXPECT_EQ(keysOf(CycleTrackerRepository::progressPatch(QStringLiteral("2026-01-01"), 0, now)),
              (std::vector<std::string>{"current_period_start", "current_count", "updated_at"}));
    EXPECT_EQ(keysOf(CycleTrackerRepository::progressPatch(std::nullopt, std::nullopt, now)),
              std::vector<std::string>{"updated_at"});

    // With no due date and no completion time, a step insert leaves both keys out instead of
    // sending nulls.
    EXPECT_EQ(keysOf(TrackerStepRepository::insertPayload(someone, QStringLiteral("M1"), 0, false, std::nullopt,
                                                          std::nullopt)),
              (std::vector<std::string>{"project_id", "title", "position", "is_completed"}));
}

// verifiesRank demands the same task and user and a position equal to the requested one exactly,
// so 1024.0000001 fails. NaN fails even against itself, because NaN never compares equal. A row
// with no setAt also fails, even when its position matches.
TEST(PipelineCheckTest, ARankPassesOnlyWithItsExactPositionAndATime)
{
    const QUuid task = QUuid::createUuid();
    TaskPipelineRank row{task, someone, 1024, std::nullopt, at("2026-01-01T00:00:00Z")};
    EXPECT_TRUE(TaskPipelineRankRepository::verifiesRank(row, task, someone, 1024));
    EXPECT_FALSE(TaskPipelineRankRepository::verifiesRank(row, task, someone, 1024.0000001));
    EXPECT_FALSE(TaskPipelineRankRepository::verifiesRank(row, QUuid::createUuid(), someone, 1024));
    row.position = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(TaskPipelineRankRepository::verifiesRank(row, task, someone, row.position));
    row.position = 1024;
    row.setAt.reset();
    EXPECT_FALSE(TaskPipelineRankRepository::verifiesRank(row, task, someone, 1024));
}

// A returned end time 500 µs off still passes, while 2000 µs off fails. The end time must also
// come strictly after setAt, so an end equal to its set time fails.
TEST(PipelineCheckTest, AWorkingMarkMayDifferByLessThanAMillisecondAndMustEndAfterItWasSet)
{
    const QUuid task = QUuid::createUuid();
    const Timestamp until = at("2026-01-01T12:00:00Z");
    const Timestamp setAt = at("2026-01-01T11:00:00Z");
    const auto passes = [&](Timestamp returnedUntil, Timestamp returnedSetAt) {
        return TaskPipelineRankRepository::verifiesWorking({task, someone, returnedUntil, returnedSetAt}, task, someone,
                                                           until);
    };
    EXPECT_TRUE(passes(until.addMicros(500), setAt));
    EXPECT_FALSE(passes(until.addMicros(2000), setAt));
    EXPECT_FALSE(passes(until, until));
}

// The requested title "  Launch\n" matches the stored "Launch", which shows the request is trimmed
// before comparing. A good creation has exactly one assignee (the target), is not completed, has a
// position, and has a rank for its own task with a time.
TEST(PipelineCheckTest, ALaneCreationMustMatchWhatWasAskedFor)
{
    const QUuid project = QUuid::createUuid();
    PipelineLaneCreation good;
    good.task.id = QUuid::createUuid();
    good.task.projectId = project;
    good.task.title = QStringLiteral("Launch");
    good.task.isCompleted = false;
    good.task.assigneeIds = QList<QUuid>{someone};
    good.task.position = 7;
    good.rank = {good.task.id, someone, 2048, std::nullopt, at("2026-01-01T00:00:00Z")};
    EXPECT_TRUE(TaskPipelineRankRepository::verifiesLaneCreation(good, project, QStringLiteral("  Launch\n"), someone));

    const std::pair<const char *, std::function<void(PipelineLaneCreation &)>> breaks[] = {
        {"second assignee", [](PipelineLaneCreation &c) { c.task.assigneeIds->append(QUuid::createUuid()); }},
        {"completed", [](PipelineLaneCreation &c) { c.task.isCompleted = true; }},
        {"no position", [](PipelineLaneCreation &c) { c.task.position.reset(); }},
        {"untrimmed title", [](PipelineLaneCreation &c) { c.task.title = QStringLiteral("  Launch\n"); }},
        {"rank of another task", [](PipelineLaneCreation &c) { c.rank.taskId = QUuid::createUuid(); }},
        {"rank without time", [](PipelineLaneCreation &c) { c.rank.setAt.reset(); }},
    };
    // Each break changes a fresh copy of good, so only one condition fails at a time. The streamed
    // name points to the condition that broke.
    for (const auto &[name, change] : breaks) {
        PipelineLaneCreation broken = good;
        // The untrimmed-title case shows the stored title must equal the trimmed request exactly;
        // trimming applies to the request only.
        change(broken);
        EXPECT_FALSE(
            TaskPipelineRankRepository::verifiesLaneCreation(broken, project, QStringLiteral("Launch"), someone))
            << name;
    }

    // Optional lane arguments given as nullopt are left out, not nulled, so only the three
    // required parameters are sent.
    EXPECT_EQ(keysOf(TaskPipelineRankRepository::laneParameters(project, QStringLiteral("t"), someone, std::nullopt,
                                                                std::nullopt, std::nullopt)),
              (std::vector<std::string>{"p_project_id", "p_title", "p_target_user_id"}));
}

// The error is recognised by the code in its text, 42P01 or PGRST205. A different code such as
// 42501 is not a missing table, even though it is also a database error.
TEST(PipelineCheckTest, AMissingTableIsRecognisedByItsCode)
{
    EXPECT_TRUE(TaskPipelineRankRepository::isMissingTableError(QStringLiteral("relation does not exist (42P01)")));
    EXPECT_TRUE(TaskPipelineRankRepository::isMissingTableError(QStringLiteral("PGRST205: not in schema cache")));
    EXPECT_FALSE(TaskPipelineRankRepository::isMissingTableError(QStringLiteral("permission denied (42501)")));
}
