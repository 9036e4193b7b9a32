/*
 * Drives a MacDayClock through day changes on a hand-moved wall clock and timer source, checking
 * when it publishes a new start of today, what it logs and why it rolled. Each test first calls
 * start, which builds the clock, its calendar and a spy on startOfTodayChanged. Time moves only
 * through timers->advance, which moves both the timers and the wall clock, or through wall alone,
 * which models sleep or a clock being set. The clock reads its zone through a lambda returning
 * systemZone, so a test changes the zone by assigning systemZone and then notifying the clock.
 */
#include "support/LogCapture.h"
#include "support/QtTestApp.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/desktop/SystemTimeEvents.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDayClock.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <chrono>

using namespace std::chrono_literals;
using zelvor::async::ManualTimerSource;

namespace {

// Reads the date and time as local time in the named zone; the result is dereferenced unchecked,
// so the conversion must succeed.
Timestamp at(const char *zone, QDate day, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(day, time, QTimeZone(zone)));
}

// Expects ISO text with an explicit offset or Z, so the instant does not depend on the machine's
// zone.
Timestamp utc(const char *isoText)
{
    return *Timestamp::fromQDateTime(QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODate));
}

// A day clock on a wall clock and timers that move only when the test moves them, in a time
// zone the test sets and may change.
class MacDayClockTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }

    // Replaces every earlier clock, timer source and spy, so a loop may call it once per case and
    // start from zero signals. The wall clock must exist before the timers, which hold its raw
    // pointer.
    void start(const char *zone, Timestamp now)
    {
        systemZone = QTimeZone(zone);
        wall = std::make_shared<ManualClock>(now);
        timers = std::make_shared<ManualTimerSource>(wall.get());
        const CalendarContext calendar(systemZone, QLocale::c(), Qt::Monday, wall);
        clock = std::make_unique<MacDayClock>(calendar, timers, [this] { return systemZone; });
        changes = std::make_unique<QSignalSpy>(clock.get(), &MacDayClock::startOfTodayChanged);
    }
    QString dateText(Timestamp time) const
    {
        return QLocale::c().toString(clock->calendar().day(time), QLocale::ShortFormat);
    }
    // Counts every roll whatever its reason, so a second roll is seen even when the log texts are
    // the same.
    int rollLines() const { return static_cast<int>(logs.lines().filter(QStringLiteral("day clock rolled")).size()); }

    LogCapture logs{QStringLiteral(".UI")};
    QTimeZone systemZone;
    std::shared_ptr<ManualClock> wall;
    std::shared_ptr<ManualTimerSource> timers;
    std::unique_ptr<MacDayClock> clock;
    std::unique_ptr<QSignalSpy> changes;
};

TEST_F(MacDayClockTest, StartsOnTodayAndLogsTheNextBoundary)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {18, 0}));
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 10}, {0, 0}));
    EXPECT_EQ(clock->startOfTodayDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone("Europe/Berlin")));
    // 18:00 to the next midnight is 6 h, which is 21600 s. The logged delay is to the boundary
    // itself, not to the later roll.
    EXPECT_TRUE(logs.contains(
        QStringLiteral("macOS day clock started on %1, next boundary in 21600s").arg(dateText(clock->startOfToday()))))
        << logs.lines().join('\n').toStdString();
}

TEST_F(MacDayClockTest, RollsTwoSecondsAfterMidnightOncePerDay)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {23, 59, 59}));
    // From 23:59:59, 2999 ms reaches 00:00:01.999 and the extra 1 ms reaches 00:00:02, so the roll
    // comes two seconds after the boundary.
    timers->advance(2999ms);
    EXPECT_EQ(changes->count(), 0);
    timers->advance(1ms);
    ASSERT_EQ(changes->count(), 1);
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 11}, {0, 0}));
    EXPECT_TRUE(logs.contains(
        QStringLiteral("macOS day clock rolled %1 → %2 (scheduled boundary)")
            .arg(dateText(at("Europe/Berlin", {2026, 3, 10}, {12, 0})), dateText(clock->startOfToday()))));

    // The next roll is due at 00:00:02 on the 12th, so a full 24 h covers exactly one more roll.
    timers->advance(24h);
    EXPECT_EQ(changes->count(), 2);
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 12}, {0, 0}));
}

