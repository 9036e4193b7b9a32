#include "viewmodels/pipeline/TeamPipelineServices.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/AuthService.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"

TeamPipelineServices TeamPipelineServices::shared()
{
    TeamPipelineServices services;
    services.client = &SupabaseService::shared().client();
    services.currentUserId = [] { return AuthService::shared().currentUserId(); };
    services.directory = &DirectoryStore::shared();
    services.notifications = &NotificationAPIService::shared();
    services.realtime = &TasksRealtimeService::shared();
    services.clock = SystemClock::shared();
    services.calendar = [] { return CalendarContext::system(); };
    services.timers = zelvor::async::SystemTimerSource::shared();
    return services;
}
