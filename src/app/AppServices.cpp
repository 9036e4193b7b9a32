/*
 * Constructs the application's long-lived services and connects them to each other. The
 * initialiser list builds the members in declaration order. A helper called from it, such as
 * storeServices or taskPageEnvironment, therefore runs while later members are still unbuilt, and
 * it takes only their addresses. The lambdas that capture this reach other members only when they
 * are called. The constructor body then links push, the sign-in hold, the badge inputs and the
 * time events. provideTo exposes the services and factories to a QML engine, and the private
 * builders assemble each factory's bundle of references.
 */
#include "app/AppServices.h"

#include "design/QmlEngineServices.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/SystemClock.h"
#include "store/MacCacheSaveScheduler.h"
#include "ui/projectpage/ProjectPageFactory.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/notifications/NotificationsViewModelFactory.h"

#include <QtCore/QTimeZone>

// Every currentUserId lambda asks auth at call time. Push is built before auth, so it can hold
// such a lambda but cannot call it during construction. The day clock's time zone and the scroll
// memory's interface scale are likewise read on each call rather than fixed here.
AppServices::AppServices()
    : clock(std::make_shared<SystemClock>()), timers(std::make_shared<zelvor::async::SystemTimerSource>()),
      relativeTime(std::make_shared<RelativeTimeFormatter>(QLocale::system(), QTimeZone::systemTimeZone())),
      theme(&desktopSettings), motion(&desktopSettings),
      notificationCenter(QStringLiteral("Zelvor"), ApplicationIdentity::identifier()), pushRegistrar(defaults),
      deviceTokens(backend.client()),
      push(notificationCenter, pushRegistrar, deviceTokens, defaults, [this] { return currentUserId(); }),
      auth(backend.client(), clock), avatars(avatarNetwork), directory(backend.client(), directoryServices()),
      notifications(backend.client(), [this] { return currentUserId(); }), tasksRealtime(backend.client(), timers),
      activityRealtime(backend.client(), timers), cache(cacheKeychain),
      dayClock(CalendarContext::system(), timers, [] { return QTimeZone::systemTimeZone(); }), store(storeServices()),
      scrollMemory([this] { return theme.interfaceScale(); }), sidebarMemory(defaults), taskPageMemory(defaults),
      projectPageMemory(defaults), storeRepositories(backend.client(), &directory),
      storeSync(store, storeSyncEnvironment()), pipelineRanks(
                                                    backend.client(), [this] { return currentUserId(); }, directory),
      workspace(workspaceParts()), taskMoves(backend.client()), activityLog(backend.client()),
      taskPages(taskPageServices()), settingsPages([this] { return settingsEnvironment(); }),
      pipelinePage(pipelinePageServices()), notificationPages(store, taskPageEnvironment()),
      activityPages(store, taskPageEnvironment()), searchPanels(store, taskPageEnvironment()),
      statusUpdatesPages(taskPageServices()), quickAdd(store, quickAddServices()),
      calendarPages(calendarPageServices()), projectPages(projectPageServices()), trackersPages(trackersPageServices()),
      personalProjects(backend.client(), store, [this] { return currentUserId(); }),
      checkInsPages(store, checkInsPageServices()), homePages(store, dayClock, taskPageEnvironment())
{
    auth.setPushHandler(&push);
    // A sign-in's device token claim and registration wait with the rest of the network work.
    push.setSignInHold(&workspace.networkHold());
    // The pipeline ranks announce their changes to the sidebar's badges.
    pipelineRanks.store().setBadgeInputs(&badgeInputs);
    // The day rolls over at midnight, after the computer wakes and when the time zone changes.
    timeEvents.install();
    // Time events are installed on the line before, so the day clock subscribes to an active
    // source.
    dayClock.followSystemEvents(timeEvents);
}

// The workspace (with its realtime channels) goes first: its teardown may still reach the
// services declared before it.
AppServices::~AppServices() = default;

