#pragma once

#include "store/MacLoadedWorkspace.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacDataStore;

// Writes one loaded workspace into the store in a single step: projects and their split, the
// task lists, the pipeline rows of held tasks and the organisation settings, then `ready` and
// one revision. When projects the store knew have gone, the disk cache and remembered scroll
// positions are cleared first. Afterwards it starts the directory refresh and the feeds.
// GUI thread only.
class MacWorkspaceApplier final {
public:
    struct FollowUps {
        std::function<QCoro::Task<>()> purgeCacheAndWait;
        std::function<void()> clearScrollMemory;
        std::function<void()> startDirectoryRefresh;
        std::function<void(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled)> startFeeds;
    };

    MacWorkspaceApplier(MacDataStore &store, FollowUps followUps);

    // `isCurrent` is the load's own check (not cancelled, same owner, user and authorisation);
    // nothing is written while it fails.
    QCoro::Task<> apply(MacLoadedWorkspace loaded, std::function<bool()> isCurrent);

    // Drops the store's per-project and per-task data outside the given projects and tasks.
    static void pruneToScope(MacDataStore &store, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds);

private:
    QSet<QUuid> heldTaskIds(const MacLoadedWorkspace &loaded) const;
    void writeLists(const MacLoadedWorkspace &loaded);
    void writeOrganization(const MacLoadedWorkspace &loaded);

    QPointer<MacDataStore> m_store;
    FollowUps m_followUps;
};
