#pragma once

#include "store/MacLoadedWorkspace.h"
#include "store/MacWorkspaceFollowUps.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacDataStore;

// Hands one loaded workspace to the store in a single step (MacDataStore::applyLoadedWorkspace).
// When projects the store knew have gone, the disk cache and remembered scroll positions are
// cleared first. Afterwards it starts the directory refresh and the feeds.
// GUI thread only.
class MacWorkspaceApplier final {
public:
    // `followUps` must outlive the applier.
    MacWorkspaceApplier(MacDataStore &store, MacWorkspaceFollowUps &followUps);

    // `isCurrent` is the load's own check (not cancelled, same owner, user and authorisation);
    // nothing is written while it fails.
    QCoro::Task<> apply(MacLoadedWorkspace loaded, std::function<bool()> isCurrent);

private:
    void logLoaded(const MacLoadedWorkspace &loaded) const;

    QPointer<MacDataStore> m_store;
    MacWorkspaceFollowUps &m_followUps;
};