// Each templated provide hands the engine a factory as the abstract interface named in the
// template argument, rather than as the concrete App factory.
void AppServices::provideTo(QQmlEngine &engine)
{
    QmlEngineServices::provide(engine, theme);
    QmlEngineServices::provide(engine, motion);
    QmlEngineServices::provide(engine, avatars);
    QmlEngineServices::provide(engine, scrollMemory);
    QmlEngineServices::provide(engine, directory);
    QmlEngineServices::provide(engine, *relativeTime);
    QmlEngineServices::provide<TaskPageFactory>(engine, taskPages);
    QmlEngineServices::provide<MacSettingsPageFactory>(engine, settingsPages);
    QmlEngineServices::provide<PipelinePageFactory>(engine, pipelinePage);
    QmlEngineServices::provide<NotificationPageFactory>(engine, notificationPages);
    QmlEngineServices::provide<ActivityPageFactory>(engine, activityPages);
    QmlEngineServices::provide<SearchPanelFactory>(engine, searchPanels);
    QmlEngineServices::provide<StatusUpdatesPageFactory>(engine, statusUpdatesPages);
    QmlEngineServices::provide<QuickAddComposerFactory>(engine, quickAdd);
    QmlEngineServices::provide<CalendarPageFactory>(engine, calendarPages);
    QmlEngineServices::provide<ProjectPageFactory>(engine, projectPages);
    QmlEngineServices::provide<TrackersPageFactory>(engine, trackersPages);
    QmlEngineServices::provide<MacPersonalProjectCreator>(engine, personalProjects);
    QmlEngineServices::provide<CheckInsPageFactory>(engine, checkInsPages);
    QmlEngineServices::provide<HomePageFactory>(engine, homePages);
}

// The timers are shared ownership; the client, directory and day clock are borrowed pointers into
// this object.
MacCheckInsServices AppServices::checkInsPageServices()
{
    return {&backend.client(), &directory, &dayClock, timers};
}

// Called afresh through the settings factory's stored lambda each time settings need an
// environment. Both the user id and the authorisation epoch are read when asked. makeNotifications
// builds a new model per user from a fresh task page environment.
MacSettingsEnvironment AppServices::settingsEnvironment()
{
    MacSettingsEnvironment environment;
    environment.client = &backend.client();
    environment.directory = &directory;
    environment.store = &store;
    environment.activityLog = &activityLog;
    environment.currentUserId = [this] { return currentUserId(); };
    environment.authorizationEpoch = [this] { return tasksRealtime.authorizationEpoch(); };
    environment.auth = &auth;
    environment.push = &push;
    environment.makeNotifications = [this](const QUuid &user) {
        return NotificationsViewModelFactory::make(store, user, taskPageEnvironment());
    };
    return environment;
}

// Returns a new value on every call, holding pointers to members and copies of the shared timers
// and formatter. The store, client, directory, realtime, notifications and attachment notices are
// all declared before the first factory initialised with it.
TaskPageEnvironment AppServices::taskPageEnvironment()
{
    TaskPageEnvironment environment;
    environment.client = &backend.client();
    environment.store = &store;
    environment.directory = &directory;
    environment.realtime = &tasksRealtime;
    environment.notifications = &notifications;
    environment.attachmentNotices = &attachmentNotices;
    environment.currentUserId = [this] { return currentUserId(); };
    environment.timers = timers;
    environment.relativeTime = relativeTime;
    return environment;
}

// Runs while directory is being initialised; avatars is declared earlier, so the pointer refers to
// a built cache.
DirectoryStore::Services AppServices::directoryServices()
{
    DirectoryStore::Services services;
    services.avatars = &avatars;
    return services;
}

// profileById looks the id up in the directory's profile map when called, returning nullopt for an
// unknown id. dayClockOffset likewise reads the day clock lazily.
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

