#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Clock.h"

#include <QtCore/QPointer>

#include <memory>

class MacDayClock;

// The project page's present: the application's day clock (the system time plus its offset), so
// the page's dates, overdue lines and comment ages agree with every other page; without a day
// clock, the calendar's own clock. Read at each use, never cached.
class MacProjectPageClock final : public Clock {
public:
    MacProjectPageClock(MacDayClock *dayClock, std::shared_ptr<const Clock> fallback);

    Timestamp now() const override;

    // `calendar` with its clock replaced by the page's present.
    static CalendarContext pageCalendar(const CalendarContext &calendar, MacDayClock *dayClock);

private:
    QPointer<MacDayClock> m_dayClock;
    std::shared_ptr<const Clock> m_fallback;
};