// On days with a daylight-saving change the boundary is the real start of the next day, also
// where midnight itself does not exist.
TEST_F(MacDayClockTest, BoundaryIsTheActualStartOfTheNextDayAcrossDaylightSaving)
{
    struct Case {
        const char *zone;
        Timestamp created;
        Timestamp expectedStart;
        Timestamp expectedBoundary;
    };
    const std::vector<Case> cases = {
        // Spring forward at 02:00: a 23-hour day.
        {"Europe/Berlin", at("Europe/Berlin", {2026, 3, 29}, {12, 0}), utc("2026-03-28T23:00:00Z"),
         utc("2026-03-29T22:00:00Z")},
        // Fall back at 03:00: a 25-hour day.
        {"Europe/Berlin", at("Europe/Berlin", {2026, 10, 25}, {12, 0}), utc("2026-10-24T22:00:00Z"),
         utc("2026-10-25T23:00:00Z")},
        // Clocks jumped from midnight to 01:00: the next day starts at 01:00.
        {"America/Sao_Paulo", utc("2018-11-04T02:30:00Z"), utc("2018-11-03T03:00:00Z"), utc("2018-11-04T03:00:00Z")},
    };
    for (const Case &dst : cases) {
        start(dst.zone, dst.created);
        EXPECT_EQ(clock->startOfToday(), dst.expectedStart) << dst.zone;
        EXPECT_EQ(clock->nextDayBoundary(), dst.expectedBoundary) << dst.zone;
        // Example for São Paulo: the clock is created at 23:30 local, which is 02:30Z. The
        // boundary at 03:00Z is 30 min away, so the roll comes 30 min 2 s later. All cases are
        // whole seconds, so the millisecond cast loses nothing.
        const auto untilRoll = std::chrono::microseconds(dst.created.microsTo(dst.expectedBoundary)) + 2s;
        timers->advance(std::chrono::duration_cast<std::chrono::milliseconds>(untilRoll) - 1ms);
        EXPECT_EQ(changes->count(), 0) << dst.zone;
        timers->advance(1ms);
        EXPECT_EQ(changes->count(), 1) << dst.zone;
        EXPECT_EQ(clock->startOfToday(), dst.expectedBoundary) << dst.zone;
    }
}

TEST_F(MacDayClockTest, TimeZoneChangePublishesTodayInTheNewZoneAndRearms)
{
    start("Europe/Berlin", utc("2026-03-10T10:00:00Z"));
    EXPECT_EQ(clock->startOfToday(), utc("2026-03-09T23:00:00Z"));

    systemZone = QTimeZone("America/New_York");
    clock->systemTimeZoneDidChange();
    ASSERT_EQ(changes->count(), 1);
    // New York is already on daylight time by this date (UTC−4), so its midnight is 04:00Z.
    EXPECT_EQ(clock->startOfToday(), utc("2026-03-10T04:00:00Z")); // same date, another instant
    EXPECT_TRUE(logs.contains(QStringLiteral("(timezone changed)")));
    EXPECT_EQ(clock->nextDayBoundary(), utc("2026-03-11T04:00:00Z"));

    // This reaches 23:00:05Z, past Berlin's midnight with its two-second margin. No signal shows
    // that the Berlin timer was disarmed.
    timers->advance(13h + 5s); // past midnight in Berlin: nothing
    EXPECT_EQ(changes->count(), 1);
    timers->advance(4h + 59min + 56s);
    EXPECT_EQ(changes->count(), 1);
    // The 13 h 5 s, 4 h 59 min 56 s and 1 s steps add up to 18 h 2 s after 10:00Z.
    timers->advance(1s); // 2026-03-11T04:00:02Z
    EXPECT_EQ(changes->count(), 2);
    EXPECT_EQ(clock->startOfToday(), utc("2026-03-11T04:00:00Z"));
}

