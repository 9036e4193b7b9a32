/*
 * Picks each entry's light and dark colours, its symbol and its time and accent flags from the
 * entry's kind and the span's place in the row. An event's own or default colour gets its dark
 * variant from tintedForDarkMode.
 */
#include "ui/calendar/MacCalendarEntryStyle.h"

#include "design/HexColor.h"
#include "design/ProjectTint.h"

using namespace Qt::StringLiterals;

namespace MacCalendarEntryStyle {

namespace {

DynamicColor lightAndTinted(const QColor &color)
{
    return {color, tintedForDarkMode(color)};
}

} // namespace

DynamicColor calendarEntryColor(const CalendarEntry &entry)
{
    // A task takes its project's tint; with no project, projectTintColor receives an empty colour.
    if (!entry.isItem())
        return projectTintColor(entry.project() ? entry.project()->color : std::nullopt);
    if (entry.item().color) {
        // An own colour that does not parse falls through to the project and then to the default,
        // just as a missing colour does.
        if (const std::optional<QColor> own = colorFromHexString(*entry.item().color))
            return lightAndTinted(*own);
    }
    if (entry.project())
        return projectTintColor(entry.project()->color);
    // The fixed blue fallback; the dereference depends on this literal parsing.
    return lightAndTinted(*colorFromHexString(u"#3B82F6"_s));
}

QString entrySymbol(const CalendarEntry &entry)
{
    return entry.isItem() ? u"calendar"_s : u"checkmark.square"_s;
}

bool chipShowsTime(const CalendarEntry &entry, bool showsTime)
{
    return showsTime && entry.isItem() && !entry.item().allDay;
}

bool spanShowsTime(const MacCalendarSpan &span)
{
    // A bar resumed from an earlier row, such as an event carried into a new week, hides its time.
    return chipShowsTime(span.occurrence.entry, !span.continuesBefore);
}

bool spanShowsAccent(const MacCalendarSpan &span)
{
    return !span.continuesBefore;
}

} // namespace MacCalendarEntryStyle
