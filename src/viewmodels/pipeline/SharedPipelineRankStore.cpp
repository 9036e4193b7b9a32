/*
 * Holds the application's one PipelineRankStore, built over a directory adapter and an activity
 * log service on the backend client. It empties the store whenever a different account's workspace
 * starts or the user signs out.
 */
#include "viewmodels/pipeline/SharedPipelineRankStore.h"

// m_store is built from m_directory and m_activityLog, so both are initialised before it.
SharedPipelineRankStore::SharedPipelineRankStore(zelvor::backend::BackendClient &client,
                                                 PipelineRankStore::CurrentUserId currentUserId,
                                                 DirectoryStore &directory, std::shared_ptr<const Clock> clock)
    : m_directory(directory), m_activityLog(client),
      m_store(client, std::move(currentUserId), m_directory, m_activityLog, std::move(clock))
{
}

SharedPipelineRankStore::~SharedPipelineRankStore() = default;

void SharedPipelineRankStore::workspaceStarted(const QUuid &userId)
{
    // The first workspace only records its owner. The same account starting again keeps the ranks;
    // only a different account resets the store.
    if (m_owner && *m_owner != userId)
        m_store.reset();
    m_owner = userId;
}

void SharedPipelineRankStore::signedOut()
{
    // The owner is cleared as well, so the next workspace to start is treated as the first.
    m_store.reset();
    m_owner.reset();
}
