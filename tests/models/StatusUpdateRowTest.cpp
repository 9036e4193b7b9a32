/*
 * Checks StatusUpdate decoding with the shared rowtest helpers: key order on write, round trips,
 * which keys are optional, which defects fail naming the key, and that every field reaches
 * equality and hashing.
 */
#include "RowTestSupport.h"

#include "models/StatusUpdate.h"

using namespace rowtest;

namespace {

// The eight columns the client selects, in the backend's order.
Json updateRow()
{
    // The backend's order differs from the order StatusUpdate writes, which the first test checks.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "task_id": "22222222-2222-4333-8444-555555555555",
        "calendar_item_id": "33333333-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "status": "in_progress",
        "message": "Halfway there",
        "created_at": "2026-01-02T03:04:05.123456+00:00",
        "updated_at": "2026-01-02T04:00:00+00:00"
    })");
}

TEST(StatusUpdateRow, WritesItsKeysInOrderAndRoundTrips)
{
    const StatusUpdate update = StatusUpdate::fromJson(updateRow());
    // Status and message are written straight after id, before the linked ids.
    EXPECT_EQ(keysOf(update.toJson()),
              (std::vector<std::string>{"id", "status", "message", "task_id", "calendar_item_id", "user_id",
                                        "created_at", "updated_at"}));
    expectRoundTrips(update);
    // Only id, user_id and status are required; the five listed keys may be missing or null.
    expectOptionalKeysMayBeAbsent<StatusUpdate>(updateRow(),
                                                {"task_id", "calendar_item_id", "message", "created_at", "updated_at"});

    // Any status word is kept; a row about neither a task nor an event still decodes.
    const StatusUpdate minimal = StatusUpdate::fromJson(Json::parse(
        R"({"id": "11111111-2222-4333-8444-555555555555", "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e", "status": "blocked"})"));
    EXPECT_EQ(minimal.status, QStringLiteral("blocked"));
    // A row with only the required keys writes exactly those three keys back.
    EXPECT_EQ(minimal.toJson().size(), 3u);
}

TEST(StatusUpdateRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // The id without hyphens must fail as badUuid, so only the hyphenated form is accepted.
    expectDefectsFail<StatusUpdate>(updateRow(),
                                    {{"status", removed(), missingKey},
                                     {"status", nullptr, nullValue},
                                     {"user_id", removed(), missingKey},
                                     {"id", "11111111222243338444555555555555", badUuid},
                                     // Optional, yet an unreadable time fails the row.
                                     {"updated_at", "soon", badTimestamp},
                                     {"created_at", true, wrongType},
                                     {"calendar_item_id", "event", badUuid}});
}

TEST(StatusUpdateRow, EqualityAndHashSeeEveryField)
{
    // Setting an optional key to null counts as a change, so present and absent must differ in
    // equality and hash.
    expectEveryKeyMatters<StatusUpdate>(updateRow(),
                                        {{"id", "11111111-2222-4333-8444-555555555556"},
                                         {"task_id", nullptr},
                                         {"calendar_item_id", nullptr},
                                         {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                         {"status", "done"},
                                         {"message", "Done"},
                                         {"created_at", nullptr},
                                         {"updated_at", nullptr}});
}

TEST(StatusUpdateRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<StatusUpdate>(updateRow());
}

} // namespace
