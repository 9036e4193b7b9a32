/*
 * Checks TaskItem's JSON decoding and encoding, its equality and hashing, its copy-with helpers,
 * its completion changes, its recency ordering and the split of open tasks by recurrence. Most
 * tests decode fullRow with TimestampFormat::backendText, then change one field or key and compare
 * the results. fromJson either returns a whole item or throws a JsonDecodingError whose key path
 * begins with the offending key. The encoded output leaves out absent optionals instead of writing
 * null, so decoding an encoded item gives back an equal item.
 */
#include "models/TaskItem.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonValue.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/TimestampText.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <algorithm>

namespace {

// Braced forms; QUuid parses these and the row's bare lower-case strings to the same value, so
// comparisons are by value, not by text.
const QUuid taskId("{11111111-2222-4333-8444-555555555555}");
const QUuid projectId("{aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee}");
const QUuid userId("{0f8fad5b-d9cb-469f-a165-70867728950e}");

// A "tasks" row as the backend returns it: every column, lower-case UUIDs, its own column order.
const char *const fullRow = R"({
    "id": "11111111-2222-4333-8444-555555555555",
    "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
    "section_id": null,
    "title": "Write the release notes",
    "description": "[{\"url\":\"https://example.com\"}]",
    "notes": "first\nsecond",
    "subtasks": "[{\"text\":\"a\",\"done\":true}]",
    "assignee_ids": ["0f8fad5b-d9cb-469f-a165-70867728950e"],
    "is_completed": false,
    "is_priority": true,
    "position": 2,
    "due_date": "2026-01-09T12:00:00+00:00",
    "due_on": "2026-01-09",
    "recurrence_series_id": "22222222-2222-4333-8444-555555555555",
    "recurrence_frequency": "weekly",
    "recurrence_anchor_date": "2026-01-02",
    "recurrence_source_task_id": "33333333-2222-4333-8444-555555555555",
    "focus_until": "2026-01-03T00:00:00.5+00:00",
    "created_at": "2026-01-02T03:04:05.123456+00:00",
    "completed_at": null,
    "completed_by": "0f8fad5b-d9cb-469f-a165-70867728950e",
    "pipeline_position": 1.25,
    "pipeline_added_by": "0f8fad5b-d9cb-469f-a165-70867728950e",
    "pipeline_added_at": "2026-01-02T04:00:00+00:00"
})";

// Parses a fresh copy on each call, so a test may edit its Json without affecting any other test.
Json row()
{
    return Json::parse(fullRow);
}

// Sets only the keys the bad-row cases treat as required: id, title, project and creation time.
// Every optional stays absent, which the encoding, sort and split tests rely on.
TaskItem minimalTask(const QUuid &id, Timestamp createdAt)
{
    TaskItem task;
    task.id = id;
    task.title = QStringLiteral("t");
    task.projectId = projectId;
    task.createdAt = createdAt;
    return task;
}

Timestamp time(const char *text)
{
    // Dereferences the parse result without checking it, so every literal passed in must parse.
    return *TimestampText::parseBackend(text);
}

