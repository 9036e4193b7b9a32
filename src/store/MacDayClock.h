#pragma once

#include "platform/async/TimerSource.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <chrono>
#include <functional>
#include <memory>

namespace zelvor::async {
class SingleShotTimer;
}

namespace zelvor::desktop {
class SystemTimeEvents;
}

// The application's one source of the start of the current local day. It publishes that moment,
// moves it forward shortly after local midnight and re-checks it when the system time zone
// changes, the machine wakes and the application becomes active, so every page rolls over to the
// new day together, also after a sleep across midnight. GUI thread only.
//
// The boundary timer runs on monotonic time, which stands still while the machine sleeps and
// knows nothing of wall-clock changes, so it never waits longer than a minute at a time: each
// tick re-reads the wall clock and re-arms from it.
class MacDayClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime startOfToday READ startOfTodayDateTime NOTIFY startOfTodayChanged)
public:
    // Re-read when the system time zone may have changed.
    using TimeZoneSource = std::function<QTimeZone()>;

    static constexpr std::chrono::seconds boundaryMargin{2};
    static constexpr std::chrono::seconds minimumDelay{1};
    static constexpr std::chrono::seconds longestTick{60};

    MacDayClock(CalendarContext calendar, std::shared_ptr<zelvor::async::TimerSource> timers,
                TimeZoneSource systemTimeZone, QObject *parent = nullptr);
    ~MacDayClock() override;

    Timestamp startOfToday() const { return m_startOfToday; }
    QDateTime startOfTodayDateTime() const { return m_startOfToday.toQDateTime(m_calendar.timeZone()); }
    // Seconds added to the system time wherever day logic needs the current moment.
    double offset() const { return m_offset; }
    void setOffset(double seconds) { m_offset = seconds; }
    // The system time plus `offset`.
    Timestamp now() const;
    // The calendar the day is computed in; its zone follows the system's.
    const CalendarContext &calendar() const { return m_calendar; }

    // The start of the day after `startOfToday`.
    Timestamp nextDayBoundary() const;
    // Replaces the pending timer with one due shortly after the next boundary.
    void scheduleDayBoundaryTimer();
    // Publishes the start of today when it moved, and re-arms the timer in every case.
    void rollDayIfNeeded(const QString &reason);

    // Re-checks the day when the system's time zone may have changed or the machine woke.
    void followSystemEvents(const zelvor::desktop::SystemTimeEvents &events);

    // The triggers of a roll check: the application calls the first when it becomes active.
    void applicationDidBecomeActive();
    void workspaceDidWake();
    // Re-reads the system time zone and re-checks the day in it.
    void systemTimeZoneDidChange();

signals:
    void startOfTodayChanged();

private:
    void armTick();
    void handleTick();
    void handleTimeZoneFileEvent();
    QString numericDate(Timestamp time) const;

    CalendarContext m_calendar;
    std::shared_ptr<zelvor::async::TimerSource> m_timers;
    TimeZoneSource m_systemTimeZone;
    Timestamp m_startOfToday;
    double m_offset = 0;
    std::unique_ptr<zelvor::async::SingleShotTimer> m_timer;
    // When the pending boundary timer is due, on the wall clock.
    Timestamp m_deadline;
};
