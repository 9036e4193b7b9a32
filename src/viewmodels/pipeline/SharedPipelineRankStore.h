#pragma once

#include "services/directory/DirectoryPipelineDirectory.h"
#include "services/tasks/PipelineRankStore.h"
#include "services/workspace/ActivityLogService.h"

#include <QtCore/QUuid>

#include <functional>
#include <optional>

// The application's one pipeline rank store, over the backend client, the signed-in user and the
// people directory. The application's composition root makes the one instance, hands its store
// to the pages and tells it when an account's workspace starts and when the user signs out; the
// ranks it holds are forgotten at sign-out and whenever another account's workspace starts, so
// one account's pipelines never show to the next. GUI thread.
class SharedPipelineRankStore final {
public:
    SharedPipelineRankStore(zelvor::backend::BackendClient &client, PipelineRankStore::CurrentUserId currentUserId,
                            DirectoryStore &directory, std::shared_ptr<const Clock> clock = nullptr);
    ~SharedPipelineRankStore();
    SharedPipelineRankStore(const SharedPipelineRankStore &) = delete;
    SharedPipelineRankStore &operator=(const SharedPipelineRankStore &) = delete;

    PipelineRankStore &store() { return m_store; }

    void workspaceStarted(const QUuid &userId);
    void signedOut();

private:
    DirectoryPipelineDirectory m_directory;
    ActivityLogService m_activityLog;
    PipelineRankStore m_store;
    // The account whose ranks the store may hold.
    std::optional<QUuid> m_owner;
};
