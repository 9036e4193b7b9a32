/*
 * Tracks the start of the current calendar day under an adjustable time offset and emits
 * startOfTodayChanged when that start moves. One single-shot timer aims at the next day boundary
 * plus a margin, never sooner than a minimum delay. It re-arms in steps no longer than
 * longestTick. Each tick rolls the day, catches a clock set back, or re-arms. App activation, wake
 * and time-zone events also force a check.
 */
#include "store/MacDayClock.h"

#include "platform/async/SingleShotTimer.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/desktop/SystemTimeEvents.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"

#include <algorithm>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

constexpr qint64 secondsPerDay = 86'400;

void writeClockLog(QStringView pattern, const QStringList &arguments)
{
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(pattern, arguments);
}

} // namespace

MacDayClock::MacDayClock(CalendarContext calendar, std::shared_ptr<zelvor::async::TimerSource> timers,
                         TimeZoneSource systemTimeZone, QObject *parent)
    : QObject(parent), m_calendar(std::move(calendar)), m_timers(std::move(timers)),
      m_systemTimeZone(std::move(systemTimeZone)), m_timer(m_timers->createTimer(this))
{
    connect(m_timer.get(), &zelvor::async::SingleShotTimer::timeout, this, &MacDayClock::handleTick);
    // startOfToday must be set before scheduling, because nextDayBoundary reads it.
    m_startOfToday = m_calendar.startOfDay(now());
    scheduleDayBoundaryTimer();
    const double untilBoundary = static_cast<double>(now().microsTo(nextDayBoundary())) / Timestamp::microsPerSecond;
    writeClockLog(u"macOS day clock started on %{public}s, next boundary in %{public}.*fs",
                  {numericDate(m_startOfToday), QString::number(untilBoundary, 'f', 0)});
}

MacDayClock::~MacDayClock()
{
    m_timer->stop();
}

Timestamp MacDayClock::now() const
{
    // The offset in seconds is truncated to microseconds; for example, 2.5 s becomes 2,500,000.
    const auto shift = static_cast<qint64>(m_offset * static_cast<double>(Timestamp::microsPerSecond));
    return m_calendar.now().addMicros(shift);
}

Timestamp MacDayClock::nextDayBoundary() const
{
    // If addDays fails, the fallback is 86,400 seconds later. Snapping to the start of that day
    // handles 23- and 25-hour days.
    const Timestamp tomorrow = m_calendar.addDays(m_startOfToday, 1).value_or(m_startOfToday.addSeconds(secondsPerDay));
    return m_calendar.startOfDay(tomorrow);
}

void MacDayClock::scheduleDayBoundaryTimer()
{
    const Timestamp current = now();
    const Timestamp earliest = current.addSeconds(minimumDelay.count());
    // The deadline is the boundary plus a margin, but never earlier than minimumDelay from now.
    m_deadline = std::max(nextDayBoundary().addSeconds(boundaryMargin.count()), earliest);
    armTick();
}

void MacDayClock::armTick()
{
    const qint64 micros = now().microsTo(m_deadline);
    // This is a ceiling division, so 1,500 microseconds become 2 ms and the timer never fires
    // before the deadline.
    const qint64 millis = (micros + Timestamp::microsPerMilli - 1) / Timestamp::microsPerMilli;
    const qint64 longest = std::chrono::milliseconds(longestTick).count();
    // Waits longer than longestTick are split into repeated ticks, each rechecking now, so clock
    // changes are noticed.
    m_timer->start(std::chrono::milliseconds(std::clamp<qint64>(millis, 1, longest)));
}

void MacDayClock::handleTick()
{
    const Timestamp current = now();
    if (current >= m_deadline) {
        rollDayIfNeeded(QStringLiteral("scheduled boundary"));
    } else if (current < m_startOfToday) {
        // The wall clock was set back across midnight; a clock set forward reaches the deadline.
        rollDayIfNeeded(QStringLiteral("calendar day changed"));
    } else {
        armTick();
    }
}

void MacDayClock::rollDayIfNeeded(const QString &reason)
{
    const Timestamp start = m_calendar.startOfDay(now());
    // Only a real change of day emits; the timer is rescheduled in every case.
    if (start != m_startOfToday) {
        const Timestamp previous = m_startOfToday;
        m_startOfToday = start;
        emit startOfTodayChanged();
        writeClockLog(u"macOS day clock rolled %{public}s → %{public}s (%{public}s)",
                      {numericDate(previous), numericDate(start), reason});
    }
    scheduleDayBoundaryTimer();
}

void MacDayClock::followSystemEvents(const zelvor::desktop::SystemTimeEvents &events)
{
    connect(&events, &zelvor::desktop::SystemTimeEvents::timeZoneFileChanged, this,
            &MacDayClock::handleTimeZoneFileEvent);
    connect(&events, &zelvor::desktop::SystemTimeEvents::systemDidWake, this, &MacDayClock::workspaceDidWake);
}

void MacDayClock::applicationDidBecomeActive()
{
    rollDayIfNeeded(QStringLiteral("app became active"));
}

void MacDayClock::workspaceDidWake()
{
    rollDayIfNeeded(QStringLiteral("workspace woke"));
}

void MacDayClock::systemTimeZoneDidChange()
{
    // The calendar is rebuilt with the new zone and keeps its locale, first weekday and shared
    // clock.
    m_calendar =
        CalendarContext(m_systemTimeZone(), m_calendar.locale(), m_calendar.firstWeekday(), m_calendar.sharedClock());
    rollDayIfNeeded(QStringLiteral("timezone changed"));
}

void MacDayClock::handleTimeZoneFileEvent()
{
    // File events that leave the zone id unchanged are ignored.
    if (m_systemTimeZone().id() != m_calendar.timeZone().id())
        systemTimeZoneDidChange();
}

QString MacDayClock::numericDate(Timestamp time) const
{
    return m_calendar.locale().toString(m_calendar.day(time), QLocale::ShortFormat);
}

#include "moc_MacDayClock.cpp"
