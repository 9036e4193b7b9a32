/*
 * Checks cycle tracker rows and tracker step rows: the key order toJson writes, round trips,
 * optional keys, error kinds, and that every field affects equality and hashing. The tracker tests
 * also cover how a missing assignee list decodes, that the period start is kept as raw text, that
 * both signs of a zero pace compare equal, and how withProgress replaces the period start and
 * count. The step tests pin how a due_date day key turns into the instant that day starts in the
 * process's local zone. They use SystemTimeZone to switch that zone for one block and restore it
 * when the block ends.
 */
#include "RowTestSupport.h"

#include "models/CycleTracker.h"
#include "models/TrackerStep.h"
#include "platform/foundation/TimestampText.h"

#include <QtCore/QByteArray>

#include <ctime>

using namespace rowtest;

namespace {

Json trackerRow()
{
    // updated_at has microseconds so that the one-microsecond replacement in the equality test is
    // still a different value.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "name": "Blog posts",
        "unit_label": "posts",
        "target": 8,
        "cycle": "monthly",
        "monthly_due_day": 31,
        "monthly_checkpoint_weekday": 6,
        "weekly_due_weekday": 2,
        "current_period_start": "2026-01-01",
        "current_count": 3,
        "assignee_ids": ["0f8fad5b-d9cb-469f-a165-70867728950e"],
        "pace_enabled": true,
        "pace_per_week": 2.5,
        "position": 1,
        "created_at": "2025-12-01T09:00:00+00:00",
        "updated_at": "2026-01-02T03:04:05.123456+00:00"
    })");
}

Json stepRow()
{
    return Json::parse(R"({
        "id": "22222222-2222-4333-8444-555555555555",
        "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "title": "Beta",
        "description": "First outside users",
        "position": 2,
        "is_completed": true,
        "completed_at": "2026-01-02T03:04:05.123456+00:00",
        "due_date": "2025-03-10",
        "created_at": "2025-12-01T09:00:00+00:00"
    })");
}

// Runs the block with the process in another time zone, then restores it.
class SystemTimeZone {
public:
    // The old value and whether TZ was set at all are both recorded, so the destructor can tell an
    // unset TZ from one set to an empty string.
    explicit SystemTimeZone(const char *zone) : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C runtime reread TZ; without it local-time conversions would keep using
        // the previous zone.
        tzset();
    }
    ~SystemTimeZone()
    {
        // Put back the earlier value if there was one, otherwise remove the variable so the
        // process returns to its default zone.
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        // Reread TZ again so that later tests see the restored zone.
        tzset();
    }

private:
    // TZ as it was before construction; meaningful only when hadPrevious_ is true.
    QByteArray previous_;
    // Whether TZ existed at all before construction.
    bool hadPrevious_;
};

TEST(CycleTrackerRow, WritesItsKeysInOrderAndRoundTrips)
{
    const CycleTracker tracker = CycleTracker::fromJson(trackerRow());
    // The cycle text decodes to an enum and is written back as the same lower-case string.
    EXPECT_EQ(tracker.cycle, CycleTracker::Cycle::monthly);
    EXPECT_EQ(tracker.pacePerWeek, 2.5);
    // The writer's order begins id, name, target, cycle, position, which differs from the row's
    // order.
    EXPECT_EQ(keysOf(tracker.toJson()),
              (std::vector<std::string>{"id", "name", "target", "cycle", "position", "project_id", "unit_label",
                                        "monthly_due_day", "monthly_checkpoint_weekday", "weekly_due_weekday",
                                        "current_period_start", "current_count", "assignee_ids", "pace_enabled",
                                        "pace_per_week", "created_at", "updated_at"}));
    EXPECT_EQ(tracker.toJson()["cycle"], "monthly");
    expectRoundTrips(tracker);
    // Only the three schedule-day fields and pace_per_week are listed as keys the row may lack.
    expectOptionalKeysMayBeAbsent<CycleTracker>(
        trackerRow(), {"monthly_due_day", "monthly_checkpoint_weekday", "weekly_due_weekday", "pace_per_week"});
}

TEST(CycleTrackerRow, MissingAssigneesMeanUnassigned)
{
    // Missing, null and empty assignee lists all mean no assignees and are written as []; unlike a
    // check-in's follow-ups, absent and empty are not told apart.
    for (const Json &absence : {removed(), Json(nullptr), Json::array()}) {
        const CycleTracker tracker = CycleTracker::fromJson(changed(trackerRow(), "assignee_ids", absence));
        EXPECT_TRUE(tracker.assigneeIds.isEmpty());
        EXPECT_EQ(tracker.toJson()["assignee_ids"], Json::array());
    }
}

