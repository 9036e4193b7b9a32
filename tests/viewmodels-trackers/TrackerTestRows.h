/*
 * Helpers for the tracker rule tables: a fixed Berlin zone, a calendar with Monday-first weeks and
 * a manual clock, moments in that zone, ids from small numbers, and template weekly and monthly
 * tracker rows and projects.
 */
#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <memory>

// Trackers and moments for the rule tables, in a zone with summer time so that periods crossing
// a clock change are covered.
namespace TrackerTestRows {

// Built once on first use and shared by every calendar and moment here.
inline const QTimeZone &zone()
{
    static const QTimeZone berlin("Europe/Berlin");
    return berlin;
}

// English text and Monday-first weeks; the clock stays fixed at `now`, a default Timestamp unless
// given.
inline CalendarContext calendar(Timestamp now = Timestamp())
{
    return CalendarContext(zone(), QLocale(QLocale::English), Qt::Monday, std::make_shared<ManualClock>(now));
}

// A wall-clock time read in the Berlin zone.
inline Timestamp at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return *Timestamp::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), zone()));
}

// The number fills the last group, padded to 12 digits, so 7 gives an id ending in 000000000007
// and distinct numbers give distinct ids.
inline QUuid idFor(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Every template shares id 1 and project 100; callers reassign them where rows must differ.
inline CycleTracker weekly(QString periodKey, qint64 target, qint64 count)
{
    CycleTracker tracker;
    tracker.id = idFor(1);
    tracker.projectId = idFor(100);
    tracker.name = QStringLiteral("Posts");
    tracker.unitLabel = QStringLiteral("posts");
    tracker.target = target;
    tracker.cycle = CycleTracker::Cycle::weekly;
    tracker.currentPeriodStart = std::move(periodKey);
    tracker.currentCount = count;
    return tracker;
}

// The weekly template with only the cycle changed.
inline CycleTracker monthly(QString periodKey, qint64 target, qint64 count)
{
    CycleTracker tracker = weekly(std::move(periodKey), target, count);
    tracker.cycle = CycleTracker::Cycle::monthly;
    return tracker;
}

inline Project project(int n, QString name)
{
    Project row;
    row.id = idFor(n);
    row.name = std::move(name);
    return row;
}

} // namespace TrackerTestRows
