/*
 * Composes the when lines of an event. calendarItemWhenText reads an item's wire dates and formats
 * them with date templates and CalendarTimeLabels, and composerWhenSummary does the same for
 * timestamps already chosen. The minutes helpers convert between a local time and the fixed menu
 * labels. Both when texts leave out the end day when it falls on the start's local day.
 */
#include "viewmodels/calendar/CalendarWhenTexts.h"

#include "services/domain/DateTemplateFormat.h"
#include "viewmodels/calendar/CalendarTimeLabels.h"
#include "viewmodels/calendar/CalendarWireDate.h"

using namespace Qt::StringLiterals;
using CalendarTimeLabels::calendarTimeLabel;

namespace CalendarWhenTexts {

namespace {

QString dayText(Timestamp time, const QString &dateTemplate, const CalendarContext &calendar)
{
    return formatDateFromTemplate(calendar.day(time), dateTemplate, calendar.locale());
}

// A text that does not read stands for now, so the line still says something.
Timestamp readOrNow(const QString &text, const CalendarContext &calendar)
{
    return CalendarWireDate::parse(text, calendar).value_or(calendar.now());
}

} // namespace

QString calendarItemWhenText(const CalendarItem &item, const CalendarContext &calendar)
{
    const Timestamp start = readOrNow(item.startDate, calendar);
    const std::optional<Timestamp> end =
        item.endDate ? std::optional(readOrNow(*item.endDate, calendar)) : std::nullopt;
    // Without an end, sameDay is false, so each branch below tests `end` before using it.
    const bool sameDay = end && calendar.day(*end) == calendar.day(start);
    if (item.allDay) {
        const QString head = dayText(start, u"yMMMMEEEEd"_s, calendar);
        if (!end || sameDay)
            return head;
        return head + u" – "_s + dayText(*end, u"yMMMMd"_s, calendar);
    }
    // Timed texts drop the year, which the all-day head keeps.
    const QString head = dayText(start, u"MMMMEEEEd"_s, calendar) + u", "_s + calendarTimeLabel(start, calendar);
    if (!end)
        return head;
    if (sameDay)
        return head + u" – "_s + calendarTimeLabel(*end, calendar);
    return head + u" – "_s + dayText(*end, u"MMMMd"_s, calendar) + u", "_s + calendarTimeLabel(*end, calendar);
}

QString composerWhenSummary(bool isAllDay, Timestamp start, Timestamp end, const CalendarContext &calendar)
{
    const QString startDay = dayText(start, u"MMMd"_s, calendar);
    const bool sameDay = calendar.day(end) == calendar.day(start);
    if (isAllDay)
        return startDay + (sameDay ? QString() : u" to "_s + dayText(end, u"MMMd"_s, calendar)) + u", all day"_s;
    const QString head = startDay + u", "_s + calendarTimeLabel(start, calendar) + u" to "_s;
    if (sameDay)
        return head + calendarTimeLabel(end, calendar);
    return head + dayText(end, u"MMMd"_s, calendar) + u", "_s + calendarTimeLabel(end, calendar);
}

int minutesOfDay(Timestamp time, const CalendarContext &calendar)
{
    const QTime local = calendar.localDateTime(time).time();
    return local.hour() * 60 + local.minute();
}

QString minutesOfDayLabel(int minutes)
{
    const int hour = minutes / 60;
    // `half` is 0 before noon and 12 from minute 720 on, so hours 0 and 12 both show as 12. For
    // example, 810 minutes gives hour 13 and half 12 and reads "1:30 PM", and 0 minutes reads
    // "12:00 AM".
    const int half = (minutes / 720) * 12;
    const int shown = hour == half ? 12 : hour - half;
    return u"%1:%2 %3"_s.arg(shown).arg(minutes % 60, 2, 10, QLatin1Char('0')).arg(minutes < 720 ? u"AM"_s : u"PM"_s);
}

} // namespace CalendarWhenTexts
