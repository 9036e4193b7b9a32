#include "viewmodels/pipeline/SharedPipelineRankStore.h"

#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryPipelineDirectory.h"
#include "services/session/AuthService.h"
#include "services/session/SupabaseService.h"
#include "services/workspace/ActivityLogService.h"

#include <QtCore/QCoreApplication>

PipelineRankStore &sharedPipelineRankStore()
{
    static DirectoryPipelineDirectory directory(DirectoryStore::shared());
    static ActivityLogService activityLog(SupabaseService::shared().client());
    static PipelineRankStore *store = [] {
        AuthService &auth = AuthService::shared();
        auto *made = new PipelineRankStore(
            SupabaseService::shared().client(), [&auth] { return auth.currentUserId(); }, directory, activityLog,
            SystemClock::shared(), QCoreApplication::instance());
        // Sign-out and a change of account both leave nothing of the former owner's pipelines.
        auto owner = std::make_shared<std::optional<QUuid>>(auth.currentUserId());
        QObject::connect(&auth, &AuthService::stateChanged, made, [made, owner](const AuthState &state) {
            if (state.userId() == *owner)
                return;
            *owner = state.userId();
            made->reset();
        });
        return made;
    }();
    return *store;
}
