/*
 * Unit checks for RealtimeRowDecoding, the step that turns a PostgresChange from the realtime feed
 * into a task event, a pipeline working event or a notification class. Changes are built by hand
 * from JSON records, so each test can vary one field and see what happens to the row. A row may
 * decode, be dropped with exactly one log line, or be dropped silently. Log lines are read back
 * through LogCapture, filtered by the category the decoders are handed.
 */
#include "SessionTestDoubles.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/session/RealtimeRowDecoding.h"

#include <gtest/gtest.h>

using namespace session_testing;
using zelvor::backend::PostgresChange;
using Kind = RealtimeRowDecoding::NotificationKind;

namespace {

// The decoders log to whatever category they are given, and the tests filter captured lines by
// this category's name.
const QLoggingCategory &log()
{
    return zelvor::logging::AppLog::category(QStringLiteral("tasks-realtime"));
}

const std::string taskId = "0b8f3c2e-7d1a-4c55-9a63-2f1e4b7c9d10";
const std::string projectId = "6a1d2e3f-4b5c-4d6e-8f70-112233445566";
const std::string userId = "c0ffee00-1234-4abc-8def-0123456789ab";

// created_at is taken as Json so a test can supply any text; unknown_column checks that an extra
// column does not stop decoding.
Json taskRecord(const Json &createdAt)
{
    return {{"id", taskId},
            {"title", "Write the brief"},
            {"project_id", projectId},
            {"created_at", createdAt},
            {"unknown_column", 12}};
}

// oldRecord defaults to an empty object; the delete tests pass an empty record and put the row's
// keys in oldRecord instead.
PostgresChange change(PostgresChange::Type type, Json record, Json oldRecord = Json::object())
{
    PostgresChange c;
    c.type = type;
    c.record = std::move(record);
    c.oldRecord = std::move(oldRecord);
    return c;
}

} // namespace

TEST(RealtimeRowDecodingTest, TaskTimestampsFollowTheRealtimeRuleAndUnknownKeysAreIgnored)
{
    // Every form must give the instant of 12:30:45 UTC. The +02:00 form at 14:30:45 lands on the
    // same 1714566645000000 µs as Z, text with no offset is read as UTC, and the three-digit
    // fraction .123 becomes 123000 µs.
    const struct {
        const char *text;
        qint64 micros;
    } cases[] = {
        {"2024-05-01T12:30:45.123456+00:00", 1714566645'123456LL}, {"2024-05-01T12:30:45Z", 1714566645'000000LL},
        {"2024-05-01T14:30:45+02:00", 1714566645'000000LL},        {"2024-05-01T12:30:45.123456", 1714566645'123456LL},
        {"2024-05-01T12:30:45.123", 1714566645'123000LL},          {"2024-05-01T12:30:45", 1714566645'000000LL},
    };
    for (const auto &c : cases) {
        const auto event =
            RealtimeRowDecoding::taskEvent(change(PostgresChange::Type::Update, taskRecord(c.text)), log());
        ASSERT_TRUE(event) << c.text;
        // An update of a decodable row is reported as an upsert carrying the whole task.
        ASSERT_EQ(event->kind, TaskRealtimeEvent::Kind::upserted);
        EXPECT_EQ(event->task->createdAt.micros(), c.micros) << c.text;
        EXPECT_EQ(event->task->title, QStringLiteral("Write the brief"));
    }
}

TEST(RealtimeRowDecodingTest, UndecodableTaskIsLoggedOnceAndDropped)
{
    LogCapture logs;
    // A date in another layout makes the whole row fail. Exactly one line is logged, with the
    // decode prefix and the rejected text.
    EXPECT_FALSE(RealtimeRowDecoding::taskEvent(change(PostgresChange::Type::Insert, taskRecord("01/05/2024")), log()));
    const QStringList lines = logs.lines(QStringLiteral("tasks-realtime"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("realtime decode failed: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Invalid date format: 01/05/2024"))) << lines[0].toStdString();

    // A missing title drops the row the same way and adds one more line, for two in all.
    Json missingTitle = taskRecord("2024-05-01T12:30:45Z");
    missingTitle.erase("title");
    EXPECT_FALSE(RealtimeRowDecoding::taskEvent(change(PostgresChange::Type::Insert, missingTitle), log()));
    EXPECT_EQ(logs.lines(QStringLiteral("tasks-realtime")).size(), 2);
}

