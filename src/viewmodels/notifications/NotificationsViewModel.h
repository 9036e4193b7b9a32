#pragma once

#include "models/AppNotification.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "services/workspace/NotificationRepository.h"
#include "store/MacStoreHydratable.h"
#include "store/NotificationStoreSource.h"
#include "viewmodels/notifications/NotificationListModel.h"
#include "viewmodels/notifications/TaskProjectLinks.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::async {
class Throttler;
}

// The signed-in user's in-app notifications, newest first, with the project and sender of each,
// the unread count and the read marks. The bell, the Notifications page and the notification
// settings each own one, made by NotificationsViewModelFactory and kept current from the store.
// Read marks change the list first and the store with it, then the backend; a refused mark puts
// back the read flags that this very mark changed, on the list as it stands then, so marks and
// arrivals that landed meanwhile stay. GUI thread.
class NotificationsViewModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(int count READ count NOTIFY notificationsChanged)

public:
    using LoadState = TaskViewLoadState;

    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit NotificationsViewModel(TaskPageEnvironment environment, QObject *parent = nullptr);
    ~NotificationsViewModel() override;

    // The store's notification list, which every read mark is pushed into. Wired by the factory.
    std::optional<NotificationStoreSource> notificationStore;

    const QList<AppNotification> &notifications() const { return m_notifications; }
    int count() const { return static_cast<int>(m_notifications.size()); }
    // Kept with every change of the list rather than counted on each read.
    int unreadCount() const { return m_unreadCount; }
    const LoadState &loadState() const { return m_loadState; }
    const QHash<QUuid, Project> &projectsById() const { return m_projectsById; }
    const QHash<QUuid, QUuid> &taskProjectIdById() const { return m_links.projectIdByTask(); }
    NotificationListModel *rows() const { return m_rows; }
    const TaskPageEnvironment &environment() const { return m_environment; }

    // The notification's own project when it names one, else its task's project.
    std::optional<Project> project(const AppNotification &notification) const;
    std::optional<Profile> actorProfile(const AppNotification &notification) const;
    std::optional<AppNotification> notificationWithId(const QUuid &id) const;

    // --- Store wiring (MacStoreHydratable) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;

    QCoro::Task<> load(bool force);
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> markRead(QUuid notificationId, bool read);
    QCoro::Task<> markAllRead();

signals:
    void notificationsChanged();
    void unreadCountChanged();
    void loadStateChanged();
    // The people directory changed: senders' names and pictures may read differently.
    void directoryChanged();

private:
    // `relinked`: the tasks whose project changed since the list was last shown.
    void applyLoaded(QList<AppNotification> notifications, const QList<Project> &projects, const QSet<QUuid> &relinked);
    // The same notifications in the same order, some with new values: those rows alone change.
    void replaceChanged(QList<AppNotification> notifications);
    // Sets `read` on the listed notifications with those ids whose flag differs; returns the ids it changed.
    QSet<QUuid> setRead(const QSet<QUuid> &ids, bool read);
    void publishRows();
    void publishRow(qsizetype index);
    void pushToStore() const;
    void setLoadState(LoadState state);
    // Puts back the flags a refused mark changed and reports the refusal.
    void undoRefusedMark(const QSet<QUuid> &changed, bool requested, const std::exception_ptr &failure);

    TaskPageEnvironment m_environment;
    std::optional<TaskStoreSource> m_source;
    QList<AppNotification> m_notifications;
    int m_unreadCount = 0;
    QList<Project> m_projects;
    QHash<QUuid, Project> m_projectsById;
    TaskProjectLinks m_links{TaskProjectLinks::Scope::team};
    LoadState m_loadState;
    NotificationListModel *m_rows;
    zelvor::async::Throttler *m_directoryThrottle;
};
