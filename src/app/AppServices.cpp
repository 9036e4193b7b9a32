#include "app/AppServices.h"

#include "design/QmlEngineServices.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/SystemClock.h"
#include "ui/projectpage/ProjectPageFactory.h"

#include <QtCore/QTimeZone>

AppServices::AppServices()
    : clock(std::make_shared<SystemClock>()), timers(std::make_shared<zelvor::async::SystemTimerSource>()),
      theme(&desktopSettings), motion(&desktopSettings),
      notificationCenter(QStringLiteral("Zelvor"), ApplicationIdentity::identifier()), pushRegistrar(defaults),
      deviceTokens(backend.client()),
      push(notificationCenter, pushRegistrar, deviceTokens, defaults, [this] { return currentUserId(); }),
      auth(backend.client(), clock), avatars(avatarNetwork), directory(backend.client(), directoryServices()),
      notifications(backend.client(), [this] { return currentUserId(); }), tasksRealtime(backend.client(), timers),
      activityRealtime(backend.client(), timers), cache(cacheKeychain),
      dayClock(CalendarContext::system(), timers, [] { return QTimeZone::systemTimeZone(); }), store(storeServices()),
      scrollMemory([this] { return theme.interfaceScale(); }), sidebarMemory(defaults), taskPageMemory(defaults),
      projectPageMemory(defaults), workspace(workspaceParts()), taskMoves(backend.client()),
      activityLog(backend.client()), taskPages(taskPageServices()), projectPages(projectPageServices()),
      personalProjects(backend.client(), store, [this] { return currentUserId(); })
{
    auth.setPushHandler(&push);
    // The day rolls over at midnight, after the computer wakes and when the time zone changes.
    timeEvents.install();
    dayClock.followSystemEvents(timeEvents);
}

// The workspace (with its realtime channels) goes first: its teardown may still reach the
// services declared before it.
AppServices::~AppServices() = default;

void AppServices::provideTo(QQmlEngine &engine)
{
    QmlEngineServices::provide(engine, theme);
    QmlEngineServices::provide(engine, motion);
    QmlEngineServices::provide(engine, avatars);
    QmlEngineServices::provide(engine, scrollMemory);
    QmlEngineServices::provide(engine, directory);
    QmlEngineServices::provide<TaskPageFactory>(engine, taskPages);
    QmlEngineServices::provide<ProjectPageFactory>(engine, projectPages);
    QmlEngineServices::provide<MacPersonalProjectCreator>(engine, personalProjects);
}

TaskPageEnvironment AppServices::taskPageEnvironment()
{
    TaskPageEnvironment environment;
    environment.client = &backend.client();
    environment.store = &store;
    environment.directory = &directory;
    environment.realtime = &tasksRealtime;
    environment.activityRealtime = &activityRealtime;
    environment.notifications = &notifications;
    environment.attachmentNotices = &attachmentNotices;
    environment.currentUserId = [this] { return currentUserId(); };
    environment.timers = timers;
    return environment;
}

DirectoryStore::Services AppServices::directoryServices()
{
    DirectoryStore::Services services;
    services.avatars = &avatars;
    return services;
}

MacDataStoreServices AppServices::storeServices()
{
    MacDataStoreServices services;
    services.currentUserId = [this] { return currentUserId(); };
    services.profileById = [this](const QUuid &id) -> std::optional<Profile> {
        const auto found = directory.profilesById().constFind(id);
        if (found == directory.profilesById().cend())
            return std::nullopt;
        return *found;
    };
    services.dayClockOffset = [this] { return dayClock.offset(); };
    return services;
}

MacWorkspaceAssembly::Parts AppServices::workspaceParts()
{
    return MacWorkspaceAssembly::Parts{
        backend.client(),
        directory,
        tasksRealtime,
        activityRealtime,
        cache,
        store,
        badgeInputs,
        timers,
        [this] { return currentUserId(); },
        [this] { scrollMemory.clear(); },
    };
}

AppTaskPageFactory::Services AppServices::taskPageServices()
{
    return AppTaskPageFactory::Services{
        store,          directory, workspace.pipelineRanks(), taskMoves, activityLog,
        taskPageMemory, dayClock,  taskPageEnvironment(),
    };
}

AppProjectPageFactory::Services AppServices::projectPageServices()
{
    return AppProjectPageFactory::Services{store, directory, projectPageMemory, taskPageMemory, taskPageEnvironment()};
}