TEST(TaskItemJson, DecodesABackendRow)
{
    const TaskItem task = TaskItem::fromJson(row(), TimestampFormat::backendText);
    EXPECT_EQ(task.id, taskId);
    EXPECT_EQ(task.projectId, projectId);
    EXPECT_EQ(task.title, QStringLiteral("Write the release notes"));
    EXPECT_EQ(task.assigneeIds, QList<QUuid>{userId});
    EXPECT_EQ(task.isCompleted, false);
    EXPECT_EQ(task.isPriority, true);
    EXPECT_EQ(task.position, 2.0);
    // The row's +00:00 offset and this Z form must decode to the same instant.
    EXPECT_EQ(task.dueDate, time("2026-01-09T12:00:00Z"));
    EXPECT_EQ(task.recurrenceFrequency, TaskRecurrenceFrequency::weekly);
    EXPECT_EQ(task.recurrenceAnchorDate, QStringLiteral("2026-01-02"));
    // A single fractional digit means half a second, and it must be kept.
    EXPECT_EQ(task.focusUntil, time("2026-01-03T00:00:00.5Z"));
    // These are microseconds since the Unix epoch: the row's whole seconds, 1'767'323'045, times a
    // million, plus the .123456 fraction. All six fractional digits must survive decoding.
    EXPECT_EQ(task.createdAt.micros(), 1'767'323'045'123'456);
    // completed_at is null in the row, so this optional is empty. completedBy is still set, which
    // shows the two fields are decoded independently.
    EXPECT_FALSE(task.completedAt);
    EXPECT_EQ(task.completedBy, userId);
    EXPECT_EQ(task.pipelinePosition, 1.25);
}

TEST(TaskItemJson, NullsAndMissingKeysLeaveOptionalsAbsentAndAreNotWrittenBack)
{
    Json json = row();
    // Nulls and removed keys must both give absent optionals, not false, zero or an empty list.
    json["is_completed"] = nullptr;
    json["is_priority"] = nullptr;
    json.erase("assignee_ids");
    json.erase("position");
    json["recurrence_frequency"] = nullptr;
    const TaskItem task = TaskItem::fromJson(json, TimestampFormat::backendText);
    EXPECT_FALSE(task.isCompleted);
    EXPECT_FALSE(task.isPriority);
    EXPECT_FALSE(task.assigneeIds);
    EXPECT_FALSE(task.position);
    EXPECT_FALSE(task.recurrenceFrequency);

    const Json encoded = task.toJson(TimestampFormat::backendText);
    // The row carries due_on and a null section_id, yet both are expected to be missing from the
    // output, so they are not among the keys the item writes.
    for (const char *key : {"is_completed", "is_priority", "assignee_ids", "position", "recurrence_frequency",
                            "completed_at", "due_on", "section_id"})
        EXPECT_FALSE(encoded.contains(key)) << key;
    // No key is ever written with a null value; absent fields are left out instead.
    for (const auto &[key, value] : encoded.items())
        EXPECT_FALSE(value.is_null()) << key;
}

TEST(TaskItemJson, WritesTheKeysInDeclaredOrder)
{
    TaskItem task = TaskItem::fromJson(row(), TimestampFormat::backendText);
    // The row has a null completed_at. Setting it makes every coding key present, so the full key
    // order can be compared.
    task.completedAt = time("2026-01-05T00:00:00Z");
    std::vector<std::string> keys;
    // items() walks the keys in the order they were written, so this checks the order that toJson
    // writes them in.
    const Json encoded = task.toJson(TimestampFormat::cacheSeconds);
    for (const auto &[key, value] : encoded.items())
        keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>(TaskItem::codingKeys.begin(), TaskItem::codingKeys.end()));

    // A default Timestamp encodes as the epoch with six fractional digits. project_id comes out in
    // upper case although the row's UUIDs are lower case; the id's hex digits are all numerals, so
    // its case does not show.
    const Json minimal = minimalTask(taskId, Timestamp()).toJson(TimestampFormat::backendText);
    EXPECT_EQ(minimal.dump(),
              R"({"id":"11111111-2222-4333-8444-555555555555","title":"t",)"
              R"("project_id":"AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE",)"
              R"("created_at":"1970-01-01T00:00:00.000000+00:00"})");
}

TEST(TaskItemJson, RoundTripsInEveryFormat)
{
    TaskItem task = TaskItem::fromJson(row(), TimestampFormat::backendText);
    // An odd microsecond checks that no format rounds away sub-millisecond precision.
    task.completedAt = time("2026-01-05T06:07:08.000009Z");
    // An empty list, unlike an absent one, must be written and read back as empty.
    task.assigneeIds = QList<QUuid>{};
    for (TimestampFormat format :
         {TimestampFormat::backendText, TimestampFormat::realtime, TimestampFormat::cacheSeconds}) {
        const std::string text = task.toJson(format).dump();
        // Each format must read back exactly what it wrote; the dumped text is printed on failure.
        EXPECT_EQ(TaskItem::fromJson(Json::parse(text), format), task) << text;
    }
}

// One malformed-row case: the key to change, the value to put there and the error kind expected.
struct BadRow {
    const char *name;
    const char *key;
    Json value; // a discarded value means: remove the key
    JsonDecodingErrorKind kind;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BadRow &c, std::ostream *os)
{
    *os << c.name;
}

class TaskItemBadRow : public testing::TestWithParam<BadRow> { };

TEST_P(TaskItemBadRow, FailsNamingTheKey)
{
    Json json = row();
    // A discarded value marks the case as removing the key instead of assigning to it.
    if (GetParam().value.is_discarded())
        json.erase(GetParam().key);
    else
        json[GetParam().key] = GetParam().value;
    try {
        TaskItem::fromJson(json, TimestampFormat::backendText);
        FAIL() << "decoded";
    } catch (const JsonDecodingError &error) {
        // Only the start of the key path is compared, so a path into an element, such as an
        // assignee index, still counts as naming the key.
        EXPECT_EQ(error.keyPath().substr(0, std::string_view(GetParam().key).size()), GetParam().key) << error.what();
        EXPECT_EQ(error.kind(), GetParam().kind) << error.what();
    }
}

