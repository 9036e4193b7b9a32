#pragma once

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}
class ActivityLogWriter;
class AuthService;
class DirectoryStore;
class MacDataStore;
class MacSettingsSession;
class NotificationsViewModel;
class PushNotificationService;

// What the settings models and pages read and write through: the application's backend
// client, people directory, workspace store and activity log, who is signed in, and the
// realtime authorisation epoch that late results are checked against; the session that signs
// this computer out; the push service whose permission the Notifications tab shows, and how that
// tab gets its notifications model. Not owned.
struct MacSettingsEnvironment {
    zelvor::backend::BackendClient *client = nullptr;
    DirectoryStore *directory = nullptr;
    MacDataStore *store = nullptr;
    ActivityLogWriter *activityLog = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    std::function<quint64()> authorizationEpoch;
    // The sign-in address and account deletion of the Profile tab.
    AuthService *auth = nullptr;
    // Whether somebody is signed in, and signing this computer out (the Profile tab).
    MacSettingsSession *session = nullptr;
    PushNotificationService *push = nullptr;
    // A notifications model over the store for the user; empty where there is none to count.
    std::function<std::unique_ptr<NotificationsViewModel>(const QUuid &user)> makeNotifications;
};
