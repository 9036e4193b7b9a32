/*
 * Forwards cycle-tracker applies and removals to the store together with the bound owner. Each
 * call is skipped once the weak store pointer has cleared.
 */
#include "store/CycleTrackerStoreSource.h"

#include "store/MacDataStore.h"

CycleTrackerStoreSource::CycleTrackerStoreSource(MacDataStore &store, const QUuid &owner)
    : m_store(&store), m_owner(owner)
{
}

void CycleTrackerStoreSource::apply(const CycleTracker &tracker) const
{
    if (m_store)
        m_store->applyCycleTracker(tracker, m_owner);
}

void CycleTrackerStoreSource::remove(const QUuid &trackerId) const
{
    if (m_store)
        m_store->removeCycleTracker(trackerId, m_owner);
}