TEST(RealtimeRowDecodingTest, TaskDeleteNeedsUuidTextInItsOldId)
{
    LogCapture logs;
    // Integer, null, absent and non-UUID text ids all give no event, and unlike a failed upsert
    // they log nothing.
    const Json unusable[] = {Json{{"id", 17}}, Json{{"id", nullptr}}, Json::object(), Json{{"id", "17"}}};
    for (const auto &old : unusable)
        EXPECT_FALSE(RealtimeRowDecoding::taskEvent(change(PostgresChange::Type::Delete, {}, old), log()))
            << old.dump();
    EXPECT_TRUE(logs.lines().isEmpty());

    const auto event =
        RealtimeRowDecoding::taskEvent(change(PostgresChange::Type::Delete, {}, {{"id", taskId}}), log());
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, TaskRealtimeEvent::Kind::deleted);
    // The deleted id is compared as lower-case text, the form taskId is written in.
    EXPECT_EQ(UuidText::lowerUtf8(event->deletedId), taskId);
}

TEST(RealtimeRowDecodingTest, WorkingMarkChangesDecodeOrNameTheirPair)
{
    LogCapture logs;
    // set_at carries a half-second fraction and no offset, a form the working decoder accepts.
    const Json row = {{"task_id", taskId},
                      {"user_id", userId},
                      {"working_until", "2024-05-01T13:00:00+00:00"},
                      {"set_at", "2024-05-01T12:00:00.5"}};
    const auto upserted = RealtimeRowDecoding::pipelineWorkingEvent(change(PostgresChange::Type::Insert, row), log());
    ASSERT_TRUE(upserted);
    EXPECT_EQ(UuidText::lowerUtf8(upserted->working->userId), userId);

    Json broken = row;
    broken["set_at"] = 5;
    // A numeric set_at fails the row and logs once, under the working decoder's own prefix.
    EXPECT_FALSE(RealtimeRowDecoding::pipelineWorkingEvent(change(PostgresChange::Type::Update, broken), log()));
    ASSERT_EQ(logs.lines().size(), 1);
    EXPECT_TRUE(logs.lines()[0].startsWith(QStringLiteral("working realtime decode failed: ")));

    // A delete whose old row lacks user_id gives no event, and the count staying at 1 shows it
    // logs nothing; a deleted pair needs both ids.
    EXPECT_FALSE(RealtimeRowDecoding::pipelineWorkingEvent(
        change(PostgresChange::Type::Delete, {}, {{"task_id", taskId}}), log()));
    const auto deleted = RealtimeRowDecoding::pipelineWorkingEvent(
        change(PostgresChange::Type::Delete, {}, {{"user_id", userId}, {"task_id", taskId}}), log());
    ASSERT_TRUE(deleted);
    EXPECT_EQ(UuidText::lowerUtf8(deleted->taskId), taskId);
    EXPECT_EQ(UuidText::lowerUtf8(deleted->userId), userId);
    EXPECT_EQ(logs.lines().size(), 1);
}

TEST(RealtimeRowDecodingTest, OnlyAStructuralNotificationForTheUserRevokesAccess)
{
    const QUuid user = *UuidText::parse(userId);
    // The revocation form: user_id equal to the user, task_id and project_id present and null, and
    // a dedupe_key such as access-revoked:project:42.
    const Json revocation = {{"user_id", userId},
                             {"task_id", nullptr},
                             {"project_id", nullptr},
                             {"dedupe_key", "access-revoked:project:42"}};
    EXPECT_EQ(RealtimeRowDecoding::classifyNotification(revocation, user), Kind::accessRevocation);

    const auto variant = [&](const char *key, const Json &value) {
        Json record = revocation;
        record[key] = value;
        return record;
    };
    Json withoutTask = revocation;
    withoutTask.erase("task_id");
    // Each variant breaks one condition and must stay ordinary: a set project, an absent task_id
    // key, the prefix in other case, a non-string key, another user, and a null user.
    const Json ordinary[] = {
        variant("project_id", projectId),
        withoutTask,
        variant("dedupe_key", "Access-Revoked:project:42"),
        variant("dedupe_key", 7),
        variant("user_id", "11111111-2222-4333-8444-555555555555"),
        variant("user_id", nullptr),
    };
    for (const auto &record : ordinary)
        EXPECT_EQ(RealtimeRowDecoding::classifyNotification(record, user), Kind::ordinary) << record.dump();
    // Upper-case text of the same UUID still matches, so the user ids are compared as parsed
    // UUIDs, not as text.
    EXPECT_EQ(
        RealtimeRowDecoding::classifyNotification(variant("user_id", "C0FFEE00-1234-4ABC-8DEF-0123456789AB"), user),
        Kind::accessRevocation)
        << "user ids compare as UUIDs";
}
