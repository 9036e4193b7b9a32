// Mutations of real rows (truncation, type swaps, huge numbers, invalid UTF-8, deep nesting,
// duplicated keys) through every row decoder and through the realtime frame decoder. Each must
// end as a decoded row or a decoding error: never a crash, a hang or any other exception. The
// sanitizers of the test build watch the memory side.

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/CalendarItem.h"
#include "models/CheckIn.h"
#include "models/Comment.h"
#include "models/CycleTracker.h"
#include "models/LinkEntry.h"
#include "models/Organization.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/StatusUpdate.h"
#include "models/Subtask.h"
#include "models/TaskAttachment.h"
#include "models/TaskCompletionActor.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskView.h"
#include "models/TrackerStep.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/PhoenixMessage.h"
#include "platform/backend/PostgresChange.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonValue.h"
#include "services/session/RealtimeRowDecoding.h"

#include <gtest/gtest.h>

#include <QtCore/QLoggingCategory>

#include <functional>
#include <string>
#include <vector>

using zelvor::backend::BackendError;
using zelvor::backend::PhoenixMessage;
using zelvor::backend::PostgresChange;

namespace {

// Failures of realtime rows are logged at error level; this category keeps them quiet.
Q_LOGGING_CATEGORY(quietLog, "zelvor.test.robustness", QtFatalMsg)

using Decode = std::function<void(const JsonView &, TimestampFormat)>;

// Erases each row type behind one signature, so seeds of different types can share a vector. The
// decoded row is thrown away, which leaves a thrown exception as the only outcome the tests can
// see.
template <typename Row>
Decode decoderOf()
{
    return [](const JsonView &json, TimestampFormat format) { (void)Row::fromJson(json, format); };
}

// One valid row of a model type. name labels failures through SCOPED_TRACE, row is its JSON text,
// and decode runs its decoder.
struct Seed {
    const char *name;
    const char *row;
    Decode decode;
    const char *table = nullptr; // the realtime table that carries the row, if any
};

// Built once, on the first call. The rows hold many kinds of field for the mutations to attack:
// UUIDs in lower and upper case, nulls, arrays of ids, nested objects, JSON text inside strings,
// and timestamps with and without offsets or fractions. The first test checks that each unchanged
// row decodes.
const std::vector<Seed> &seeds()
{
    static const std::vector<Seed> all{
        {"TaskItem",
         R"({"id":"11111111-2222-4333-8444-555555555555","project_id":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
             "section_id":null,"title":"Write the release notes","description":"[{\"url\":\"https://example.com\"}]",
             "notes":"first\nsecond","subtasks":"[{\"text\":\"a\",\"done\":true}]",
             "assignee_ids":["0f8fad5b-d9cb-469f-a165-70867728950e"],"is_completed":false,"is_priority":true,
             "position":2,"due_date":"2026-01-09T12:00:00+00:00","recurrence_series_id":null,
             "recurrence_frequency":"weekly","recurrence_anchor_date":"2026-01-02","focus_until":null,
             "created_at":"2026-01-02T03:04:05.123456+00:00","completed_at":null,"completed_by":null,
             "pipeline_position":1.25,"pipeline_added_by":"0f8fad5b-d9cb-469f-a165-70867728950e",
             "pipeline_added_at":"2026-01-02T04:00:00"})",
         decoderOf<TaskItem>(), "tasks"},
        {"Subtask", R"({"text":"Call Dana","done":false,"completedByUserId":null,
             "mentionedUserIds":["0F8FAD5B-D9CB-469F-A165-70867728950E"]})",
         decoderOf<Subtask>()},
        {"TaskCompletionActor", R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Dana","avatar":null})",
         decoderOf<TaskCompletionActor>()},
        {"Project",
         R"({"id":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee","name":"Launch","icon":"star","color":"#ff8800",
             "notes":"n","links":[{"url":"https://a.example","title":"A"},{"url":"https://b.example"}],
             "project_notes":[{"id":"11111111-2222-4333-8444-555555555555","content":"Hello"}],
             "member_ids":["0f8fad5b-d9cb-469f-a165-70867728950e"],"is_archived":false,"is_personal":false,
             "has_trackers":true,"organization_name":"Acme","created_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<Project>(), "projects"},
        {"LinkEntry", R"({"url":"https://a.example","title":"A"})", decoderOf<LinkEntry>()},
        {"Comment",
         R"({"id":"11111111-2222-4333-8444-555555555555","content":"Looks good","project_id":null,
             "task_id":"22222222-2222-4333-8444-555555555555","user_id":"0f8fad5b-d9cb-469f-a165-70867728950e",
             "created_at":"2026-01-02T03:04:05.5+00:00","parent_id":null})",
         decoderOf<Comment>()},
        {"SidebarSection",
         R"({"id":"section-1","label":"Clients","position":3,"organization_name":"Acme",
             "project_ids":["aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"]})",
         decoderOf<SidebarSection>()},
        {"Profile",
         R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Dana","email":"dana@example.com","avatar":null,
             "role":"pm","status":"active","organization_name":"Acme","timezone":"Europe/Berlin",
             "pref_comments":true,"email_status":false,"push_trackers":null,
             "smart_filter_visibility":{"pipeline":true,"calendar":false}})",
         decoderOf<Profile>(), "profiles"},
        {"Organization",
         R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Acme","slug":"acme","created_by":null,
             "check_ins_enabled":true,"check_ins_page_note":"Daily"})",
         decoderOf<Organization>()},
        {"CalendarItem",
         R"({"id":"11111111-2222-4333-8444-555555555555","title":"Review","description":"notes","color":"ff8800",
             "recurrence":"FREQ=WEEKLY","project_id":null,"organization_name":"Acme",
             "start_date":"2026-01-05T09:00:00Z","end_date":"2026-01-05T10:00:00Z","all_day":false,
             "recurrence_end":null,"event_timezone":"Europe/Berlin",
             "assignee_ids":["0f8fad5b-d9cb-469f-a165-70867728950e"],
             "created_by":"0f8fad5b-d9cb-469f-a165-70867728950e","created_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<CalendarItem>()},
        {"StatusUpdate",
         R"({"id":"11111111-2222-4333-8444-555555555555","status":"blocked","message":"Waiting",
             "task_id":"22222222-2222-4333-8444-555555555555","calendar_item_id":null,
             "user_id":"0f8fad5b-d9cb-469f-a165-70867728950e","created_at":"2026-01-02T03:04:05+00:00",
             "updated_at":null})",
         decoderOf<StatusUpdate>()},
        {"CheckIn",
         R"({"id":"11111111-2222-4333-8444-555555555555","message":"Done","user_id":"0f8fad5b-d9cb-469f-a165-70867728950e",
             "organization_name":"Acme","created_at":"2026-01-02T03:04:05+00:00","local_calendar_date":"2026-01-02",
             "check_in_updates":[{"id":"22222222-2222-4333-8444-555555555555","message":"More",
             "created_at":"2026-01-02T05:00:00+00:00"}]})",
         decoderOf<CheckIn>()},
        {"ActivityEvent",
         R"({"id":"11111111-2222-4333-8444-555555555555","action":"completed",
             "user_id":"0f8fad5b-d9cb-469f-a165-70867728950e","target_type":"task",
             "target_id":"22222222-2222-4333-8444-555555555555","target_name":"Ship","created_at":"2026-01-02T03:04:05Z"})",
         decoderOf<ActivityEvent>(), "activity_log"},
        {"AppNotification",
         R"({"id":"11111111-2222-4333-8444-555555555555","message":"Assigned","read":false,
             "user_id":"0f8fad5b-d9cb-469f-a165-70867728950e","task_id":"22222222-2222-4333-8444-555555555555",
             "project_id":null,"created_at":"2026-01-02T03:04:05+00:00","actor_id":null})",
         decoderOf<AppNotification>(), "notifications"},
        {"TaskView",
         R"({"user_id":"0f8fad5b-d9cb-469f-a165-70867728950e","task_id":"22222222-2222-4333-8444-555555555555",
             "last_read_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<TaskView>()},
        {"TaskPipelineRank",
         R"({"task_id":"22222222-2222-4333-8444-555555555555","user_id":"0f8fad5b-d9cb-469f-a165-70867728950e",
             "position":0.5,"set_by":null,"set_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<TaskPipelineRank>()},
        {"TaskPipelineWorking",
         R"({"task_id":"22222222-2222-4333-8444-555555555555","user_id":"0f8fad5b-d9cb-469f-a165-70867728950e",
             "working_until":"2026-01-02T05:04:05+00:00","set_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<TaskPipelineWorking>(), "task_pipeline_working"},
        {"TaskAttachment",
         R"({"id":"11111111-2222-4333-8444-555555555555","task_id":"22222222-2222-4333-8444-555555555555",
             "uploaded_by":null,"original_name":"plan.pdf","storage_path":"a/b.pdf","mime_type":"application/pdf",
             "size_bytes":6291456,"created_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<TaskAttachment>()},
        {"CycleTracker",
         R"({"id":"11111111-2222-4333-8444-555555555555","project_id":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
             "name":"Calls","unit_label":"calls","target":20,"cycle":"monthly","monthly_due_day":15,
             "monthly_checkpoint_weekday":null,"weekly_due_weekday":null,"current_period_start":"2026-01-01",
             "current_count":4,"assignee_ids":null,"pace_enabled":true,"pace_per_week":5,"position":1,
             "created_at":"2026-01-02T03:04:05+00:00","updated_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<CycleTracker>()},
        {"TrackerStep",
         R"({"id":"11111111-2222-4333-8444-555555555555","project_id":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
             "title":"Kickoff","description":null,"position":2,"is_completed":true,
             "completed_at":"2026-01-03T03:04:05+00:00","created_at":"2026-01-02T03:04:05+00:00"})",
         decoderOf<TrackerStep>()},
    };
    return all;
}

// Stands for a raw value spliced into the text, which an nlohmann value cannot carry.
constexpr const char *placeholder = "\"@@raw@@\"";

// `json` with the value at `at` replaced by the raw text `raw`.
std::string withRawValue(const Json &json, const Json::json_pointer &at, const std::string &raw)
{
    // The value is first set to the marker string and then swapped in the text. For example,
    // {"a":1} with at /a and raw [] dumps as {"a":"@@raw@@"} and ends as {"a":[]}.
    Json changed = json;
    changed[at] = "@@raw@@";
    std::string text = changed.dump();
    // placeholder is the marker in the quoted form dump() writes. Only its first match is
    // replaced, which is the marked value as long as the row holds no such text itself.
    text.replace(text.find(placeholder), std::string(placeholder).size(), raw);
    return text;
}

std::string nested(int depth)
{
    // Empty arrays nested depth deep; depth 3 gives [[[]]].
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The mutations of one row: truncations, and for each key a value of every JSON type, huge and
// odd numbers, invalid UTF-8, deep nesting and a second copy of the key.
std::vector<std::string> mutationsOf(const char *seedText)
{
    // Parsing and dumping gives compact text, so the truncations cut a known layout and the text
    // ends in the closing brace that duplicated keys are inserted before.
    const std::string text = Json::parse(seedText).dump();
    std::vector<std::string> out;
    // Prefixes run from the empty string up to, but never including, the whole text. A
    // 100-character row steps by 7 and keeps cuts 0, 7, …, 98, which is 15 prefixes.
    for (size_t cut = 0; cut < text.size(); cut += text.size() / 16 + 1)
        out.push_back(text.substr(0, cut));

    // Each entry is raw JSON text spliced in place of a value, and some of them are not valid JSON
    // at all.
    const std::vector<std::string> rawValues{
        "null", "true", "0", "-1", "1.5", "\"\"", "\"x\"", "[]", "{}", "[1,\"x\",null]", "{\"k\":[{}]}",
        "\"0f8fad5b-d9cb-469f-a165-70867728950e\"", "\"2026-01-02T03:04:05Z\"",
        // Huge and odd numbers.
        "18446744073709551615", "18446744073709551616", "-9223372036854775809", "123456789012345678901234567890",
        "1e308", "1e309", "-1e400", "4.9e-324", "-0", "2147483648",
        // Invalid UTF-8: a stray byte, a cut sequence, an overlong form, a surrogate.
        "\"\xff\"", "\"a\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\\ud800\"",
        // Nesting within and beyond the parser's depth limit.
        nested(100), nested(5000)};
    const Json row = Json::parse(seedText);
    // Only top-level keys are mutated; nested values change only when their whole parent is
    // replaced.
    for (const auto &item : row.items()) {
        for (const std::string &raw : rawValues)
            out.push_back(withRawValue(row, Json::json_pointer() / item.key(), raw));
        // The key again, later in the object, with another value.
        std::string duplicated = text;
        // Inserted before the final brace, so with key a, {"a":1} becomes {"a":1,"a":"other"}. The
        // parser then decides which copy wins or whether to reject the text.
        duplicated.insert(duplicated.size() - 1, ",\"" + item.key() + "\":\"other\"");
        out.push_back(std::move(duplicated));
    }
    return out;
}

// Runs `work`; only a decoding error may come out of it.
void expectDecodedOrDecodingError(const std::function<void()> &work, const std::string &input)
{
    // A returned row and a JsonDecodingError both pass, and any other std::exception fails with
    // its type and the input. JsonDecodingError is caught first, so it passes even if it derives
    // from std::exception.
    try {
        work();
    } catch (const JsonDecodingError &) {
    } catch (const std::exception &error) {
        ADD_FAILURE() << "unexpected " << typeid(error).name() << ": " << error.what() << "\n  input: " << input;
    }
}

// A realtime frame carrying `record` as an insert into `table`.
std::string insertFrame(const char *table, const std::string &record)
{
    // A five-element array whose fourth element is postgres_changes and whose fifth holds the
    // change payload. The topic is fixed because decodeFrame picks the decoder by the table
    // argument, not by topic.
    return std::string(R"([null,null,"realtime:rt-tasks:0F8FAD5B-D9CB-469F-A165-70867728950E","postgres_changes",)")
        + R"({"ids":[1],"data":{"type":"INSERT","schema":"public","table":")" + table
        + R"(","commit_timestamp":"2026-01-02T03:04:05Z","record":)" + record + "}}]";
}

