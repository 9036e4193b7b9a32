#pragma once

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "ui/calendar/MacCalendarView.h"

#include <QtCore/QObject>
#include <QtCore/QTimeZone>

#include <memory>

namespace zelvor::backend {
class BackendClient;
}

// Maya's Team Calendar page on Wednesday, March 11, 2026 in UTC, over a workspace store holding
// a crowded week: two overlapping meetings on Monday, a lone one on Tuesday, four all-day events
// on Wednesday, and a task of a team project due on Thursday. Nothing is written to the backend.
class CalendarGridFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(MacCalendarView *page READ page CONSTANT)
    Q_PROPERTY(QString overlapFirst READ overlapFirst CONSTANT)
    Q_PROPERTY(QString overlapSecond READ overlapSecond CONSTANT)
    Q_PROPERTY(QString dueTask READ dueTask CONSTANT)
    Q_PROPERTY(QString dueTaskId READ dueTaskId CONSTANT)

public:
    CalendarGridFixture();
    ~CalendarGridFixture() override;

    MacCalendarView *page() const { return m_page.get(); }
    QString overlapFirst() const;
    QString overlapSecond() const;
    // The due task's calendar entry, and the task's id as the page names it.
    QString dueTask() const;
    QString dueTaskId() const;

private:
    std::unique_ptr<zelvor::backend::BackendClient> m_client;
    DirectoryStore m_directory;
    NotificationAPIService m_notifications;
    QTimeZone m_zone;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> m_timers;
    MacDayClock m_dayClock;
    MacDataStore m_store;
    QUuid m_first;
    QUuid m_second;
    QUuid m_task;
    std::unique_ptr<MacCalendarView> m_page;
};
