#pragma once

#include "store/MacDataStore.h"
#include "store/MacStoreLocalWrites.h"

// What only tests do to a store: lay out a workspace without a load, and move it between phases.
// Production code changes the store through its operations.
class MacDataStoreTestPeer {
public:
    static MacWorkspaceState &state(MacDataStore &store) { return store.m_state; }
    static void setOwner(MacDataStore &store, std::optional<QUuid> owner) { store.m_ownerId = owner; }
    static void setPhase(MacDataStore &store, MacDataStore::Phase phase) { store.setPhase(std::move(phase)); }
    static void bumpRevision(MacDataStore &store, MacStoreChange change = MacStoreChange::all())
    {
        store.bumpRevision(std::move(change));
    }
    static MacDataStore::ProjectLedger &projectLedger(MacDataStore &store) { return store.m_projectMutations; }
    static MacDataStore::SectionLedger &sectionLedger(MacDataStore &store) { return store.m_sectionMutations; }
    static void applyProject(MacDataStore &store, const Project &project, const QUuid &user)
    {
        MacStoreLocalWrites::placeProject(store.m_state, project, user);
    }

    static MacStoreLoadBookkeeping &loads(MacDataStore &store) { return store.m_loads; }
    static bool claimOwner(MacDataStore &store, const QUuid &user, bool allowInvalidatedAuthorization)
    {
        return store.claimOwner(user, allowInvalidatedAuthorization);
    }
    static void resetWorkspaceState(MacDataStore &store) { store.resetWorkspaceState(); }
    static void pruneDetachedData(MacDataStore &store, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds)
    {
        store.pruneDetachedData(projectIds, taskIds);
    }

    // The store as a finished load leaves it for the owner: owned, ledgers bound, ready.
    static void makeReady(MacDataStore &store, const QUuid &owner)
    {
        store.m_ownerId = owner;
        store.m_projectMutations.resetForOwner(owner);
        store.m_sectionMutations.resetForOwner(owner);
        store.setPhase({MacDataStore::Phase::ready, {}});
    }
};