// Serves as the marker for removing a key in the BadRow cases.
const Json removed = Json(Json::value_t::discarded);

// Covers missing and null required keys, a UUID one digit short, wrong JSON types, enum text with
// the wrong case or an unknown value, and a bare date given for a timestamp.
INSTANTIATE_TEST_SUITE_P(
    Rows, TaskItemBadRow,
    testing::Values(BadRow{"noId", "id", removed, JsonDecodingErrorKind::missingKey},
                    BadRow{"noTitle", "title", removed, JsonDecodingErrorKind::missingKey},
                    BadRow{"nullTitle", "title", nullptr, JsonDecodingErrorKind::nullValue},
                    BadRow{"noProject", "project_id", removed, JsonDecodingErrorKind::missingKey},
                    BadRow{"noCreatedAt", "created_at", removed, JsonDecodingErrorKind::missingKey},
                    BadRow{"nullCreatedAt", "created_at", nullptr, JsonDecodingErrorKind::nullValue},
                    BadRow{"badId", "id", "11111111-2222-4333-8444-55555555555", JsonDecodingErrorKind::badUuid},
                    BadRow{"badAssignee", "assignee_ids", Json::array({"me"}), JsonDecodingErrorKind::badUuid},
                    BadRow{"assigneesNotAList", "assignee_ids", "x", JsonDecodingErrorKind::wrongType},
                    BadRow{"frequencyCase", "recurrence_frequency", "Weekly", JsonDecodingErrorKind::badEnumValue},
                    BadRow{"frequencyUnknown", "recurrence_frequency", "hourly", JsonDecodingErrorKind::badEnumValue},
                    BadRow{"completedAsText", "is_completed", "false", JsonDecodingErrorKind::wrongType},
                    BadRow{"positionAsText", "position", "2", JsonDecodingErrorKind::wrongType},
                    BadRow{"badDueDate", "due_date", "2026-01-09", JsonDecodingErrorKind::badTimestamp},
                    BadRow{"titleAsNumber", "title", 3, JsonDecodingErrorKind::wrongType}));

// Every key with every kind of JSON value: a row either decodes whole (and encodes back to what
// it read) or fails naming that key; never another exception, never a half-filled row.
TEST(TaskItemJson, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // One value of each JSON kind, plus a UUID, a timestamp and an enum string so that some keys
    // decode successfully. The largest unsigned 64-bit number fits in no signed integer type.
    const Json values[] = {nullptr,
                           true,
                           0,
                           -1,
                           1.5,
                           18'446'744'073'709'551'615ULL,
                           "",
                           "x",
                           "0f8fad5b-d9cb-469f-a165-70867728950e",
                           "2026-01-02T03:04:05Z",
                           "weekly",
                           Json::array(),
                           Json::array({1}),
                           Json::object()};
    for (std::string_view key : TaskItem::codingKeys) {
        for (const Json &value : values) {
            Json json = row();
            // Assignment overwrites an existing key or adds a new one, so each key is tried with
            // each value while the rest of the row stays valid.
            json[std::string(key)] = value;
            try {
                const TaskItem task = TaskItem::fromJson(json, TimestampFormat::backendText);
                // A decoded item must survive a trip through cacheSeconds unchanged. Any exception
                // other than JsonDecodingError escapes and fails the test.
                EXPECT_EQ(TaskItem::fromJson(task.toJson(TimestampFormat::cacheSeconds), TimestampFormat::cacheSeconds),
                          task);
            } catch (const JsonDecodingError &error) {
                EXPECT_EQ(error.keyPath().substr(0, key.size()), key) << error.what();
            }
        }
    }
}

TEST(TaskItemJson, ARowListFailsAsAWhole)
{
    Json rows = Json::array({row(), row()});
    rows[1]["created_at"] = "yesterday";
    // Only the second row is bad, yet the whole call throws and no partial list comes back.
    EXPECT_THROW(decodeJsonList<TaskItem>(rows, TimestampFormat::backendText), JsonDecodingError);
}

