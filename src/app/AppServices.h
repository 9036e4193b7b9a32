#pragma once

#include "app/AppActivityPageFactory.h"
#include "app/AppCalendarPageFactory.h"
#include "app/AppCheckInsPageFactory.h"
#include "app/AppHomePageFactory.h"
#include "app/AppNotificationPageFactory.h"
#include "app/AppPipelinePageFactory.h"
#include "app/AppProjectPageFactory.h"
#include "app/AppQuickAddFactory.h"
#include "app/AppSearchPanelFactory.h"
#include "app/AppSettingsPageFactory.h"
#include "app/AppStatusUpdatesPageFactory.h"
#include "app/AppTaskPageFactory.h"
#include "app/AppTrackersPageFactory.h"
#include "app/AppWorkspaceLifecycle.h"
#include "app/MacPersonalProjectsBridge.h"
#include "design/MacMotion.h"
#include "design/Theme.h"
#include "platform/desktop/DesktopSettingsPortal.h"
#include "platform/desktop/FreedesktopNotificationCenter.h"
#include "platform/desktop/InstallationTokenRegistrar.h"
#include "platform/desktop/SystemTimeEvents.h"
#include "platform/security/SecretServiceKeychain.h"
#include "platform/settings/UserDefaults.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/PersonalTabBadgeInputChannel.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "services/session/AuthService.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/PushNotificationService.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"
#include "services/workspace/ActivityLogService.h"
#include "store/MacDataCache.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "ui/projectpage/MacProjectPresentationMemory.h"
#include "ui/scroll/MacScrollMemory.h"
#include "ui/shell/MacSidebarMemory.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTaskRepositoryMoveWriter.h"
#include "viewmodels/pipeline/SharedPipelineRankStore.h"
#include "viewmodels/tasks/TaskAttachmentNotices.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtNetwork/QNetworkAccessManager>

#include <memory>

class Clock;
class QQmlEngine;

namespace zelvor::async {
class TimerSource;
}

// The application's long-lived services, each made once, in the order the members are declared,
// and destroyed in the reverse order: settings, clocks and the desktop's settings first, then
// the backend client and the session over it, the people directory, the realtime channels, the
// disk cache, the day clock and the workspace store, the pages' memories, the store's
// repositories, its loading and realtime half and the pipeline ranks beside it, and last the
// workspace's lifecycle and the factories the pages are made by. Everything else gets them from
// here by reference.
// GUI thread.
class AppServices final {
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    // Hands `engine` what the objects it makes itself ask for: the theme, the motion, the avatar
    // cache, the scroll memory, the relative time formatter and the pages' factories.
    void provideTo(QQmlEngine &engine);

    // The task pages' collaborators, as every view model of the application gets them.
    TaskPageEnvironment taskPageEnvironment();

    zelvor::settings::UserDefaults defaults;
    const std::shared_ptr<const Clock> clock;
    const std::shared_ptr<zelvor::async::TimerSource> timers;
    const std::shared_ptr<RelativeTimeFormatter> relativeTime;
    zelvor::desktop::DesktopSettingsPortal desktopSettings;
    Theme theme;
    MacMotion motion;
    SupabaseService backend;
    zelvor::desktop::FreedesktopNotificationCenter notificationCenter;
    zelvor::desktop::InstallationTokenRegistrar pushRegistrar;
    DeviceTokenRepository deviceTokens;
    PushNotificationService push;
    AuthService auth;
    QNetworkAccessManager avatarNetwork;
    AvatarImageCache avatars;
    DirectoryStore directory;
    NotificationAPIService notifications;
    TasksRealtimeService tasksRealtime;
    MacActivityRealtimeService activityRealtime;
    zelvor::security::SecretServiceKeychain cacheKeychain;
    MacDataCache cache;
    zelvor::desktop::SystemTimeEvents timeEvents;
    MacDayClock dayClock;
    MacDataStore store;
    PersonalTabBadgeInputChannel badgeInputs;
    TaskAttachmentNotices attachmentNotices;
    MacScrollMemory scrollMemory;
    MacSidebarMemory sidebarMemory;
    MacTaskPagePresentationMemory taskPageMemory;
    MacProjectPresentationMemory projectPageMemory;
    MacStoreRepositories storeRepositories;
    MacStoreSync storeSync;
    SharedPipelineRankStore pipelineRanks;
    AppWorkspaceLifecycle workspace;
    MacTaskRepositoryMoveWriter taskMoves;
    ActivityLogService activityLog;
    AppTaskPageFactory taskPages;
    AppSettingsPageFactory settingsPages;
    AppPipelinePageFactory pipelinePage;
    AppNotificationPageFactory notificationPages;
    AppActivityPageFactory activityPages;
    AppSearchPanelFactory searchPanels;
    AppStatusUpdatesPageFactory statusUpdatesPages;
    AppQuickAddFactory quickAdd;
    AppCalendarPageFactory calendarPages;
    AppProjectPageFactory projectPages;
    AppTrackersPageFactory trackersPages;
    MacPersonalProjectsBridge personalProjects;
    AppCheckInsPageFactory checkInsPages;
    AppHomePageFactory homePages;

private:
    std::optional<QUuid> currentUserId() const { return auth.currentUserId(); }
    DirectoryStore::Services directoryServices();
    MacDataStoreServices storeServices();
    MacStoreSync::Environment storeSyncEnvironment();
    AppWorkspaceLifecycle::Parts workspaceParts();
    AppTaskPageFactory::Services taskPageServices();
    MacSettingsEnvironment settingsEnvironment();
    AppPipelinePageFactory::Services pipelinePageServices();
    QuickAddServices quickAddServices();
    AppCalendarPageFactory::Services calendarPageServices();
    AppProjectPageFactory::Services projectPageServices();
    MacCheckInsServices checkInsPageServices();
    AppTrackersPageFactory::Services trackersPageServices();
};
