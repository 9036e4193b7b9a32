#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What follows a loaded workspace into the store: the purge of a disk copy that still holds
// lost projects, and the directory and feed refreshes that start once it is written.
class MacWorkspaceFollowUps {
public:
    virtual ~MacWorkspaceFollowUps() = default;

    virtual QCoro::Task<> purgeCacheAndWait() = 0;
    virtual void clearScrollMemory() = 0;
    virtual void startDirectoryRefresh() = 0;
    virtual void startFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled) = 0;
};
