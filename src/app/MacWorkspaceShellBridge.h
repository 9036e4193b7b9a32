/*
 * Declares the bridge through which the main shell reaches the workspace's store, notification
 * lookup, directory and clock as a MacShellWorkspace.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/shell/MacShellWorkspace.h"

class DirectoryStore;
class MacDataStore;
class MacDayClock;
class MacNotificationTaskResolver;

// The process's store, notification task lookup, people directory and day clock, as the main
// shell meets them.
class MacWorkspaceShellBridge final : public MacShellWorkspace {
    Q_OBJECT
public:
    MacWorkspaceShellBridge(MacDataStore &store, MacNotificationTaskResolver &notificationTasks,
                            DirectoryStore &directory, MacDayClock &dayClock, QObject *parent = nullptr);

    TaskStoreSnapshot snapshotForOwner(const QUuid &userId) const override;
    QCoro::Task<> refreshWorkspace(QUuid userId, bool force) override;
    QCoro::Task<MacNotificationTaskResolution> resolveNotificationTask(QUuid taskId, std::optional<QUuid> projectId,
                                                                       QUuid userId) override;
    std::optional<Profile> currentUserProfile() const override;
    Timestamp now() const override;
    // Returns the member fixed at construction by reference, so it stays valid as long as the
    // bridge does.
    const CalendarContext &calendar() const override { return m_calendar; }

private:
    // Held by reference: the store, resolver, directory and clock must outlive the bridge, which
    // neither owns them nor checks them.
    MacDataStore &m_store;
    MacNotificationTaskResolver &m_notificationTasks;
    DirectoryStore &m_directory;
    MacDayClock &m_dayClock;
    CalendarContext m_calendar;
};