TEST(TaskItemEquality, CoversEveryFieldAndTellsAbsentFromFalse)
{
    const TaskItem task = TaskItem::fromJson(row(), TimestampFormat::backendText);
    TaskItem same = TaskItem::fromJson(row(), TimestampFormat::backendText);
    EXPECT_EQ(task, same);
    // Equal items must hash equally, which the QSet check below depends on.
    EXPECT_EQ(qHash(task), qHash(same));

    // A single microsecond in one field is enough to make the items unequal.
    same.pipelineAddedAt = same.pipelineAddedAt->addMicros(1);
    EXPECT_NE(task, same);

    TaskItem unflagged = task;
    unflagged.isPriority.reset();
    // An absent flag and false must differ both in equality and in the hash.
    EXPECT_NE(unflagged.withPriority(false), unflagged);
    EXPECT_NE(qHash(unflagged.withPriority(false)), qHash(unflagged));

    TaskItem reordered = task;
    reordered.assigneeIds = QList<QUuid>{userId, projectId};
    TaskItem reorderedBack = task;
    reorderedBack.assigneeIds = QList<QUuid>{projectId, userId};
    // Assignee order counts: the same ids in another order make the items unequal.
    EXPECT_NE(reordered, reorderedBack);

    // same differs from task after the change above, and the duplicate task collapses, leaving two
    // elements.
    QSet<TaskItem> set{task, same, task};
    EXPECT_EQ(set.size(), 2);
}

TEST(TaskItemCopies, ChangeOnlyTheirFields)
{
    const TaskItem task = TaskItem::fromJson(row(), TimestampFormat::backendText);
    const QUuid otherProject = QUuid::createUuid();

    EXPECT_EQ(task.withTitle(QStringLiteral("New")).title, QStringLiteral("New"));
    // Setting a field back to its old value must restore an item equal to the original, which
    // shows that no other field changed.
    EXPECT_EQ(task.withTitle(QStringLiteral("New")).withTitle(task.title), task);
    EXPECT_EQ(task.withProjectId(otherProject).withProjectId(projectId), task);
    // notes, description and subtasks are optionals; dereferencing them relies on the row
    // providing all three.
    EXPECT_EQ(task.withNotes(QStringLiteral("x")).withNotes(*task.notes), task);
    EXPECT_EQ(task.withDescription(QStringLiteral("x")).withDescription(*task.description), task);
    EXPECT_EQ(task.withSubtasks(QStringLiteral("[]")).withSubtasks(*task.subtasks), task);
    EXPECT_EQ(task.withPriority(false).withPriority(true), task);

    // An empty list stays present and empty, not absent.
    const TaskItem unassigned = task.withAssigneeIds({});
    ASSERT_TRUE(unassigned.assigneeIds);
    EXPECT_TRUE(unassigned.assigneeIds->isEmpty());

    // Passing no due date and no frequency clears both fields, but the series id is kept.
    const TaskItem oneOff = task.withRecurrenceFrequency(std::nullopt, std::nullopt);
    EXPECT_FALSE(oneOff.dueDate);
    EXPECT_FALSE(oneOff.recurrenceFrequency);
    EXPECT_EQ(oneOff.recurrenceSeriesId, task.recurrenceSeriesId);
    EXPECT_EQ(oneOff.withRecurrenceFrequency(task.dueDate, task.recurrenceFrequency), task);

    // The with* calls return copies and leave the source item untouched.
    EXPECT_EQ(task.title, QStringLiteral("Write the release notes"));
}

TEST(TaskItemCompletion, CompletingStampsTheTimeAndLeavesThePipeline)
{
    const TaskItem open = TaskItem::fromJson(row(), TimestampFormat::backendText);
    const ManualClock clock(time("2026-01-04T10:00:00Z"));

    // With no time given, the clock's now is stamped. completedBy is carried over, and all three
    // pipeline fields are cleared.
    const TaskItem done = open.withCompletion(true, std::nullopt, clock);
    EXPECT_EQ(done.isCompleted, true);
    EXPECT_EQ(done.completedAt, clock.now());
    EXPECT_EQ(done.completedBy, open.completedBy);
    EXPECT_FALSE(done.pipelinePosition);
    EXPECT_FALSE(done.pipelineAddedBy);
    EXPECT_FALSE(done.pipelineAddedAt);

    const Timestamp given = time("2026-01-03T08:00:00Z");
    // A given time takes precedence over the clock.
    EXPECT_EQ(open.withCompletion(true, given, clock).completedAt, given);

    TaskItem withoutCompleter = open;
    withoutCompleter.completedBy.reset();
    // Completing a task does not fill in an absent completer.
    EXPECT_FALSE(withoutCompleter.withCompletion(true, std::nullopt, clock).completedBy);
}

