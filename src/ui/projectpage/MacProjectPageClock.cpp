/*
 * Gives the project page its present from the day clock while that clock exists, else from the
 * calendar's clock, and builds the page's calendar around it.
 */
#include "ui/projectpage/MacProjectPageClock.h"

#include "store/MacDayClock.h"

MacProjectPageClock::MacProjectPageClock(MacDayClock *dayClock, std::shared_ptr<const Clock> fallback)
    : m_dayClock(dayClock), m_fallback(std::move(fallback))
{
}

Timestamp MacProjectPageClock::now() const
{
    // m_dayClock is a QPointer, so a destroyed day clock turns reads over to the fallback.
    return m_dayClock ? m_dayClock->now() : m_fallback->now();
}

CalendarContext MacProjectPageClock::pageCalendar(const CalendarContext &calendar, MacDayClock *dayClock)
{
    if (!dayClock)
        return calendar;
    return CalendarContext(calendar.timeZone(), calendar.locale(), calendar.firstWeekday(),
                           std::make_shared<MacProjectPageClock>(dayClock, calendar.sharedClock()));
}
