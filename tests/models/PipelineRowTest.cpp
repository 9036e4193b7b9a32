/*
 * Checks two task pipeline row types: rank rows, which carry a floating-point position, and
 * working rows, which carry a working-until time. Both are decoded with fromJson, written back
 * with toJson in a fixed key order, round-tripped and checked against malformed values. Both
 * expose an id() built from the task id and user id in upper case, so a rank and a working row for
 * the same pair share an id whatever letter case the row used. Working rows are also decoded from
 * the realtime timestamp form.
 */
#include "RowTestSupport.h"

#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"

#include <cmath>

using namespace rowtest;

namespace {

Json rankRow()
{
    // The numeric id key is in the row but not among the written keys, and id() uses the task and
    // user pair instead.
    return Json::parse(R"({
        "task_id": "22222222-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "position": 1.5,
        "set_by": "7c9e6679-7425-40de-944b-e07fc1f90ae7",
        "set_at": "2026-01-02T03:04:05.123456+00:00",
        "id": 9
    })");
}

Json workingRow()
{
    return Json::parse(R"({
        "task_id": "22222222-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "working_until": "2026-01-02T05:00:00+00:00",
        "set_at": "2026-01-02T03:04:05.123456+00:00"
    })");
}

TEST(PipelineRankRow, WritesItsKeysInOrderAndRoundTrips)
{
    const TaskPipelineRank rank = TaskPipelineRank::fromJson(rankRow());
    EXPECT_EQ(rank.position, 1.5);
    EXPECT_EQ(keysOf(rank.toJson()), (std::vector<std::string>{"task_id", "user_id", "position", "set_by", "set_at"}));
    expectRoundTrips(rank);
    expectOptionalKeysMayBeAbsent<TaskPipelineRank>(rankRow(), {"set_by", "set_at"});
    // An integer position is accepted and read as a double.
    EXPECT_EQ(TaskPipelineRank::fromJson(changed(rankRow(), "position", 3)).position, 3.0);
}

TEST(PipelineRankRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // A string that looks like a number is still wrongType, and a truncated uuid is badUuid.
    expectDefectsFail<TaskPipelineRank>(rankRow(),
                                        {{"position", "1.5", wrongType},
                                         {"position", removed(), missingKey},
                                         {"task_id", "22222222-2222-4333-8444", badUuid},
                                         {"user_id", nullptr, nullValue},
                                         {"set_by", 4, wrongType},
                                         {"set_at", "later", badTimestamp}});
}

TEST(PipelineRankRow, EqualityAndHashSeeEveryFieldAndZeroSigns)
{
    // Nulling set_by or set_at counts as a change, so present and absent differ for these optional
    // keys.
    expectEveryKeyMatters<TaskPipelineRank>(rankRow(),
                                            {{"task_id", "22222222-2222-4333-8444-555555555556"},
                                             {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                             {"position", 1.25},
                                             {"set_by", nullptr},
                                             {"set_at", nullptr}});

    // -0.0 keeps its sign through decoding, as the ASSERT shows, yet both zeros must compare and
    // hash equal.
    const TaskPipelineRank zero = TaskPipelineRank::fromJson(changed(rankRow(), "position", 0.0));
    const TaskPipelineRank negativeZero = TaskPipelineRank::fromJson(changed(rankRow(), "position", -0.0));
    ASSERT_TRUE(std::signbit(negativeZero.position));
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));
}

TEST(PipelineRows, IdIsTheUpperCasePairWhateverCaseTheRowUsed)
{
    const TaskPipelineRank rank = TaskPipelineRank::fromJson(rankRow());
    // Both halves upper case, joined by two colons: 36 + 2 + 36 = 74 characters.
    EXPECT_EQ(rank.id(), QStringLiteral("22222222-2222-4333-8444-555555555555::0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(rank.id().size(), 74);

    // Same pair in upper case with a new position: the ids match but the values differ, so id()
    // names the pair while equality still compares position.
    Json upper = rankRow();
    upper["user_id"] = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    upper["position"] = 9.0;
    const TaskPipelineRank moved = TaskPipelineRank::fromJson(upper);
    EXPECT_EQ(moved.id(), rank.id());
    EXPECT_NE(moved, rank);

    // A working row for the same task and user yields the same id as the rank.
    EXPECT_EQ(TaskPipelineWorking::fromJson(workingRow()).id(), rank.id());
}

TEST(PipelineWorkingRow, RoundTripsAndNeedsEveryKey)
{
    const TaskPipelineWorking working = TaskPipelineWorking::fromJson(workingRow());
    EXPECT_EQ(keysOf(working.toJson()), (std::vector<std::string>{"task_id", "user_id", "working_until", "set_at"}));
    expectRoundTrips(working);

    using enum JsonDecodingErrorKind;
    // Unlike rank rows, whose set_by and set_at may be missing, a working row needs every key.
    expectDefectsFail<TaskPipelineWorking>(workingRow(),
                                           {{"set_at", removed(), missingKey},
                                            {"set_at", nullptr, nullValue},
                                            {"working_until", removed(), missingKey},
                                            {"working_until", 1767330000, wrongType},
                                            {"task_id", removed(), missingKey}});
    // Both timestamps shift, set_at by dropping only its microseconds, so each one counts.
    expectEveryKeyMatters<TaskPipelineWorking>(workingRow(),
                                               {{"task_id", "22222222-2222-4333-8444-555555555556"},
                                                {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                                {"working_until", "2026-01-02T06:00:00+00:00"},
                                                {"set_at", "2026-01-02T03:04:05+00:00"}});
}

TEST(PipelineWorkingRow, DecodesTheRealtimeFeedsTimestamps)
{
    // Realtime change records carry timestamps without a zone; they read as UTC.
    Json row = workingRow();
    row["working_until"] = "2026-01-02T05:00:00";
    row["set_at"] = "2026-01-02T03:04:05.123456";
    // It is compared against the default decode of the zoned fixture, so the microseconds in
    // set_at must survive the realtime form too.
    EXPECT_EQ(TaskPipelineWorking::fromJson(row, TimestampFormat::realtime),
              TaskPipelineWorking::fromJson(workingRow()));
}

TEST(PipelineRankRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<TaskPipelineRank>(rankRow());
}

TEST(PipelineWorkingRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<TaskPipelineWorking>(workingRow());
}

} // namespace
