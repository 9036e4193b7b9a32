/*
 * Builds the tooltip text of a calendar occurrence and of a month bar from its project name and a
 * when part, joined by " · ". The when part depends on the entry: a non-item entry reads as a due
 * day, an all-day item as its day or day range, and a timed item as its time range. A bar then
 * adds one phrase, chosen by which of its two continuation flags are set.
 */
#include "viewmodels/calendar/CalendarOccurrenceHelp.h"

#include "services/domain/DateTemplateFormat.h"
#include "viewmodels/calendar/CalendarTimeLabels.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace CalendarOccurrenceHelp {

namespace {

QString monthDay(Timestamp time, const CalendarContext &calendar)
{
    return formatDateFromTemplate(calendar.day(time), u"MMMd"_s, calendar.locale());
}

} // namespace

QString calendarOccurrenceHelp(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar)
{
    QStringList parts;
    const CalendarEntry &entry = occurrence.entry;
    if (entry.project())
        parts << entry.project()->name;
    if (!entry.isItem()) {
        parts << u"Due "_s + monthDay(occurrence.start, calendar);
    } else if (entry.item().allDay) {
        QString dates = monthDay(occurrence.start, calendar);
        if (occurrence.end) {
            // The two days are compared as printed month-day text, so an end that prints like the
            // start collapses to a single day.
            const QString end = monthDay(*occurrence.end, calendar);
            if (end != dates)
                dates += u" – "_s + end;
        }
        parts << dates << u"All day"_s;
    } else {
        parts << CalendarTimeLabels::occurrenceTimeRangeLabel(occurrence, calendar);
    }
    return parts.join(u" · "_s);
}

QString calendarSpanHelp(const MacCalendarSpan &span, const CalendarContext &calendar)
{
    const QString help = calendarOccurrenceHelp(span.occurrence, calendar);
    if (span.continuesBefore && span.continuesAfter)
        return help + u" · Runs through this week"_s;
    if (span.continuesBefore)
        return help + u" · Continues from earlier"_s;
    if (span.continuesAfter)
        return help + u" · Continues past this week"_s;
    return help;
}

} // namespace CalendarOccurrenceHelp
