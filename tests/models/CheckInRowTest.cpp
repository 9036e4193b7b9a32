/*
 * Builds one check-in row with two nested follow-ups and checks how CheckIn decodes it, writes it
 * back and fails on bad input. Each test starts from checkInRow and, through the rowtest helpers
 * changed and removed, swaps or drops a single key, so one fixture drives every case. The updates
 * list is optional, and the tests insist that an absent or null list and a present empty list
 * decode to values that compare and hash differently. Follow-ups are checked both inside the
 * check-in and on their own.
 */
#include "RowTestSupport.h"

#include "models/CheckIn.h"

using namespace rowtest;

namespace {

// A check-in as "*, check_in_updates ( id, message, created_at )" returns it.
Json checkInRow()
{
    // created_at carries a half second so that the whole-second replacement in the equality test
    // is still a different value.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "organization_name": "Acme",
        "message": "Working on the release",
        "created_at": "2026-01-02T08:00:00.5+00:00",
        "local_calendar_date": "2026-01-02",
        "check_in_updates": [
            {"id": "22222222-2222-4333-8444-555555555555", "message": "Notes done", "created_at": "2026-01-02T10:00:00+00:00"},
            {"id": "33333333-2222-4333-8444-555555555555", "message": "Shipped", "created_at": "2026-01-02T15:00:00+00:00"}
        ]
    })");
}

TEST(CheckInRow, DecodesItsFollowUpsInOrderAndRoundTrips)
{
    const CheckIn checkIn = CheckIn::fromJson(checkInRow());
    // ASSERT rather than EXPECT: the lines after it dereference updates, which would be invalid if
    // the decode left it empty.
    ASSERT_TRUE(checkIn.updates);
    ASSERT_EQ(checkIn.updates->size(), 2);
    EXPECT_EQ(checkIn.updates->at(1).message, QStringLiteral("Shipped"));
    // message comes right after id here, unlike in the row, so this checks the writer's own key
    // order rather than an echo of the input.
    EXPECT_EQ(keysOf(checkIn.toJson()),
              (std::vector<std::string>{"id", "message", "user_id", "organization_name", "created_at",
                                        "local_calendar_date", "check_in_updates"}));
    // Each follow-up is written with its own three keys in a fixed order.
    EXPECT_EQ(keysOf(checkIn.toJson()["check_in_updates"][0]),
              (std::vector<std::string>{"id", "message", "created_at"}));
    expectRoundTrips(checkIn);
    // The first follow-up is round-tripped by itself as well as inside the check-in.
    expectRoundTrips(checkIn.updates->at(0));
}

TEST(CheckInRow, AbsentAndEmptyFollowUpsAreDifferentValues)
{
    // Three variants of one row: the key deleted, the key set to null, and the key set to an empty
    // array.
    const CheckIn without = CheckIn::fromJson(changed(checkInRow(), "check_in_updates", removed()));
    const CheckIn withNull = CheckIn::fromJson(changed(checkInRow(), "check_in_updates", nullptr));
    const CheckIn empty = CheckIn::fromJson(changed(checkInRow(), "check_in_updates", Json::array()));
    EXPECT_FALSE(without.updates);
    // Null and absent collapse to the same value, while an empty array stays a present, empty
    // list.
    EXPECT_EQ(without, withNull);
    EXPECT_EQ(empty.updates, QList<CheckInUpdate>());
    EXPECT_NE(without, empty);
    // The hashes must differ too, so hashing has to mix in whether the list is present and not
    // only its elements.
    EXPECT_NE(qHash(without), qHash(empty));

    // The full row has seven keys, and six remain, so an absent list is left out of the output
    // instead of being written as null.
    EXPECT_EQ(without.toJson().size(), 6u);
    EXPECT_EQ(CheckIn::fromJson(without.toJson()), without);
    // A present, empty list is written out as [] rather than omitted.
    EXPECT_EQ(empty.toJson()["check_in_updates"], Json::array());
}

TEST(CheckInRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // Only the second follow-up loses created_at, so the reported path has to carry index 1.
    Json followUpWithoutTime = checkInRow()["check_in_updates"];
    followUpWithoutTime[1].erase("created_at");
    // Each entry is a key, its replacement, the expected error kind and, where given, the full
    // path; a nested fault names the element and key, not just check_in_updates.
    expectDefectsFail<CheckIn>(checkInRow(),
                               {{"local_calendar_date", removed(), missingKey},
                                {"organization_name", removed(), missingKey},
                                {"message", nullptr, nullValue},
                                {"user_id", "dana", badUuid},
                                {"created_at", "2026-01-02", badTimestamp},
                                {"check_in_updates", followUpWithoutTime, missingKey, "check_in_updates[1].created_at"},
                                {"check_in_updates", Json::object(), wrongType}});
}

TEST(CheckInRow, EqualityAndHashSeeEveryFieldAndTheFollowUpOrder)
{
    // Swapping the two follow-ups must count as a change, so the list is compared in order and not
    // as a set.
    Json swapped = checkInRow()["check_in_updates"];
    std::swap(swapped[0], swapped[1]);
    Json editedFollowUp = checkInRow()["check_in_updates"];
    editedFollowUp[0]["message"] = "Notes half done";
    // The created_at replacement drops only the half second, so equality has to keep sub-second
    // precision.
    expectEveryKeyMatters<CheckIn>(checkInRow(),
                                   {{"id", "11111111-2222-4333-8444-555555555556"},
                                    {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                    {"organization_name", "Other"},
                                    {"message", "Other"},
                                    {"created_at", "2026-01-02T08:00:00+00:00"},
                                    {"local_calendar_date", "2026-01-03"},
                                    {"check_in_updates", swapped},
                                    {"check_in_updates", editedFollowUp}});
}

TEST(CheckInRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<CheckIn>(checkInRow());
}

} // namespace
