#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The notification, activity and search surfaces end to end, as the demo manager:
//   notifications-bell  the bell's popover opens a notification about a task (its project shows
//                       and the task is to be revealed), then the Notifications page marks one
//                       read from its row and then all read
//   activity-live       the Activity page shows a change that another client makes meanwhile
//   status-updates      Status Updates lists a task another member posted on, renames it from its row
//                       menu and marks everything read; a refresh after a later post lists only that
//   search              Ctrl+K finds a task by part of its title, with an accent and with "*",
//                       the arrows move the highlight and Return opens the task's project
class FeedScenarios {
public:
    FeedScenarios(ZelvorMacApp &app, QQuickWindow *window);

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int notificationsBell();
    // Marks one notification read with its row's button; 0 when the backend holds exactly that
    // one read and `other` still unread.
    int markOneNotificationRead(const QUuid &marked, const QUuid &other);
    int activityLive();
    int search();
    int statusUpdates();

    bool openSurface(const QString &surfaceId, const QString &pageName);
    // The ids of the tasks the Status Updates page lists, as its rows model holds them.
    QStringList statusUpdatesListRows() const;
    QUuid insertTask(const QString &title);
    void removeMarkedRows();

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_name;
};
