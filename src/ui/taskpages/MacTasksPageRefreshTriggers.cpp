/*
 * Relays the day clock's, shell session's and data store's change signals as the page's own
 * refresh signals. It answers the current time and calendar from the day clock when there is one,
 * else from the calendar given at construction.
 */
#include "ui/taskpages/MacTasksPageRefreshTriggers.h"

#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "ui/shell/MacShellSession.h"

MacTasksPageRefreshTriggers::MacTasksPageRefreshTriggers(MacDayClock *dayClock, MacShellSession *session,
                                                         MacDataStore *store, CalendarContext calendar, QObject *parent)
    : QObject(parent), m_dayClock(dayClock), m_calendar(std::move(calendar))
{
    // Each source is optional; a null one is not connected, so its signal never reaches the page.
    if (dayClock)
        connect(dayClock, &MacDayClock::startOfTodayChanged, this, &MacTasksPageRefreshTriggers::dayChanged);
    if (session)
        connect(session, &MacShellSession::refreshTokenChanged, this, &MacTasksPageRefreshTriggers::reloadRequested);
    if (store)
        connect(store, &MacDataStore::revisionChanged, this, &MacTasksPageRefreshTriggers::storeRevised);
}

Timestamp MacTasksPageRefreshTriggers::now() const
{
    // m_dayClock is a QPointer, so once the clock is destroyed this falls back to the stored
    // calendar.
    return m_dayClock ? m_dayClock->now() : m_calendar.now();
}

CalendarContext MacTasksPageRefreshTriggers::calendar() const
{
    return m_dayClock ? m_dayClock->calendar() : m_calendar;
}

#include "moc_MacTasksPageRefreshTriggers.cpp"
