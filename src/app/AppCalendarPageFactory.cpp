/*
 * Each call builds a new team calendar model and a new tasks model for the user over one shared
 * store, then hands out pointers to the store and the day clock that the factory holds by
 * reference, along with the calendar services' timers.
 */
#include "app/AppCalendarPageFactory.h"

#include "viewmodels/calendar/TeamCalendarViewModelFactory.h"
#include "viewmodels/tasks/TaskViewModelFactories.h"
#include "viewmodels/tasks/TasksViewModel.h"

MacCalendarView::Parts AppCalendarPageFactory::calendarPageParts(const QUuid &user)
{
    MacCalendarView::Parts parts;
    parts.userId = user;
    parts.viewModel = makeTeamCalendarViewModel(m_services.store, user, m_services.calendar);
    parts.tasks =
        TaskViewModelFactories::makeTasksViewModel(m_services.store, std::nullopt, user, m_services.environment);
    parts.dayClock = &m_services.dayClock;
    parts.store = &m_services.store;
    parts.timers = m_services.calendar.timers;
    return parts;
}
