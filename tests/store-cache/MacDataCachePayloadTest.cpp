/*
 * Checks the JSON form of the cache payload: exact round trips, dates written as numeric seconds
 * since 1970 even inside row objects, optional fields left out or read as absent when null, and
 * failure of the whole payload on any missing required key or wrong type. It also checks that
 * large task lists decode back in order, or fail with an error whose key path names the bad row.
 */
#include "SamplePayload.h"

#include "platform/foundation/JsonDecodingError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

Json sampleJson()
{
    return samplePayload().toJson();
}

TEST(MacDataCachePayloadTest, RoundTripsEveryFieldExactly)
{
    const MacDataCachePayload payload = samplePayload();
    // The payload is dumped and reparsed, so the round trip passes through text as a file would
    // and number precision is exercised.
    const Json json = Json::parse(payload.toJson().dump());
    EXPECT_EQ(MacDataCachePayload::fromJson(json), payload);
}

TEST(MacDataCachePayloadTest, DatesAreSecondsSince1970EvenInsideRows)
{
    const Json json = sampleJson();
    EXPECT_TRUE(json["savedAt"].is_number_float());
    // The fractional part shows that savedAt keeps sub-second precision as a float instead of
    // being truncated to whole seconds.
    EXPECT_DOUBLE_EQ(json["savedAt"].get<double>(), 1'767'323'045.623456);
    EXPECT_TRUE(json["activeTasks"][0]["created_at"].is_number());
    EXPECT_TRUE(json["activeTasks"][0]["due_date"].is_number());
    EXPECT_TRUE(json["projects"][0]["created_at"].is_number());
    EXPECT_TRUE(json["ranks"][0]["set_at"].is_number());
    EXPECT_TRUE(json["pipelineWorking"][0]["working_until"].is_number());
    EXPECT_EQ(json["version"], 1);
}

TEST(MacDataCachePayloadTest, AbsentOptionalsAreLeftOutAndReadBackAbsent)
{
    MacDataCachePayload payload = samplePayload();
    payload.orgName.reset();
    payload.recentlyCompletedTasks.reset();
    payload.pipelineWorking.reset();
    payload.smartFilterVisibility.reset();
    payload.personalActiveTasks.reset();
    payload.personalFocusTasks.reset();
    const Json json = payload.toJson();
    // Absent optionals are omitted entirely, never written as null.
    for (const char *key : {"orgName", "recentlyCompletedTasks", "pipelineWorking", "smartFilterVisibility",
                            "personalActiveTasks", "personalFocusTasks"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_EQ(MacDataCachePayload::fromJson(json), payload);
}

TEST(MacDataCachePayloadTest, NullOptionalsReadAsAbsentAndUnknownKeysAreIgnored)
{
    Json json = sampleJson();
    json["pipelineWorking"] = nullptr;
    json["orgName"] = nullptr;
    json["smartFilterVisibility"] = nullptr;
    // An unrecognised key does not make decoding fail.
    json["somethingNewer"] = Json::array({1, 2});
    const MacDataCachePayload payload = MacDataCachePayload::fromJson(json);
    EXPECT_FALSE(payload.pipelineWorking.has_value());
    EXPECT_FALSE(payload.orgName.has_value());
    EXPECT_FALSE(payload.smartFilterVisibility.has_value());
}

// Each case breaks one key; the whole payload must then fail to decode.
TEST(MacDataCachePayloadTest, MissingRequiredKeysOrWrongTypesFailTheWholePayload)
{
    struct Case {
        std::string key;
        std::optional<Json> value; // nothing: the key is removed
    };
    const std::vector<Case> cases = {
        {"ranks", std::nullopt},
        {"ownerId", std::nullopt},
        {"savedAt", std::nullopt},
        {"version", std::nullopt},
        {"projects", Json(nullptr)},               // null where required
        {"savedAt", Json("2026-01-02T03:04:05Z")}, // a date as text
        {"version", Json(1.5)},                    // not an integer
        {"ownerId", Json("not-a-uuid")},
        {"checkInsEnabled", Json("yes")},                 // wrong type in an optional
        {"smartFilterVisibility", Json{{"pipeline", 1}}}, // a map value that is not Boolean
        {"pipelineWorking", Json::object()},              // an object where an array belongs
        {"activeTasks", std::nullopt},
        {"focusTasks", Json(nullptr)},
        {"personalActiveTasks", Json::object()},
    };
    for (const Case &broken : cases) {
        // Each case starts from a fresh sample, so exactly one key is broken per attempt.
        Json json = sampleJson();
        if (broken.value)
            json[broken.key] = *broken.value;
        else
            json.erase(broken.key);
        EXPECT_THROW(MacDataCachePayload::fromJson(json), JsonDecodingError)
            << broken.key << " = " << (broken.value ? broken.value->dump() : "(removed)");
    }
}

// Large task lists decode on several threads; they read back the same, and a bad row still
// fails the whole payload with its place named.
TEST(MacDataCachePayloadTest, LargeTaskListsReadBackInOrderOrFailNamingTheRow)
{
    MacDataCachePayload payload = samplePayload();
    const TaskItem model = payload.activeTasks.front();
    payload.activeTasks.clear();
    // Each of the 3000 rows gets a new id and a numbered title, so any reordering during decoding
    // would make the equality check fail.
    for (int i = 0; i < 3000; ++i) {
        TaskItem task = model;
        task.id = QUuid::createUuid();
        task.title = QStringLiteral("Task %1").arg(i);
        payload.activeTasks.push_back(task);
    }
    // The first 1200 rows are also copied into an optional list, so that list is exercised at size
    // too.
    payload.personalFocusTasks = payload.activeTasks.mid(0, 1200);
    Json json = payload.toJson();
    EXPECT_EQ(MacDataCachePayload::fromJson(json), payload);

    // Turning one title into a number makes row 2100 invalid; the error's key path must name the
    // list, the index and the field.
    json["activeTasks"][2100]["title"] = 7;
    try {
        MacDataCachePayload::fromJson(json);
        // Reached only if decoding accepted the bad row.
        ADD_FAILURE() << "a bad row was accepted";
    } catch (const JsonDecodingError &error) {
        EXPECT_EQ(error.keyPath(), "activeTasks[2100].title");
    }
}

} // namespace
