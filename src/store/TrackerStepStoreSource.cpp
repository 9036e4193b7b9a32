/*
 * Passes milestone step writes to the workspace store with the bound owner attached. Once the
 * QPointer to the store clears, every write is dropped without effect.
 */
#include "store/TrackerStepStoreSource.h"

#include "store/MacDataStore.h"

TrackerStepStoreSource::TrackerStepStoreSource(MacDataStore &store, const QUuid &owner)
    : m_store(&store), m_owner(owner)
{
}

void TrackerStepStoreSource::apply(const TrackerStep &step) const
{
    if (m_store)
        m_store->applyTrackerStep(step, m_owner);
}

void TrackerStepStoreSource::remove(const QUuid &stepId) const
{
    if (m_store)
        m_store->removeTrackerStep(stepId, m_owner);
}