TEST_F(MacDayClockTest, WakeOnALaterDayRollsOnceWhateverTriggersFollow)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {22, 0}));
    const Timestamp before = clock->startOfToday();
    // Asleep: the wall clock moves on, monotonic timers stand still.
    wall->advanceSeconds(30 * 3600);
    clock->workspaceDidWake();
    clock->applicationDidBecomeActive();
    clock->systemTimeZoneDidChange();
    // Once the first trigger has rolled, the later two find the day current and publish nothing.
    // The log keeps the first trigger's reason.
    ASSERT_EQ(changes->count(), 1);
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 12}, {0, 0}));
    EXPECT_EQ(rollLines(), 1);
    EXPECT_TRUE(logs.contains(QStringLiteral("macOS day clock rolled %1 → %2 (workspace woke)")
                                  .arg(dateText(before), dateText(clock->startOfToday()))));
}

TEST_F(MacDayClockTest, ActivationOnTheSameDayPublishesNothing)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {9, 0}));
    clock->applicationDidBecomeActive();
    timers->advance(10min);
    clock->applicationDidBecomeActive();
    EXPECT_EQ(changes->count(), 0);
    EXPECT_EQ(rollLines(), 0);
}

// The timer runs on monotonic time; ticks re-read the wall clock, so a clock set forward or back
// across midnight is noticed within a minute.
TEST_F(MacDayClockTest, WallClockChangesAreNoticedWithinAMinute)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {9, 0}));
    wall->advanceSeconds(24 * 3600);
    // With the wall clock a day ahead, one 60 s advance is enough for a tick to notice it.
    timers->advance(60s);
    ASSERT_EQ(changes->count(), 1);
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 11}, {0, 0}));

    // Setting the clock back also rolls, to the earlier day.
    wall->set(at("Europe/Berlin", {2026, 3, 9}, {9, 0}));
    timers->advance(60s);
    ASSERT_EQ(changes->count(), 2);
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 9}, {0, 0}));
    EXPECT_TRUE(logs.contains(QStringLiteral("(calendar day changed)")));
}

TEST_F(MacDayClockTest, OffsetShiftsTheMomentTheDayIsComputedFrom)
{
    start("Europe/Berlin", at("Europe/Berlin", {2026, 3, 10}, {23, 59}));
    EXPECT_EQ(clock->offset(), 0.0);
    // 23:59 plus 120 s is 00:01 on the 11th. Activation makes the clock recompute the day from the
    // shifted time.
    clock->setOffset(120);
    EXPECT_EQ(clock->now(), wall->now().addSeconds(120));
    clock->applicationDidBecomeActive();
    EXPECT_EQ(clock->startOfToday(), at("Europe/Berlin", {2026, 3, 11}, {0, 0}));
}

// The time-zone file is watched for real: replaced (as a new link would be) or rewritten.
TEST_F(MacDayClockTest, TimeZoneFileChangeIsPickedUp)
{
    start("Europe/Berlin", utc("2026-03-10T10:00:00Z"));
    QTemporaryDir folder;
    const QString zoneFile = folder.filePath(QStringLiteral("localtime"));
    const auto writeZoneFile = [&zoneFile](const QByteArray &content) {
        QFile file(zoneFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    writeZoneFile("Europe/Berlin");
    zelvor::desktop::SystemTimeEvents events;
    // Activation makes the clock recompute the day from the shifted time.
    events.install(zoneFile); // no system bus here: no wake signal, no error
    clock->followSystemEvents(events);

    // The zone itself comes from systemZone through the lambda given in start, so it is set before
    // the file changes and the file change acts only as the trigger.
    systemZone = QTimeZone("America/New_York");
    // Deleting and recreating the file replaces it, as a new link would; the Tokyo write below
    // rewrites the same file in place.
    ASSERT_TRUE(QFile::remove(zoneFile));
    writeZoneFile("America/New_York");
    // wait runs the event loop, so the file watcher can deliver its change.
    ASSERT_TRUE(changes->wait(5000));
    EXPECT_EQ(clock->startOfToday(), utc("2026-03-10T04:00:00Z"));

    systemZone = QTimeZone("Asia/Tokyo");
    writeZoneFile("Asia/Tokyo");
    ASSERT_TRUE(changes->wait(5000));
    // Tokyo is UTC+9, so midnight on the 10th there is 15:00Z on the 9th.
    EXPECT_EQ(clock->startOfToday(), utc("2026-03-09T15:00:00Z"));
}

} // namespace
