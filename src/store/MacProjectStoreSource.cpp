/*
 * Forwards project writes to the store with the owner fixed at construction. Once the store is
 * destroyed, the apply calls do nothing and remove answers false.
 */
#include "store/MacProjectStoreSource.h"

#include "store/MacDataStore.h"

MacProjectStoreSource::MacProjectStoreSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

void MacProjectStoreSource::apply(const Project &project) const
{
    if (m_store)
        m_store->applyLocalProject(project, m_owner);
}

void MacProjectStoreSource::applyRestored(const Project &project, const QList<TaskItem> &tasks) const
{
    if (m_store)
        m_store->applyRestoredProject(project, tasks, m_owner);
}

bool MacProjectStoreSource::remove(const QUuid &projectId) const
{
    return m_store && m_store->removeProject(projectId, m_owner);
}
