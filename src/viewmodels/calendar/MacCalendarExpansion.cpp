/*
 * Expands calendar entries into the occurrences of a date range, collected by one Expansion in
 * entry order. add() places a non-item entry on its day and a one-off item at its read schedule,
 * and it hands repeating items to addSeries, which walks repeat steps from the series' first day.
 * One id set is shared by all of these, so each id is emitted at most once. take() hands the list
 * over and ends the object's use.
 */
#include "viewmodels/calendar/MacCalendarExpansion.h"
#include "platform/foundation/CalendarWallTime.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "viewmodels/calendar/CalendarItemSchedule.h"
#include "viewmodels/calendar/CalendarWireDate.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace MacCalendarExpansion {

namespace {

class Expansion {
public:
    Expansion(Timestamp rangeStart, Timestamp rangeEnd, const CalendarContext &calendar)
        : m_firstDay(calendar.day(rangeStart)), m_lastDay(calendar.day(rangeEnd)), m_calendar(calendar)
    {
    }

    void add(const CalendarEntry &entry)
    {
        if (!entry.isItem()) {
            const Timestamp day = m_calendar.startOfDay(entry.day());
            // A non-item entry starts at, and is listed on, the start of its day, with no end and
            // no repeat key.
            emitOnce(entry.id(), {entry, day, day, std::nullopt, std::nullopt});
            return;
        }
        const auto schedule = CalendarItemSchedule::read(entry.item(), m_calendar);
        if (!schedule)
            return;
        if (!schedule->step) {
            emitOnce(entry.id(),
                     {entry, m_calendar.startOfDay(schedule->start), schedule->start, schedule->end, std::nullopt});
            return;
        }
        addSeries(entry, *schedule);
    }

    QList<MacCalendarOccurrence> take() { return std::move(m_occurrences); }

private:
    void addSeries(const CalendarEntry &entry, const CalendarItemSchedule &schedule)
    {
        const RecurrenceStep step = *schedule.step;
        QDate cursor = m_calendar.day(schedule.start);
        int steps = 0;
        // Skips ahead step by step toward the range's first day. Every step counts against
        // stepBudget, and the walk stops early when a step gives an invalid date or passes the
        // series' last day.
        while (cursor < m_firstDay && steps < stepBudget) {
            const QDate next = step.addTo(cursor);
            ++steps;
            if (!next.isValid() || schedule.endsBefore(next))
                break;
            cursor = next;
        }
        if (cursor > m_lastDay)
            return;

        const QString entryId = entry.id();
        const QTime timeOfDay = schedule.timeOfDay(m_calendar);
        // Repetitions share whatever the skipping left of the budget: a daily series that starts
        // 900 days before the range gets at most 100 repetitions.
        for (int emitted = 0; emitted < stepBudget - steps; ++emitted) {
            if (schedule.endsBefore(cursor))
                return;
            const QString key = CalendarWireDate::dayKey(cursor);
            // Repetition ids join the entry id and the day key, as in "abc-2026-03-05", so copies
            // of one series landing on the same day collapse into the first.
            const QString id = entryId + u'-' + key;
            if (!m_seen.contains(id)) {
                // The returned reference lives in m_days and is used before the next shownDay
                // call, which may insert into the hash and move its values.
                const ShownDay &day = shownDay(cursor);
                const Timestamp start = day.wallTime(timeOfDay, m_calendar, cursor);
                const std::optional<Timestamp> end =
                    schedule.end ? std::optional(start.addMicros(schedule.durationMicros())) : std::nullopt;
                m_seen.insert(id);
                m_occurrences.append({entry, day.start, start, end, key});
            }
            cursor = step.addTo(cursor);
            if (!cursor.isValid() || cursor > m_lastDay)
                return;
        }
    }

    // A day of the range as every series that lands on it reads it: its first moment and whether
    // its wall clock runs a plain 24 hours from midnight. Looking the zone up once per day rather
    // than once per occurrence is what keeps hundreds of daily series cheap.
    struct ShownDay {
        Timestamp start;
        bool plain = false;

        Timestamp wallTime(QTime time, const CalendarContext &calendar, QDate day) const
        {
            if (plain)
                return start.addMicros(qint64(time.msecsSinceStartOfDay()) * 1000);
            return CalendarWallTime::wallTime(calendar, day, time).value_or(start);
        }
    };

    const ShownDay &shownDay(QDate day)
    {
        auto found = m_days.constFind(day);
        if (found == m_days.constEnd()) {
            const Timestamp start = m_calendar.startOfDay(day);
            const Timestamp next = m_calendar.startOfDay(day.addDays(1));
            const bool plain =
                start.microsTo(next) == 86'400'000'000LL && m_calendar.localDateTime(start).time() == QTime(0, 0);
            found = m_days.insert(day, {start, plain});
        }
        return *found;
    }

    void emitOnce(const QString &id, MacCalendarOccurrence occurrence)
    {
        if (m_seen.contains(id))
            return;
        m_seen.insert(id);
        m_occurrences.append(std::move(occurrence));
    }

    QDate m_firstDay;
    QDate m_lastDay;
    const CalendarContext &m_calendar;
    QSet<QString> m_seen;
    QHash<QDate, ShownDay> m_days;
    QList<MacCalendarOccurrence> m_occurrences;
};

} // namespace

QList<MacCalendarOccurrence> expandOccurrences(const QList<CalendarEntry> &entries, Timestamp rangeStart,
                                               Timestamp rangeEnd, const CalendarContext &calendar)
{
    Expansion expansion(rangeStart, rangeEnd, calendar);
    for (const CalendarEntry &entry : entries)
        expansion.add(entry);
    return expansion.take();
}

void logAllDayRows(const QList<CalendarEntry> &entries, const CalendarContext &calendar)
{
    // Nothing is parsed unless debug logging of the ui category is on.
    if (!AppLog::ui().isDebugEnabled())
        return;
    for (const CalendarEntry &entry : entries) {
        if (!entry.isItem() || !entry.item().allDay)
            continue;
        const CalendarItem &item = entry.item();
        const auto start = CalendarWireDate::parse(item.startDate, calendar);
        qCDebug(AppLog::ui()).noquote() << formatLogMessage(
            u"macOS Calendar all-day row %{public}s: wire start %{public}s, wire end %{public}s \u2192 local day "
            u"%{public}s",
            {item.title, item.startDate, item.endDate.value_or(QStringLiteral("nil")),
             start ? CalendarWireDate::dayKey(*start, calendar) : QStringLiteral("unreadable")});
    }
}

} // namespace MacCalendarExpansion
