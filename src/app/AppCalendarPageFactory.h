#pragma once

#include "ui/calendar/CalendarPageFactory.h"
#include "viewmodels/calendar/TeamCalendarServices.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class MacDataStore;
class MacDayClock;

// The application's calendar page: its event and task view models over the workspace store,
// the shared day clock and the application's timers.
class AppCalendarPageFactory final : public CalendarPageFactory {
public:
    struct Services {
        MacDataStore &store;
        MacDayClock &dayClock;
        TeamCalendarServices calendar;
        TaskPageEnvironment environment;
    };

    explicit AppCalendarPageFactory(Services services) : m_services(std::move(services)) { }

    MacCalendarView::Parts calendarPageParts(const QUuid &user) override;

private:
    Services m_services;
};
