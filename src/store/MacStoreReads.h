#pragma once

#include "models/Project.h"
#include "models/TaskPipelineRank.h"
#include "store/MacDataStorePhase.h"
#include "store/MacDataStoreServices.h"
#include "store/MacStatusUpdatePreview.h"
#include "store/MacWorkspaceState.h"
#include "store/StoreList.h"
#include "store/TaskStoreSnapshot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// What a user may read of the store's workspace: the snapshot and lists page models take, each
// given to the store's owner only and only while the store has something to show. A view of the
// store's parts for the length of one read; it changes nothing.
class MacStoreReads final {
public:
    MacStoreReads(const MacWorkspaceState &state, const MacDataStorePhase &phase, const std::optional<QUuid> &owner,
                  const MacDataStoreServices &services);

    bool ownsStore(const QUuid &user) const { return m_owner && *m_owner == user; }
    // Ready with live access for the user.
    bool isReadyFor(const QUuid &user) const;

    TaskStoreSnapshot snapshotFor(const QUuid &user) const;
    // The open team tasks with the id, as the snapshot for the user would list them, found
    // through the store's own index: a page looks up the rows a change names at any size.
    QList<TaskItem> activeTasksWithIdFor(const QUuid &taskId, const QUuid &user) const;
    StoreList<TaskPipelineRank> ranksFor(const QUuid &user) const;
    QList<Project> projectsFor(const QUuid &user) const;
    QString offlineBannerText() const;
    std::optional<MacStatusUpdatePreview> statusUpdatePreview(const QUuid &taskId, const QUuid &user) const;

private:
    const MacWorkspaceState &m_state;
    const MacDataStorePhase &m_phase;
    const std::optional<QUuid> &m_owner;
    const MacDataStoreServices &m_services;
};
