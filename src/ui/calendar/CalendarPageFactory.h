#pragma once

#include "ui/calendar/MacCalendarView.h"

#include <QtCore/QUuid>

// Makes what the calendar page stands on: its view models over the application's store, the
// day clock and the timers. The application hands its factory to the QML engine
// (QmlEngineServices); a benchmark or a test hands over another. GUI thread.
class CalendarPageFactory {
public:
    virtual ~CalendarPageFactory() = default;

    // The page of `user`, before the shell's sidebar sections and session are added.
    virtual MacCalendarView::Parts calendarPageParts(const QUuid &user) = 0;
};
