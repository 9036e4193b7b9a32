/*
 * Tests the calendar item row and the notification occurrence resolution. The row tests decode a
 * full sample and check the written key order, round trips and which keys are optional. They also
 * check that date texts pass through unchanged and which defects fail with which error kind and
 * key. The resolution tests use a Berlin calendar with a manual clock and a weekly series of
 * one-hour occurrences. resolve picks the occurrence matching a requested instant: within a second
 * for timed events, or on the same local day for all-day events. Otherwise it falls back to the
 * event's own interval, marked unmatched.
 */
#include "RowTestSupport.h"

#include "models/CalendarItem.h"
#include "models/CalendarNotificationOccurrenceResolution.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/TimestampText.h"

using namespace rowtest;

namespace {

Json calendarRow()
{
    // Full sample row; start_date carries milliseconds and end_date does not.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "organization_name": "Acme",
        "title": "Planning",
        "description": "Bring the numbers",
        "start_date": "2026-01-05T09:00:00.000+01:00",
        "end_date": "2026-01-05T10:00:00+01:00",
        "all_day": false,
        "color": "#3366ff",
        "recurrence": "FREQ=WEEKLY",
        "recurrence_end": "2026-03-30",
        "event_timezone": "Europe/Berlin",
        "assignee_ids": ["0f8fad5b-d9cb-469f-a165-70867728950e"],
        "created_by": "7c9e6679-7425-40de-944b-e07fc1f90ae7",
        "created_at": "2026-01-02T03:04:05.123456+00:00",
        "updated_at": "2026-01-02T03:04:05+00:00"
    })");
}

// The seven keys that may be absent, shared by the optional-key check and the stripped row below.
const std::vector<std::string> optionalKeys{"project_id", "organization_name", "description",   "end_date",
                                            "color",      "recurrence",        "recurrence_end"};

TEST(CalendarItemRow, WritesItsKeysInOrderAndRoundTrips)
{
    const CalendarItem item = CalendarItem::fromJson(calendarRow());
    // updated_at from the sample is not written back, and organization_name is written even though
    // it is optional.
    EXPECT_EQ(keysOf(item.toJson()),
              (std::vector<std::string>{"id", "title", "description", "color", "recurrence", "project_id",
                                        "organization_name", "start_date", "end_date", "all_day", "recurrence_end",
                                        "event_timezone", "assignee_ids", "created_by", "created_at"}));
    expectRoundTrips(item);
    expectOptionalKeysMayBeAbsent<CalendarItem>(calendarRow(), optionalKeys);

    Json bare = calendarRow();
    for (const std::string &key : optionalKeys)
        bare.erase(key);
    // Fifteen written keys minus the seven optional ones leaves eight, so absent optionals are
    // omitted rather than written as null.
    EXPECT_EQ(CalendarItem::fromJson(bare).toJson().size(), 8u);
}

TEST(CalendarItemRow, DateTextsAreKeptVerbatim)
{
    // Only the calendar logic reads these texts; the row neither checks nor rewrites them.
    for (const char *text : {"next tuesday", "2026-01-05", "2026-01-05T09:00:00.000+01:00", ""}) {
        // Free words, a bare date and an empty text all decode and come back unchanged under
        // start_date.
        const CalendarItem item = CalendarItem::fromJson(changed(calendarRow(), "start_date", text));
        EXPECT_EQ(item.startDate, QString::fromUtf8(text));
        EXPECT_EQ(item.toJson()["start_date"], text);
    }
    // An empty assignee list is valid and is written as an empty array, not left out.
    const CalendarItem noAssignees = CalendarItem::fromJson(changed(calendarRow(), "assignee_ids", Json::array()));
    EXPECT_TRUE(noAssignees.assigneeIds.isEmpty());
    EXPECT_EQ(noAssignees.toJson()["assignee_ids"], Json::array());
}

TEST(CalendarItemRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // A fourth element names the reported path when it is not the key itself, so a bad assignee is
    // reported at its index. Numbers are wrong types for all_day and color. created_at is parsed
    // as a timestamp, unlike start_date.
    expectDefectsFail<CalendarItem>(calendarRow(),
                                    {{"event_timezone", removed(), missingKey},
                                     {"assignee_ids", removed(), missingKey},
                                     {"assignee_ids", nullptr, nullValue},
                                     {"assignee_ids", Json::array({"me"}), badUuid, "assignee_ids[0]"},
                                     {"all_day", removed(), missingKey},
                                     {"all_day", 0, wrongType},
                                     {"created_by", removed(), missingKey},
                                     {"start_date", nullptr, nullValue},
                                     {"title", removed(), missingKey},
                                     {"project_id", "project", badUuid},
                                     {"color", 3368703, wrongType},
                                     {"created_at", "2026-01-02", badTimestamp}});
}

