#include "store/MacStoreFeedLoader.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;
using zelvor::async::runToEnd;

namespace {

// A feed request's answer, or nothing when it failed.
template <typename T>
QCoro::Task<std::optional<T>> answerOrNothing(QCoro::Task<T> request)
{
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return std::nullopt;
    }
}

template <typename T>
zelvor::async::SharedTask<std::optional<T>> startFeed(QCoro::Task<T> request)
{
    return zelvor::async::SharedTask<std::optional<T>>::start(answerOrNothing(std::move(request)));
}

template <typename T>
zelvor::async::SharedTask<std::optional<T>> noAnswer()
{
    return zelvor::async::SharedTask<std::optional<T>>::start(
        []() -> QCoro::Task<std::optional<T>> { co_return std::nullopt; }());
}

// The feed rows about projects and tasks the store holds; rows about people always stay, and
// an event without a project only with the store's own organisation.
void keepInScope(MacDataStore &store, const QSet<QUuid> &projects, const QSet<QUuid> &tasks)
{
    store.activity.removeIf([&](const ActivityEvent &event) {
        switch (event.targetType) {
        case ActivityEvent::TargetType::task:
            return !tasks.contains(event.targetId);
        case ActivityEvent::TargetType::project:
            return !projects.contains(event.targetId);
        case ActivityEvent::TargetType::user:
            return false;
        }
        return false;
    });
    store.latestStatusUpdateByTask = MacDataStore::keepEntriesForIds(store.latestStatusUpdateByTask, tasks);
    store.latestUpdateByTask = MacDataStore::keepEntriesForIds(store.latestUpdateByTask, tasks);
    store.taskViews.removeIf([&](const TaskView &view) { return !tasks.contains(view.taskId); });
    store.calendarItems.removeIf([&](const CalendarItem &item) {
        return item.projectId ? !projects.contains(*item.projectId) : item.organizationName != store.orgName;
    });
    store.notifications.removeIf([&](const AppNotification &notification) {
        return (notification.projectId && !projects.contains(*notification.projectId))
            || (notification.taskId && !tasks.contains(*notification.taskId));
    });
    store.trackerStepsByProject = MacDataStore::keepEntriesForIds(store.trackerStepsByProject, projects);
    store.cycleTrackers.removeIf([&](const CycleTracker &tracker) { return !projects.contains(tracker.projectId); });
}

} // namespace

struct MacStoreFeedLoader::Fetched {
    std::optional<QList<ActivityEvent>> activity;
    std::optional<StatusUpdateRepository::LatestUpdates> latest;
    std::optional<QList<TaskView>> taskViews;
    std::optional<QList<CheckIn>> checkIns;
    std::optional<QList<CalendarItem>> calendarItems;
    std::optional<QList<AppNotification>> notifications;
    std::optional<QList<TrackerStep>> trackerSteps;
    std::optional<QList<CycleTracker>> cycleTrackers;
};

MacStoreFeedLoader::MacStoreFeedLoader(MacDataStore &store, MacStoreFeedSources sources, QObject *parent)
    : QObject(parent), m_store(&store), m_sources(std::move(sources))
{
}

void MacStoreFeedLoader::startFeeds(const QUuid &user, std::optional<QString> organizationName, bool checkInsEnabled)
{
    if (!m_store)
        return;
    const quint64 generation = ++m_generation;
    m_store->calendarItemsReady = false;
    ++m_running;
    QPointer<MacStoreFeedLoader> self(this);
    auto body = [](QPointer<MacStoreFeedLoader> loader, QCoro::Task<> feeds) -> QCoro::Task<> {
        co_await std::move(feeds);
        if (loader)
            --loader->m_running;
    };
    zelvor::async::SharedTask<bool>::start(
        runToEnd(body(self, loadFeeds(user, std::move(organizationName), checkInsEnabled, generation))));
}

void MacStoreFeedLoader::cancel()
{
    ++m_generation;
}

bool MacStoreFeedLoader::isCurrent(const QUuid &user, quint64 generation) const
{
    return m_store && generation == m_generation && m_store->ownerId == user;
}