// The frame around a good record changed: each of its five elements and each key of its change
// data swapped for odd values, and the change data's keys given twice.
std::vector<std::string> envelopeMutationsOf(const std::string &frameText)
{
    // A shorter list of odd values than for rows, each replacing a whole frame element or a whole
    // field of the change data.
    const std::vector<std::string> rawValues{"null", "true",        "-1", "1.5", "18446744073709551616",
                                             "\"\"", "\"\\ud800\"", "[]", "{}",  nested(2000)};
    const Json frame = Json::parse(frameText);
    std::vector<std::string> out;
    // Each of the frame's top-level elements in turn, the topic and the payload included.
    for (size_t element = 0; element < frame.size(); ++element) {
        for (const std::string &raw : rawValues)
            out.push_back(withRawValue(frame, Json::json_pointer() / element, raw));
    }
    // Points at the data object inside the payload, the fifth element.
    const Json::json_pointer dataAt = Json::json_pointer() / 4 / "data";
    // frame.dump() writes this object in the same compact form, so its text can be found inside
    // the dumped frame and swapped for a version with a repeated key.
    const std::string data = frame[dataAt].dump();
    for (const auto &item : frame[dataAt].items()) {
        for (const std::string &raw : rawValues)
            out.push_back(withRawValue(frame, dataAt / item.key(), raw));
        std::string doubled = frame.dump();
        // Drops data's closing brace, appends the repeated key and closes the object again, so
        // data ends with ,"type":"other"} when the key is type.
        const std::string twice = data.substr(0, data.size() - 1) + ",\"" + item.key() + "\":\"other\"}";
        out.push_back(doubled.replace(doubled.find(data), data.size(), twice));
    }
    return out;
}

