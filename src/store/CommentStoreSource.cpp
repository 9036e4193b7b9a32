/*
 * Hands comment refreshes and applies to the store with the bound owner. Each call does nothing
 * once the weak store pointer has cleared.
 */
#include "store/CommentStoreSource.h"

#include "store/MacDataStore.h"

namespace {

// Takes the store pointer and owner by value, so the coroutine keeps its own copies. The store is
// checked when the work runs, not when it is created.
QCoro::Task<> refreshCommentsOf(QPointer<MacDataStore> store, QUuid owner, QUuid projectId)
{
    if (store)
        co_await store->refreshComments(projectId, owner);
}

} // namespace

CommentStoreSource::CommentStoreSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

QCoro::Task<> CommentStoreSource::refresh(const QUuid &projectId) const
{
    return refreshCommentsOf(m_store, m_owner, projectId);
}

void CommentStoreSource::apply(const Comment &comment) const
{
    if (m_store)
        m_store->applyComment(comment, m_owner);
}