QCoro::Task<> MacStoreFeedLoader::loadFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled,
                                            quint64 generation)
{
    QPointer<MacStoreFeedLoader> self(this);
    QList<QUuid> openTaskIds;
    {
        QSet<QUuid> seen;
        for (const TaskItem &task : m_store->activeTasks) {
            if (!seen.contains(task.id)) {
                seen.insert(task.id);
                openTaskIds.append(task.id);
            }
        }
    }
    // The sources are called on the member, which outlives the requests: a coroutine closure
    // must stay alive while its coroutine runs.
    const MacStoreFeedSources &sources = m_sources;
    auto activity = sources.fetchRecentActivity ? startFeed(sources.fetchRecentActivity(activityLimit))
                                                : noAnswer<QList<ActivityEvent>>();
    auto latest = sources.fetchLatestUpdates ? startFeed(sources.fetchLatestUpdates(openTaskIds))
                                             : noAnswer<StatusUpdateRepository::LatestUpdates>();
    auto views = sources.fetchTaskViews ? startFeed(sources.fetchTaskViews(user, openTaskIds)) : noAnswer<QList<TaskView>>();
    const bool askCheckIns = checkInsEnabled && organizationName && !organizationName->isEmpty() && sources.fetchRecentCheckIns;
    auto checkIns = askCheckIns ? startFeed(sources.fetchRecentCheckIns(*organizationName, checkInLimit))
                                : noAnswer<QList<CheckIn>>();
    // Check-ins that are off, or an organisation without a name, mean no check-ins at all.
    auto calendar = sources.fetchCalendarItems ? startFeed(sources.fetchCalendarItems()) : noAnswer<QList<CalendarItem>>();
    auto notifications = sources.fetchNotifications ? startFeed(sources.fetchNotifications(user))
                                                    : noAnswer<QList<AppNotification>>();
    const QList<QUuid> visible(m_store->visibleProjectIds.cbegin(), m_store->visibleProjectIds.cend());
    auto steps = sources.fetchTrackerSteps ? startFeed(sources.fetchTrackerSteps(visible)) : noAnswer<QList<TrackerStep>>();
    auto trackers = sources.fetchCycleTrackers ? startFeed(sources.fetchCycleTrackers()) : noAnswer<QList<CycleTracker>>();

    Fetched fetched;
    fetched.activity = co_await activity.result();
    fetched.latest = co_await latest.result();
    fetched.taskViews = co_await views.result();
    fetched.checkIns = co_await checkIns.result();
    if (!askCheckIns)
        fetched.checkIns = QList<CheckIn>();
    fetched.calendarItems = co_await calendar.result();
    fetched.notifications = co_await notifications.result();
    fetched.trackerSteps = co_await steps.result();
    fetched.cycleTrackers = co_await trackers.result();
    if (!self || !isCurrent(user, generation))
        co_return;

    if (m_sources.prefetchProfiles) {
        QSet<QUuid> authors;
        if (fetched.latest) {
            for (const StatusUpdate &update : fetched.latest->rows)
                authors.insert(update.userId);
        }
        co_await m_sources.prefetchProfiles(authors);
    }
    if (!self || !isCurrent(user, generation))
        co_return;
    applyFeeds(fetched);
}

QSet<QUuid> MacStoreFeedLoader::feedTaskScope() const
{
    QSet<QUuid> scope;
    const auto gather = [&](const StoreList<TaskItem> &tasks) {
        for (const TaskItem &task : tasks)
            scope.insert(task.id);
    };
    gather(m_store->activeTasks);
    gather(m_store->focusTasks);
    gather(m_store->personalActiveTasks);
    gather(m_store->personalFocusTasks);
    for (const StoreList<TaskItem> &completed : m_store->completedByProject)
        gather(completed);
    return scope;
}

void MacStoreFeedLoader::applyFeeds(const Fetched &fetched)
{
    MacDataStore &store = *m_store;
    // A feed whose request failed keeps its previous rows; the scope prune below still drops
    // those of projects and tasks the store no longer holds.
    if (fetched.activity)
        store.activity = *fetched.activity;
    if (fetched.latest) {
        store.latestStatusUpdateByTask = fetched.latest->rows;
        store.latestUpdateByTask = fetched.latest->timestamps;
    }
    if (fetched.taskViews)
        store.taskViews = *fetched.taskViews;
    if (fetched.checkIns)
        store.checkIns = *fetched.checkIns;
    if (fetched.calendarItems) {
        store.calendarItems = *fetched.calendarItems;
        store.calendarItemsReady = true;
    }
    if (fetched.notifications)
        store.notifications = *fetched.notifications;
    if (fetched.trackerSteps)
        store.trackerStepsByProject = MacDataStore::groupTrackerStepsByProject(*fetched.trackerSteps);
    if (fetched.cycleTrackers)
        store.cycleTrackers = *fetched.cycleTrackers;
    keepInScope(store, store.knownProjectIds, feedTaskScope());
    store.feedsReady = true;
    store.bumpRevision();
    if (store.hooks().scheduleCacheSave)
        store.hooks().scheduleCacheSave(store);

    int unread = 0;
    for (const AppNotification &notification : store.notifications)
        unread += notification.read ? 0 : 1;
    int milestones = 0;
    for (const QList<TrackerStep> &projectSteps : store.trackerStepsByProject)
        milestones += projectSteps.size();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS store feeds loaded %{public}ld activity row(s), %{public}ld check-in(s), %{public}ld calendar item(s), "
        u"%{public}ld task(s) with updates, %{public}ld view row(s), %{public}ld notification(s) (%{public}ld unread), "
        u"%{public}ld milestone(s) across %{public}ld project(s), %{public}ld cycle tracker(s)",
        {QString::number(store.activity.size()), QString::number(store.checkIns.size()),
         QString::number(store.calendarItems.size()), QString::number(store.latestUpdateByTask.size()),
         QString::number(store.taskViews.size()), QString::number(store.notifications.size()), QString::number(unread),
         QString::number(milestones), QString::number(store.trackerStepsByProject.size()),
         QString::number(store.cycleTrackers.size())});
    prefetchFeedProfiles();
    emit feedsApplied();
}

void MacStoreFeedLoader::prefetchFeedProfiles()
{
    QSet<QUuid> people;
    for (const ActivityEvent &event : m_store->activity)
        people.insert(event.userId);
    for (const CheckIn &checkIn : m_store->checkIns)
        people.insert(checkIn.userId);
    for (const AppNotification &notification : m_store->notifications) {
        if (notification.actorId)
            people.insert(*notification.actorId);
    }
    if (people.isEmpty() || !m_sources.prefetchProfiles)
        return;
    // Not awaited: names and avatars arrive in the directory when they arrive.
    zelvor::async::SharedTask<bool>::start(runToEnd(m_sources.prefetchProfiles(people)));
}