TEST(CycleTrackerRow, KeepsThePeriodStartVerbatim)
{
    // The period start is not parsed as a date, so any text is stored and written back unchanged.
    const CycleTracker tracker = CycleTracker::fromJson(changed(trackerRow(), "current_period_start", "sometime"));
    EXPECT_EQ(tracker.currentPeriodStart, QStringLiteral("sometime"));
    EXPECT_EQ(tracker.toJson()["current_period_start"], "sometime");
}

TEST(CycleTrackerRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // Cycle names are case sensitive, so "Monthly" fails, and "daily" is no case at all. A single
    // id string where the list belongs is wrongType, while a bad element names its index. target
    // must be an integer, so 8.5 fails.
    expectDefectsFail<CycleTracker>(trackerRow(),
                                    {{"cycle", "Monthly", badEnumValue},
                                     {"cycle", "daily", badEnumValue},
                                     {"cycle", removed(), missingKey},
                                     {"assignee_ids", "0f8fad5b-d9cb-469f-a165-70867728950e", wrongType},
                                     {"assignee_ids", Json::array({"me"}), badUuid, "assignee_ids[0]"},
                                     {"target", 8.5, wrongType},
                                     {"target", nullptr, nullValue},
                                     {"current_count", removed(), missingKey},
                                     {"pace_enabled", removed(), missingKey},
                                     {"pace_per_week", "2.5", wrongType},
                                     {"monthly_due_day", "31", wrongType},
                                     {"updated_at", removed(), missingKey},
                                     {"unit_label", nullptr, nullValue}});
}

TEST(CycleTrackerRow, EqualityAndHashSeeEveryField)
{
    // The cycle enum has exactly these two cases, in this order.
    EXPECT_EQ((allCases<CycleTracker::Cycle>()),
              (std::array{CycleTracker::Cycle::weekly, CycleTracker::Cycle::monthly}));
    // The timestamp replacements move by one second and one microsecond, so equality has to keep
    // full timestamp precision.
    expectEveryKeyMatters<CycleTracker>(trackerRow(),
                                        {{"id", "11111111-2222-4333-8444-555555555556"},
                                         {"project_id", "aaaaaaaa-bbbb-4ccc-8ddd-ffffffffffff"},
                                         {"name", "Videos"},
                                         {"unit_label", "videos"},
                                         {"target", 9},
                                         {"cycle", "weekly"},
                                         {"monthly_due_day", nullptr},
                                         {"monthly_checkpoint_weekday", 5},
                                         {"weekly_due_weekday", nullptr},
                                         {"current_period_start", "2026-02-01"},
                                         {"current_count", 4},
                                         {"assignee_ids", Json::array()},
                                         {"pace_enabled", false},
                                         {"pace_per_week", 2.75},
                                         {"position", 2},
                                         {"created_at", "2025-12-01T09:00:01+00:00"},
                                         {"updated_at", "2026-01-02T03:04:05.123457+00:00"}});

    // Zero and negative zero paces must compare and hash equal, so the hash has to treat both
    // signs of zero alike rather than hashing the raw bits.
    const CycleTracker zero = CycleTracker::fromJson(changed(trackerRow(), "pace_per_week", 0.0));
    const CycleTracker negativeZero = CycleTracker::fromJson(changed(trackerRow(), "pace_per_week", -0.0));
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));
}

TEST(CycleTrackerRow, WithProgressReplacesOnlyWhatItIsGiven)
{
    const CycleTracker tracker = CycleTracker::fromJson(trackerRow());
    // Passing nullopt for both leaves the tracker as it was, and so does passing the values it
    // already holds.
    EXPECT_EQ(tracker.withProgress(std::nullopt, std::nullopt), tracker);
    EXPECT_EQ(tracker.withProgress(QStringLiteral("2026-01-01"), 3), tracker);

    // A new period with count 0 changes exactly those two fields; updatedAt stays as it was, so
    // withProgress does not stamp a new update time.
    const CycleTracker moved = tracker.withProgress(QStringLiteral("2026-02-01"), 0);
    CycleTracker expected = tracker;
    expected.currentPeriodStart = QStringLiteral("2026-02-01");
    expected.currentCount = 0;
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved.updatedAt, tracker.updatedAt);

    // Each argument applies on its own: a count alone keeps the period start, and a period start
    // alone keeps the count at 3.
    EXPECT_EQ(tracker.withProgress(std::nullopt, 5).currentPeriodStart, tracker.currentPeriodStart);
    EXPECT_EQ(tracker.withProgress(QStringLiteral("2026-02-01"), std::nullopt).currentCount, 3);
}

