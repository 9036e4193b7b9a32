/*
 * Turns expanded occurrences into the two layouts the calendar draws. dayBuckets files each
 * occurrence under a shown day for the week and day scopes: all-day kinds once, timed ones by
 * their start day, and each list sorted by start then id. layoutMonthSpans clips occurrences to
 * the focused month and sorts them with runsInOrder. It gives each one a lane by first fit over a
 * bitmask of month days, then cuts every run into one bar per week row. The lane map, keyed by
 * occurrence id, is shared by all rows, which keeps a bar at one height across the weeks it
 * crosses.
 */
#include "viewmodels/calendar/MacCalendarLayoutBuilder.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace MacCalendarLayoutBuilder {

namespace {

// Zero for an occurrence without an end, so open-ended ones count as having no length.
qint64 lengthMicros(const MacCalendarOccurrence &occurrence)
{
    return occurrence.start.microsTo(occurrence.end.value_or(occurrence.start));
}

// Anything that is not an item (a task) counts as all-day, as does an item flagged allDay.
bool isAllDayKind(const MacCalendarOccurrence &occurrence)
{
    return !occurrence.entry.isItem() || occurrence.entry.item().allDay;
}

// An occurrence's first and last local day.
struct DaySpan {
    QDate first;
    QDate last;
};

// Without an end the span is the start day alone.
DaySpan daySpan(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar)
{
    return {calendar.day(occurrence.start), calendar.day(occurrence.end.value_or(occurrence.start))};
}

// An occurrence with its id computed once, sorted and placed by the month layout.
struct Run {
    const MacCalendarOccurrence *occurrence;
    QString id;
    QDate trueStart;
    QDate trueEnd;
    QDate visibleStart;
    QDate visibleEnd;
};

// Strict weak ordering for std::stable_sort: a positive length beats zero, then the longer comes
// first, then the earlier start, then the id text. A three-day event is therefore placed before a
// one-hour event on the same day, and takes its lane first.
bool runsInOrder(const Run &a, const Run &b)
{
    const qint64 lengthA = lengthMicros(*a.occurrence);
    const qint64 lengthB = lengthMicros(*b.occurrence);
    if ((lengthA > 0) != (lengthB > 0))
        return lengthA > 0;
    if (lengthA > 0 && lengthA != lengthB)
        return lengthA > lengthB;
    if (a.occurrence->start != b.occurrence->start)
        return a.occurrence->start < b.occurrence->start;
    return a.id < b.id;
}

// The days a run covers, as bits counted from the month's first day (a month has at most 31).
quint64 dayMask(const Run &run, QDate monthStart)
{
    // Example: with the month starting on the 1st and a run visible from the 3rd to the 5th, from
    // is 2 and to is 4. upTo is 0b11111, the low mask clears bits 0 and 1, and the result is
    // 0b11100.
    const qint64 from = monthStart.daysTo(run.visibleStart);
    const qint64 to = monthStart.daysTo(run.visibleEnd);
    // The 63 guard keeps the shift below 64 bits; runs are clipped to the month first, so to stays
    // under 31.
    const quint64 upTo = to >= 63 ? ~quint64(0) : (quint64(1) << (to + 1)) - 1;
    return upTo & ~((quint64(1) << from) - 1);
}

// First fit: the lowest lane none of whose runs shares a day with this one (both ends count).
int placeInLane(QList<quint64> &lanes, quint64 mask)
{
    for (int lane = 0; lane < lanes.size(); ++lane) {
        if ((lanes[lane] & mask) == 0) {
            lanes[lane] |= mask;
            return lane;
        }
    }
    // No lane is free on these days: open a new lane holding just this run.
    lanes.append(mask);
    return int(lanes.size()) - 1;
}

QList<MacCalendarSpan> rowSpans(const QList<Timestamp> &row, const QList<Run> &runs,
                                const QHash<QString, int> &laneById, const CalendarContext &calendar)
{
    QList<MacCalendarSpan> spans;
    // An empty row gets no bars, and rowDays.first() below needs at least one day.
    if (row.isEmpty())
        return spans;
    QList<QDate> rowDays;
    for (Timestamp day : row)
        rowDays.append(calendar.day(day));
    for (const Run &run : runs) {
        // Clip the month-clipped run to this row; for a row wholly before or after the run,
        // segStart falls after segEnd and the run is skipped.
        const QDate segStart = std::max(rowDays.first(), run.visibleStart);
        const QDate segEnd = std::min(rowDays.last(), run.visibleEnd);
        if (segStart > segEnd)
            continue;
        const qsizetype startColumn = rowDays.indexOf(segStart);
        const qsizetype endColumn = rowDays.indexOf(segEnd);
        const auto lane = laneById.constFind(run.id);
        // A day missing from the row, or a run without a lane, yields no bar rather than a wrong
        // column.
        if (startColumn < 0 || endColumn < 0 || lane == laneById.cend())
            continue;
        // The two flags compare the true first and last days with the segment, so a bar is marked
        // as continuing both where a week row cuts it and where the month edge does.
        spans.append(
            {*run.occurrence, int(startColumn), int(endColumn), run.trueStart<segStart, run.trueEnd> segEnd, *lane});
    }
    return spans;
}

} // namespace

