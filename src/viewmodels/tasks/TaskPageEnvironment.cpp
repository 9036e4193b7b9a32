#include "viewmodels/tasks/TaskPageEnvironment.h"

#include "platform/async/SystemTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/AuthService.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"

#include <QtGui/QDesktopServices>

TaskPageEnvironment TaskPageEnvironment::shared()
{
    TaskPageEnvironment environment;
    environment.client = &SupabaseService::shared().client();
    environment.directory = &DirectoryStore::shared();
    environment.realtime = &TasksRealtimeService::shared();
    environment.activityRealtime = &MacActivityRealtimeService::shared();
    environment.notifications = &NotificationAPIService::shared();
    environment.currentUserId = [] { return AuthService::shared().currentUserId(); };
    environment.timers = zelvor::async::SystemTimerSource::shared();
    return environment;
}

quint64 TaskPageEnvironment::authorizationEpoch() const
{
    return realtime ? realtime->authorizationEpoch() : 0;
}

bool TaskPageEnvironment::openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
