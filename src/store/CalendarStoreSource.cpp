/*
 * Forwards calendar item applies and removals to the store together with the bound owner. Each
 * call is skipped once the weak store pointer has cleared.
 */
#include "store/CalendarStoreSource.h"

#include "store/MacDataStore.h"

CalendarStoreSource::CalendarStoreSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

void CalendarStoreSource::apply(const CalendarItem &item) const
{
    if (m_store)
        m_store->applyCalendarItem(item, m_owner);
}

void CalendarStoreSource::remove(const QUuid &itemId) const
{
    if (m_store)
        m_store->removeCalendarItem(itemId, m_owner);
}
