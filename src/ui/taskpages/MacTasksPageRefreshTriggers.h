#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class MacDataStore;
class MacDayClock;
class MacShellSession;

// What makes the Tasks page redo its work without a change of its own tasks: midnight, which
// moves This Week's buckets on; the window's refresh command, which reloads the tasks; and a new
// store revision, which changes pipeline membership and update previews. It also tells the day
// the buckets are counted from. GUI thread.
class MacTasksPageRefreshTriggers : public QObject {
    Q_OBJECT

public:
    // Any of the sources may be missing: without a day clock the day comes from `calendar`.
    MacTasksPageRefreshTriggers(MacDayClock *dayClock, MacShellSession *session, MacDataStore *store,
                                CalendarContext calendar, QObject *parent = nullptr);

    Timestamp now() const;
    // The day clock's calendar follows the system's time zone.
    CalendarContext calendar() const;

signals:
    void dayChanged();
    void reloadRequested();
    void storeRevised();

private:
    QPointer<MacDayClock> m_dayClock;
    CalendarContext m_calendar;
};