// The cache operations come from the disk cache through MacCacheSaveScheduler. workingRevision
// reads the pipeline working revision gate on each call, and clearScrollMemory lets the sync empty
// the scroll memory.
MacStoreSync::Environment AppServices::storeSyncEnvironment()
{
    MacStoreSync::Environment environment;
    environment.repositories = &storeRepositories;
    environment.directory = &directory;
    environment.cache = MacCacheSaveScheduler::operationsOf(cache);
    environment.timers = timers;
    environment.authorizationEpoch = [this] { return tasksRealtime.authorizationEpoch(); };
    environment.workingRevision = [this] { return tasksRealtime.pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = [this] { scrollMemory.clear(); };
    return environment;
}

// Every reference here names a member declared before workspace, so all of them are built when the
// lifecycle receives them.
AppWorkspaceLifecycle::Parts AppServices::workspaceParts()
{
    return AppWorkspaceLifecycle::Parts{
        backend.client(), directory, tasksRealtime, activityRealtime, cache, store, storeSync, pipelineRanks, timers,
    };
}

// Both taskPages and statusUpdatesPages receive a bundle from this builder. Each gets its own copy
// with its own environment, but both share the same referenced services.
AppTaskPageFactory::Services AppServices::taskPageServices()
{
    return AppTaskPageFactory::Services{
        store,          directory, pipelineRanks.store(), taskMoves, activityLog,
        taskPageMemory, dayClock,  taskPageEnvironment(),
    };
}

// The board's calendar is the system calendar on every call, while the calendar page services ask
// the day clock.
AppPipelinePageFactory::Services AppServices::pipelinePageServices()
{
    TeamPipelineServices board;
    board.client = &backend.client();
    board.currentUserId = [this] { return currentUserId(); };
    board.directory = &directory;
    board.activityLog = &activityLog;
    board.notifications = &notifications;
    board.realtime = &tasksRealtime;
    board.clock = clock;
    board.calendar = [] { return CalendarContext::system(); };
    board.timers = timers;
    board.store = &store;
    board.attachmentNotices = &attachmentNotices;
    board.relativeTime = relativeTime;
    return AppPipelinePageFactory::Services{store, directory, taskPageMemory, taskMoves, activityLog, std::move(board)};
}

// The quick-add composers share the badge inputs and the pipeline ranks' store, and they also read
// the system calendar.
QuickAddServices AppServices::quickAddServices()
{
    QuickAddServices services;
    services.client = &backend.client();
    services.currentUserId = [this] { return currentUserId(); };
    services.directory = &directory;
    services.pipelineRanks = &pipelineRanks.store();
    services.activityLog = &activityLog;
    services.notifications = &notifications;
    services.badgeInputs = &badgeInputs;
    services.calendar = [] { return CalendarContext::system(); };
    return services;
}

// The team calendar asks the day clock for its calendar at each call, so it follows the day
// clock's present.
AppCalendarPageFactory::Services AppServices::calendarPageServices()
{
    TeamCalendarServices calendar;
    calendar.client = &backend.client();
    calendar.currentUserId = [this] { return currentUserId(); };
    calendar.directory = &directory;
    calendar.calendar = [this] { return dayClock.calendar(); };
    calendar.clock = clock;
    calendar.timers = timers;
    return AppCalendarPageFactory::Services{store, dayClock, std::move(calendar), taskPageEnvironment()};
}

// Aggregate initialisation fills the fields in declaration order up to dayClock. notificationTasks
// is set afterwards from storeSync, which is built before projectPages.
AppProjectPageFactory::Services AppServices::projectPageServices()
{
    AppProjectPageFactory::Services services{
        store,     directory,   projectPageMemory, taskPageMemory, taskPageEnvironment(), pipelineRanks.store(),
        taskMoves, activityLog, &dayClock};
    services.notificationTasks = &storeSync.notificationTasks();
    return services;
}

// A fresh task page environment is built for the trackers factory, which reads its client and
// calendar.
AppTrackersPageFactory::Services AppServices::trackersPageServices()
{
    return AppTrackersPageFactory::Services{store, directory, dayClock, taskPageEnvironment()};
}