TEST(CalendarItemRow, EqualityAndHashSeeEveryField)
{
    expectEveryKeyMatters<CalendarItem>(
        calendarRow(),
        {{"id", "11111111-2222-4333-8444-555555555556"},
         {"project_id", nullptr},
         {"organization_name", "Other"},
         {"title", "Review"},
         {"description", nullptr},
         // The same instant in another notation is another text.
         {"start_date", "2026-01-05T09:00:00+01:00"},
         {"end_date", nullptr},
         {"all_day", true},
         {"color", "3366ff"},
         {"recurrence", "FREQ=DAILY"},
         {"recurrence_end", nullptr},
         {"event_timezone", "UTC"},
         {"assignee_ids",
          Json::array({"0f8fad5b-d9cb-469f-a165-70867728950e", "7c9e6679-7425-40de-944b-e07fc1f90ae7"})},
         {"created_by", "0f8fad5b-d9cb-469f-a165-70867728950e"},
         {"created_at", "2026-01-02T03:04:05.123457+00:00"}});

    Json twoAssignees =
        changed(calendarRow(), "assignee_ids",
                Json::array({"0f8fad5b-d9cb-469f-a165-70867728950e", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}));
    Json swapped =
        changed(calendarRow(), "assignee_ids",
                Json::array({"7c9e6679-7425-40de-944b-e07fc1f90ae7", "0f8fad5b-d9cb-469f-a165-70867728950e"}));
    // Assignee order matters: the same two ids swapped give a different value.
    EXPECT_NE(CalendarItem::fromJson(twoAssignees), CalendarItem::fromJson(swapped));
}

CalendarNotificationInterval interval(const char *start, std::optional<const char *> end)
{
    // Parses both ends with at; a missing end gives an interval with no end.
    return {at(start), end ? std::optional<Timestamp>(at(*end)) : std::nullopt};
}

TEST(CalendarNotificationValues, IntervalsAndResolutionsCompareEveryField)
{
    const CalendarNotificationInterval withEnd = interval("2026-01-05T09:00:00Z", "2026-01-05T10:00:00Z");
    const CalendarNotificationInterval withoutEnd = interval("2026-01-05T09:00:00Z", std::nullopt);
    EXPECT_EQ(withEnd, interval("2026-01-05T09:00:00Z", "2026-01-05T10:00:00Z"));
    EXPECT_NE(withEnd, withoutEnd);
    EXPECT_NE(withEnd, interval("2026-01-05T09:00:00Z", "2026-01-05T11:00:00Z"));
    // The matched flag alone separates two resolutions with the same interval.
    EXPECT_NE((CalendarNotificationOccurrenceResolution{withEnd, true}),
              (CalendarNotificationOccurrenceResolution{withEnd, false}));
}

class OccurrenceResolution : public testing::Test {
protected:
    // Berlin, so that a UTC instant late in the evening falls on the next local day.
    CalendarContext calendar{QTimeZone("Europe/Berlin"), QLocale::c(), Qt::Monday,
                             std::make_shared<ManualClock>(at("2026-01-01T00:00:00Z"))};
    // The event's own interval, equal to the first weekly occurrence.
    CalendarNotificationInterval own = interval("2026-01-05T09:00:00Z", "2026-01-05T10:00:00Z");
    QList<CalendarNotificationInterval> weekly{interval("2026-01-05T09:00:00Z", "2026-01-05T10:00:00Z"),
                                               interval("2026-01-12T09:00:00Z", "2026-01-12T10:00:00Z"),
                                               interval("2026-01-19T09:00:00Z", "2026-01-19T10:00:00Z")};
};

TEST_F(OccurrenceResolution, TimedEventsMatchWithinOneSecond)
{
    struct Case {
        std::optional<const char *> requested;
        std::optional<size_t> occurrence; // none: the event's own interval
    };
    // No request gives the own interval, unmatched. The tolerance is strictly under one second
    // either way: 09:00 plus or minus just under a second still picks index 1, while a full second
    // after matches nothing. The same time a day later also matches nothing.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},           {"2026-01-12T09:00:00Z", 1},
        {"2026-01-12T09:00:00.999999Z", 1},     {"2026-01-12T08:59:59.000001Z", 1},
        {"2026-01-12T09:00:01Z", std::nullopt}, // exactly one second away is no match
        {"2026-01-13T09:00:00Z", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested.value_or("none"));
        // An absent request stays nullopt, so resolve is also run with no requested instant.
        const auto requested = c.requested ? std::optional<Timestamp>(at(*c.requested)) : std::nullopt;
        const auto resolution =
            CalendarNotificationOccurrenceResolution::resolve(own, weekly, requested, false, calendar);
        if (c.occurrence)
            EXPECT_EQ(resolution, (CalendarNotificationOccurrenceResolution{weekly.at(*c.occurrence), true}));
        else
            EXPECT_EQ(resolution, (CalendarNotificationOccurrenceResolution{own, false}));
    }
}

TEST_F(OccurrenceResolution, AllDayEventsMatchOnTheLocalDayAndTheFirstMatchWins)
{
    // Both occurrences fall on the same Berlin day: the first at local midnight, the second at
    // local noon.
    const QList<CalendarNotificationInterval> days{interval("2026-01-11T23:00:00Z", std::nullopt), // 12 Jan, Berlin
                                                   interval("2026-01-12T11:00:00Z", std::nullopt)};
    // 22:30 UTC is 23:30 in Berlin, still the local day of both occurrences, so the first in list
    // order wins.
    const auto sameDay =
        CalendarNotificationOccurrenceResolution::resolve(own, days, at("2026-01-12T22:30:00Z"), true, calendar);
    EXPECT_EQ(sameDay, (CalendarNotificationOccurrenceResolution{days.at(0), true}));

    // 23:30 UTC on the 12th is already the 13th in Berlin.
    const auto nextDay =
        CalendarNotificationOccurrenceResolution::resolve(own, days, at("2026-01-12T23:30:00Z"), true, calendar);
    // No occurrence falls on that local day, so resolve returns the own interval, unmatched.
    EXPECT_EQ(nextDay, (CalendarNotificationOccurrenceResolution{own, false}));
}

TEST(CalendarItemRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // The same any-value check as the other row types, run on the calendar sample.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<CalendarItem>(calendarRow());
}

} // namespace
