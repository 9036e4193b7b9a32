/*
 * Forwards check-in writes and removals to the store under the owner it was made for, and does
 * nothing once the store is destroyed.
 */
#include "store/MacCheckInStoreSource.h"

#include "store/MacDataStore.h"

MacCheckInStoreSource::MacCheckInStoreSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

void MacCheckInStoreSource::apply(const CheckIn &checkIn) const
{
    if (m_store)
        m_store->applyCheckIn(checkIn, m_owner);
}

void MacCheckInStoreSource::remove(const QUuid &checkInId) const
{
    if (m_store)
        m_store->removeCheckIn(checkInId, m_owner);
}