TEST(TaskItemCompletion, ReopeningClearsCompletionAndKeepsThePipeline)
{
    TaskItem done = TaskItem::fromJson(row(), TimestampFormat::backendText);
    done.isCompleted = true;
    done.completedAt = time("2026-01-03T08:00:00Z");
    const ManualClock clock(time("2026-01-04T10:00:00Z"));

    // The time passed in is ignored when reopening. completedAt and completedBy are both cleared,
    // while the pipeline fields and all other fields stay.
    const TaskItem reopened = done.withCompletion(false, time("2026-01-04T09:00:00Z"), clock);
    EXPECT_EQ(reopened.isCompleted, false);
    EXPECT_FALSE(reopened.completedAt);
    EXPECT_FALSE(reopened.completedBy);
    EXPECT_EQ(reopened.pipelinePosition, done.pipelinePosition);
    EXPECT_EQ(reopened.pipelineAddedBy, done.pipelineAddedBy);
    EXPECT_EQ(reopened.pipelineAddedAt, done.pipelineAddedAt);
    EXPECT_EQ(reopened.title, done.title);
}

TEST(TaskItemOrder, CompletedNewestFirstThenIdDescending)
{
    // The ids differ only in their last hex digit, a (10) against B (11). QUuid parses either
    // case, so ordering goes by value.
    const QUuid lowId("{00000000-0000-4000-8000-00000000000a}");
    const QUuid highId("{00000000-0000-4000-8000-00000000000B}");
    const Timestamp t1 = time("2026-01-01T00:00:00Z");
    const Timestamp t2 = time("2026-01-02T00:00:00Z");

    TaskItem older = minimalTask(QUuid::createUuid(), t1);
    older.completedAt = t1;
    TaskItem newer = minimalTask(QUuid::createUuid(), t1);
    newer.completedAt = t2;
    TaskItem sameTimeLow = minimalTask(lowId, t1);
    sameTimeLow.completedAt = t2;
    TaskItem sameTimeHigh = minimalTask(highId, t1);
    sameTimeHigh.completedAt = t2;
    // No completion time: placed by its creation time.
    TaskItem createdLater = minimalTask(QUuid::createUuid(), time("2026-01-01T12:00:00Z"));

    EXPECT_TRUE(TaskItem::completedRecencyOrder(newer, older));
    EXPECT_FALSE(TaskItem::completedRecencyOrder(older, newer));
    EXPECT_TRUE(TaskItem::completedRecencyOrder(sameTimeHigh, sameTimeLow));
    EXPECT_FALSE(TaskItem::completedRecencyOrder(sameTimeLow, sameTimeHigh));
    // An item never sorts before itself, as std::sort requires a strict weak order.
    EXPECT_FALSE(TaskItem::completedRecencyOrder(sameTimeLow, sameTimeLow));

    QList<TaskItem> tasks{older, sameTimeLow, createdLater, newer, sameTimeHigh};
    std::sort(tasks.begin(), tasks.end(), TaskItem::completedRecencyOrder);
    const QList<QUuid> ids{tasks[0].id, tasks[1].id, tasks[2].id, tasks[3].id, tasks[4].id};
    // newer and the two same-time tasks share t2; their ids decide among them.
    EXPECT_EQ(ids.mid(3), (QList<QUuid>{createdLater.id, older.id}));
    // Among the tasks tied at t2, the higher id comes first.
    EXPECT_LT(ids.indexOf(highId), ids.indexOf(lowId));
}

TEST(TaskItemSplit, SeparatesOpenRecurringTasksKeepingOrder)
{
    const Timestamp t = Timestamp();
    TaskItem recurring1 = minimalTask(QUuid::createUuid(), t);
    recurring1.recurrenceFrequency = TaskRecurrenceFrequency::daily;
    TaskItem absentFlag = minimalTask(QUuid::createUuid(), t);
    TaskItem doneRecurring = recurring1;
    doneRecurring.id = QUuid::createUuid();
    doneRecurring.isCompleted = true;
    TaskItem openOther = minimalTask(QUuid::createUuid(), t);
    openOther.isCompleted = false;
    TaskItem recurring2 = recurring1;
    recurring2.id = QUuid::createUuid();

    // An absent isCompleted counts as open. The completed recurring task lands in neither list,
    // and both lists keep their input order.
    const auto split = TaskItem::splitOpenByRecurrence({recurring1, absentFlag, doneRecurring, openOther, recurring2});
    EXPECT_EQ(split.recurring, (QList<TaskItem>{recurring1, recurring2}));
    EXPECT_EQ(split.other, (QList<TaskItem>{absentFlag, openOther}));

    // An empty input gives two empty lists.
    const auto empty = TaskItem::splitOpenByRecurrence({});
    EXPECT_TRUE(empty.recurring.isEmpty());
    EXPECT_TRUE(empty.other.isEmpty());
}

} // namespace