// Decodes a frame as the realtime channels do, up to the row event: parsed once, with the change
// and its records read in place from that document. A malformed frame is a protocol error, and a
// record that does not decode is dropped by the row decoding.
void decodeFrame(const std::string &frame, const char *table)
{
    // Bytes go through QString::fromUtf8, which turns invalid UTF-8 into replacement characters
    // before the message is decoded.
    const PhoenixMessage message =
        PhoenixMessage::decode(QString::fromUtf8(frame.data(), static_cast<qsizetype>(frame.size())));
    std::optional<JsonView> data;
    // Only an object payload can hold data; otherwise data stays empty and the change is read from
    // an empty view.
    if (message.payload.isObject())
        data = JsonObjectReader(message.payload, TimestampFormat::realtime).find("data");
    const PostgresChange change = PostgresChange::fromPayloadData(data.value_or(JsonView()), message.frame);
    // The decoder follows the table. Tasks and working marks go through their event decoders, and
    // notifications are only classified, for a fixed user. Projects, profiles and the one
    // remaining seed table, activity_log, go through decodeRow. Results are discarded, since only
    // exceptions matter here.
    const std::string_view name(table);
    if (name == "tasks")
        (void)RealtimeRowDecoding::taskEvent(change, quietLog());
    else if (name == "task_pipeline_working")
        (void)RealtimeRowDecoding::pipelineWorkingEvent(change, quietLog());
    else if (name == "notifications")
        (void)RealtimeRowDecoding::classifyNotification(change.record, QUuid("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    else if (name == "projects")
        (void)RealtimeRowDecoding::decodeRow<Project>(change.record, u"%{public}s", quietLog());
    else if (name == "profiles")
        (void)RealtimeRowDecoding::decodeRow<Profile>(change.record, u"%{public}s", quietLog());
    else
        (void)RealtimeRowDecoding::decodeRow<ActivityEvent>(change.record, u"%{public}s", quietLog());
}

// Each mutation is parsed inside the check, so a parse failure must also come out as a
// JsonDecodingError. Each parsed row is decoded in both timestamp formats.
TEST(RowDecodingRobustness, EveryMutatedRowDecodesOrFailsAsADecodingError)
{
    for (const Seed &seed : seeds()) {
        SCOPED_TRACE(seed.name);
        const std::vector<std::string> mutations = mutationsOf(seed.row);
        for (const std::string &text : mutations) {
            expectDecodedOrDecodingError(
                [&] {
                    const JsonView json = JsonView::parse(text);
                    for (TimestampFormat format : {TimestampFormat::backendText, TimestampFormat::realtime})
                        seed.decode(json, format);
                },
                text);
        }
        // The unchanged row decodes, so the mutations above started from a valid row.
        EXPECT_NO_THROW(seed.decode(JsonView::parse(seed.row), TimestampFormat::backendText));
    }
}

// Uses only the TaskItem seed. Each mutated row sits between two good copies, and decoding the
// list may only return or raise a decoding error.
TEST(RowDecodingRobustness, ListsOfMutatedRowsFailAsAWholeOrDecodeWhole)
{
    const std::string good = Json::parse(seeds().front().row).dump();
    for (const std::string &text : mutationsOf(seeds().front().row)) {
        const std::string list = "[" + good + "," + text + "," + good + "]";
        expectDecodedOrDecodingError(
            [&] { (void)decodeJsonList<TaskItem>(JsonView::parse(list), TimestampFormat::backendText); }, list);
    }
}

TEST(RowDecodingRobustness, MutatedRealtimeFramesEndAsEventsOrProtocolErrors)
{
    for (const Seed &seed : seeds()) {
        // Only seeds carried by a realtime table get frames.
        if (seed.table == nullptr)
            continue;
        SCOPED_TRACE(seed.name);
        // The frames are every row mutation sent as an insert record, the good frame cut short, a
        // record nested past the depth limit, and the envelope mutations.
        std::vector<std::string> frames;
        for (const std::string &record : mutationsOf(seed.row))
            frames.push_back(insertFrame(seed.table, record));
        // The frame itself cut short, and nested past the depth limit.
        const std::string whole = insertFrame(seed.table, Json::parse(seed.row).dump());
        // Same prefix stepping as for rows, now over the whole frame text.
        for (size_t cut = 0; cut < whole.size(); cut += whole.size() / 16 + 1)
            frames.push_back(whole.substr(0, cut));
        frames.push_back(insertFrame(seed.table, nested(5000)));
        for (std::string &mutated : envelopeMutationsOf(whole))
            frames.push_back(std::move(mutated));
        // Unlike the row tests, no decoding error is accepted here. The only exception that may
        // escape is a BackendError of kind Protocol, and anything else counts as a failure.
        for (const std::string &frame : frames) {
            try {
                decodeFrame(frame, seed.table);
            } catch (const BackendError &error) {
                EXPECT_EQ(error.kind(), BackendError::Kind::Protocol) << error.what();
            } catch (const std::exception &error) {
                ADD_FAILURE() << "unexpected " << typeid(error).name() << ": " << error.what()
                              << "\n  frame: " << frame;
            }
        }
    }
}

} // namespace