bool occurrenceOrder(const MacCalendarOccurrence &a, const MacCalendarOccurrence &b)
{
    if (a.start != b.start)
        return a.start < b.start;
    return a.id() < b.id();
}

bool runOrder(const MacCalendarOccurrence &a, const MacCalendarOccurrence &b)
{
    // runsInOrder reads only the occurrence and the id, so the date fields can stay empty.
    return runsInOrder({&a, a.id(), {}, {}, {}, {}}, {&b, b.id(), {}, {}, {}, {}});
}

DayBuckets dayBuckets(const QList<MacCalendarOccurrence> &occurrences, const QList<Timestamp> &days,
                      const CalendarContext &calendar)
{
    DayBuckets buckets;
    QList<QDate> shownDays;
    for (Timestamp day : days)
        shownDays.append(calendar.day(day));
    // Ids already filed as all-day. An all-day occurrence covering several shown days lands only
    // under the first of them, and a later occurrence with the same id is dropped.
    QSet<QString> placed;
    for (const MacCalendarOccurrence &occurrence : occurrences) {
        const DaySpan span = daySpan(occurrence, calendar);
        for (qsizetype index = 0; index < shownDays.size(); ++index) {
            const QDate day = shownDays[index];
            if (isAllDayKind(occurrence)) {
                if (span.first <= day && span.last >= day) {
                    const QString id = occurrence.id();
                    if (!placed.contains(id)) {
                        placed.insert(id);
                        buckets.allDay[days[index]].append(occurrence);
                    }
                }
            } else if (span.first == day) {
                buckets.timed[days[index]].append(occurrence);
            }
        }
    }
    // Iterating the QMap yields each list by reference, so both maps are sorted in place.
    for (auto *map : {&buckets.allDay, &buckets.timed}) {
        for (auto &list : *map)
            std::stable_sort(list.begin(), list.end(), occurrenceOrder);
    }
    return buckets;
}

QList<QList<MacCalendarSpan>> layoutMonthSpans(const QList<MacCalendarOccurrence> &occurrences,
                                               const QList<QList<Timestamp>> &weeks, Timestamp focusedDate,
                                               const CalendarContext &calendar)
{
    const QDate focused = calendar.day(focusedDate);
    QList<QDate> monthDays;
    for (const QList<Timestamp> &row : weeks) {
        for (Timestamp day : row) {
            const QDate date = calendar.day(day);
            // Leading and trailing days from neighbouring months are left out, so bars never reach
            // them.
            if (date.year() == focused.year() && date.month() == focused.month())
                monthDays.append(date);
        }
    }
    // One list per week row; every list stays empty when no day of the focused month is shown.
    QList<QList<MacCalendarSpan>> rows(weeks.size());
    if (monthDays.isEmpty())
        return rows;
    const QDate first = monthDays.first();
    const QDate last = monthDays.last();

    QList<Run> runs;
    for (const MacCalendarOccurrence &occurrence : occurrences) {
        const DaySpan span = daySpan(occurrence, calendar);
        // An end before the start leaves nothing to draw.
        if (span.first > span.last)
            continue;
        const QDate visibleStart = std::max(first, span.first);
        const QDate visibleEnd = std::min(last, span.last);
        if (visibleStart > visibleEnd)
            continue;
        runs.append({&occurrence, occurrence.id(), span.first, span.last, visibleStart, visibleEnd});
    }
    std::stable_sort(runs.begin(), runs.end(), runsInOrder);

    QList<quint64> lanes;
    QHash<QString, int> laneById;
    // Lanes are assigned once for the whole month, in sorted order, so a run keeps the same lane
    // in every row it crosses.
    for (const Run &run : runs)
        laneById.insert(run.id, placeInLane(lanes, dayMask(run, first)));
    for (qsizetype row = 0; row < weeks.size(); ++row)
        rows[row] = rowSpans(weeks[row], runs, laneById, calendar);
    return rows;
}

} // namespace MacCalendarLayoutBuilder
