#include "viewmodels/pipeline/SharedPipelineRankStore.h"

#include <QtCore/QtGlobal>

namespace {

SharedPipelineRankStore *&living()
{
    static SharedPipelineRankStore *instance = nullptr;
    return instance;
}

} // namespace

SharedPipelineRankStore::SharedPipelineRankStore(zelvor::backend::BackendClient &client,
                                                 PipelineRankStore::CurrentUserId currentUserId,
                                                 DirectoryStore &directory, std::shared_ptr<const Clock> clock)
    : m_directory(directory), m_activityLog(client),
      m_store(client, std::move(currentUserId), m_directory, m_activityLog, std::move(clock))
{
    Q_ASSERT_X(!living(), "SharedPipelineRankStore", "the process has one pipeline rank store");
    living() = this;
}

SharedPipelineRankStore::~SharedPipelineRankStore()
{
    if (living() == this)
        living() = nullptr;
}

void SharedPipelineRankStore::workspaceStarted(const QUuid &userId)
{
    if (m_owner && *m_owner != userId)
        m_store.reset();
    m_owner = userId;
}

void SharedPipelineRankStore::signedOut()
{
    m_store.reset();
    m_owner.reset();
}

PipelineRankStore &sharedPipelineRankStore()
{
    SharedPipelineRankStore *instance = living();
    if (!instance)
        qFatal("The pipeline rank store was asked for before the application made it.");
    return instance->store();
}
