#pragma once

#include <QtCore/QUuid>

#include <functional>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}
class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;

// What the settings models and pages read and write through: the application's backend
// client, people directory, workspace store and activity log, who is signed in, and the
// realtime authorisation epoch that late results are checked against. Not owned.
struct MacSettingsEnvironment {
    zelvor::backend::BackendClient *client = nullptr;
    DirectoryStore *directory = nullptr;
    MacDataStore *store = nullptr;
    ActivityLogWriter *activityLog = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    std::function<quint64()> authorizationEpoch;
};