TEST(TrackerStepRow, WritesItsKeysInOrderAndRoundTrips)
{
    const TrackerStep step = TrackerStep::fromJson(stepRow());
    // due_date is written last, after created_at, although the row puts it before.
    EXPECT_EQ(keysOf(step.toJson()),
              (std::vector<std::string>{"id", "project_id", "title", "description", "position", "is_completed",
                                        "completed_at", "created_at", "due_date"}));
    expectRoundTrips(step);
    // Only description, completed_at and due_date are listed as keys the row may lack.
    expectOptionalKeysMayBeAbsent<TrackerStep>(stepRow(), {"description", "completed_at", "due_date"});
}

TEST(TrackerStepRow, DueDayIsTheStartOfThatDayInTheSystemZone)
{
    {
        // In UTC the due day starts at midnight UTC.
        const SystemTimeZone zone("UTC");
        const TrackerStep step = TrackerStep::fromJson(stepRow());
        EXPECT_EQ(step.dueDate, at("2025-03-10T00:00:00Z"));
        EXPECT_EQ(step.toJson()["due_date"], "2025-03-10");
    }
    {
        // Daylight time was already in effect here on the fixture's day, so local midnight falls
        // four hours after midnight UTC.
        const SystemTimeZone zone("America/New_York");
        const TrackerStep step = TrackerStep::fromJson(stepRow());
        EXPECT_EQ(step.dueDate, at("2025-03-10T04:00:00Z"));
        EXPECT_EQ(step.toJson()["due_date"], "2025-03-10");
        // The same day key in every coder: the cache and realtime forms don't change it.
        EXPECT_EQ(step.toJson(TimestampFormat::cacheSeconds)["due_date"], "2025-03-10");
    }
    {
        // Clocks went from 00:00 straight to 01:00 here that day: the day begins at 01:00.
        const SystemTimeZone zone("America/Sao_Paulo");
        // The day starts at 01:00 local, two hours behind UTC, which is 03:00 UTC; the skipped
        // midnight is never used.
        const TrackerStep step = TrackerStep::fromJson(changed(stepRow(), "due_date", "2018-11-04"));
        EXPECT_EQ(step.dueDate, at("2018-11-04T03:00:00Z"));
        // Encoding still gives back the plain day key, not the shifted instant.
        EXPECT_EQ(step.toJson()["due_date"], "2018-11-04");
    }
}

TEST(TrackerStepRow, AnUnreadableDueDayIsNoDueDateButAWrongTypeFails)
{
    // Each text is a string but not a strict zero-padded year-month-day: bad padding, an
    // impossible day, a full timestamp, another order, a leading space, or empty.
    for (const char *text :
         {"soon", "2025-3-10", "2025-02-30", "2025-03-10T00:00:00Z", "10/03/2025", " 2025-03-10", ""}) {
        // Any failure is labelled with the text being tried.
        SCOPED_TRACE(text);
        const TrackerStep step = TrackerStep::fromJson(changed(stepRow(), "due_date", text));
        EXPECT_FALSE(step.dueDate);
        EXPECT_FALSE(step.toJson().contains("due_date"));
    }
    using enum JsonDecodingErrorKind;
    // A due_date that is not a string at all, such as a number or an object, fails instead of
    // becoming no due date.
    expectDefectsFail<TrackerStep>(stepRow(),
                                   {{"due_date", 20250310, wrongType},
                                    {"due_date", Json::object(), wrongType},
                                    {"title", removed(), missingKey},
                                    {"position", 1.5, wrongType},
                                    {"is_completed", nullptr, nullValue},
                                    {"completed_at", "done", badTimestamp},
                                    {"created_at", removed(), missingKey},
                                    {"project_id", "p", badUuid}});
}

TEST(TrackerStepRow, EqualityAndHashSeeEveryField)
{
    // Moving the due day by one changes the decoded start-of-day instant, so that field counts for
    // equality.
    expectEveryKeyMatters<TrackerStep>(stepRow(),
                                       {{"id", "22222222-2222-4333-8444-555555555556"},
                                        {"project_id", "aaaaaaaa-bbbb-4ccc-8ddd-ffffffffffff"},
                                        {"title", "Launch"},
                                        {"description", nullptr},
                                        {"position", 3},
                                        {"is_completed", false},
                                        {"completed_at", nullptr},
                                        {"due_date", "2025-03-11"},
                                        {"created_at", "2025-12-01T09:00:01+00:00"}});
}

TEST(CycleTrackerRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // The same shared any-value check, run on the tracker fixture.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<CycleTracker>(trackerRow());
}

TEST(TrackerStepRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<TrackerStep>(stepRow());
}

} // namespace
