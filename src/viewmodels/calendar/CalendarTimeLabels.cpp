/*
 * Formats calendar times in the calendar's locale by handing an hour-and-minute QTime to
 * formatTimeFromTemplate, so seconds are always dropped.
 */
#include "viewmodels/calendar/CalendarTimeLabels.h"

#include "services/domain/DateTemplateFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace CalendarTimeLabels {

QString calendarTimeLabel(Timestamp time, const CalendarContext &calendar)
{
    const QTime local = calendar.localDateTime(time).time();
    // "j" is the locale's hour-only form, used on the hour; "jmm" adds the minutes, so 9:00 shows
    // as the hour alone and 9:30 with its minutes.
    return formatTimeFromTemplate(QTime(local.hour(), local.minute()), local.minute() == 0 ? u"j"_s : u"jmm"_s,
                                  calendar.locale());
}

QString calendarHourLabel(int hour, Timestamp day, const CalendarContext &calendar)
{
    if (hour <= 0)
        return {};
    const QDate date = calendar.day(day);
    const QDateTime local(date, QTime(std::min(hour, 23), 0), calendar.timeZone());
    // An hour inside a clock change's gap does not exist: the row names the hour after the gap.
    const QTime shown = local.isValid()
        ? local.time()
        : calendar.localDateTime(calendar.startOfDay(date).addMicros(qint64(hour) * 3600 * 1'000'000)).time();
    return formatTimeFromTemplate(QTime(shown.hour(), 0), u"j"_s, calendar.locale());
}

QString occurrenceTimeRangeLabel(const MacCalendarOccurrence &occurrence, const CalendarContext &calendar)
{
    const QString start = calendarTimeLabel(occurrence.start, calendar);
    if (!occurrence.end)
        return start;
    return start + u" – "_s + calendarTimeLabel(*occurrence.end, calendar);
}

} // namespace CalendarTimeLabels
