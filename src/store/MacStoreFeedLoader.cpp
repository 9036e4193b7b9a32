/*
 * Runs the feeds refresh. startFeeds takes a new generation, tells the store a refresh has begun
 * and launches loadFeeds detached, counting it in m_running until it ends. loadFeeds starts all
 * eight requests before awaiting any of them, and each is wrapped so that a failure becomes
 * nullopt. It then awaits them in turn and prefetches the authors of the latest status updates. It
 * applies the results only if the loader, the generation and the store owner are all still
 * current. Applying logs counts, starts an unawaited profile prefetch for the people the feeds
 * mention and emits feedsApplied.
 */
#include "store/MacStoreFeedLoader.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"

using zelvor::async::runToEnd;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// A feed request's answer, or nothing when it failed.
template <typename T>
QCoro::Task<std::optional<T>> answerOrNothing(QCoro::Task<T> request)
{
    // Any exception from the request becomes nullopt, so one failing feed cannot break the chain
    // of awaits on the others.
    try {
        co_return co_await std::move(request);
    } catch (...) {
        co_return std::nullopt;
    }
}

template <typename T>
zelvor::async::SharedTask<std::optional<T>> startFeed(QCoro::Task<T> request)
{
    // The request is started right away as a shared task, which is what lets all eight feeds run
    // together before the first await.
    return zelvor::async::SharedTask<std::optional<T>>::start(answerOrNothing(std::move(request)));
}

template <typename T>
zelvor::async::SharedTask<std::optional<T>> noAnswer()
{
    // This is an already finished answer of nothing, used when there are no sources.
    return zelvor::async::SharedTask<std::optional<T>>::start(
        []() -> QCoro::Task<std::optional<T>> { co_return std::nullopt; }());
}

} // namespace

MacStoreFeedLoader::MacStoreFeedLoader(MacDataStore &store, MacStoreFeedSources *sources, QObject *parent)
    : QObject(parent), m_store(&store), m_sources(sources)
{
}

void MacStoreFeedLoader::startFeeds(const QUuid &user, std::optional<QString> organizationName, bool checkInsEnabled)
{
    if (!m_store)
        return;
    // Each start takes a new generation. An older refresh still running then fails isCurrent and
    // writes nothing.
    const quint64 generation = ++m_generation;
    m_store->beginFeedsRefresh();
    ++m_running;
    QPointer<MacStoreFeedLoader> self(this);
    // The lambda captures nothing and takes the loader as a parameter, so the guarded pointer
    // lives in the coroutine frame. The decrement is then skipped if the loader was destroyed
    // while the feeds were pending.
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
    // Only the counter moves. The running refresh keeps its requests going but fails isCurrent
    // before writing, and m_running still counts it until it ends.
    ++m_generation;
}

bool MacStoreFeedLoader::isCurrent(const QUuid &user, quint64 generation) const
{
    // A refresh is current only while the store exists, no later start or cancel has happened, and
    // the store's owner is still the user it began for.
    return m_store && generation == m_generation && m_store->ownerId() == user;
}

QCoro::Task<> MacStoreFeedLoader::loadFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled,
                                            quint64 generation)
{
    QPointer<MacStoreFeedLoader> self(this);
    // Each active task id is collected once, in first-seen order, so the update and view requests
    // never ask for a task twice.
    QList<QUuid> openTaskIds;
    {
        QSet<QUuid> seen;
        for (const TaskItem &task : m_store->state().activeTasks) {
            if (!seen.contains(task.id)) {
                seen.insert(task.id);
                openTaskIds.append(task.id);
            }
        }
    }
    MacStoreFeedSources *sources = m_sources;
    // Check-ins are asked for only with sources present, the feature on, and a non-empty
    // organisation name.
    const bool askCheckIns = sources && checkInsEnabled && organizationName && !organizationName->isEmpty();
    const QSet<QUuid> &visibleIds = m_store->state().visibleProjectIds;
    // The visible project ids are copied into a list before the first suspension, because the
    // store's set may change while requests are pending.
    const QList<QUuid> visible(visibleIds.cbegin(), visibleIds.cend());
    auto activity = sources ? startFeed(sources->fetchRecentActivity(activityLimit)) : noAnswer<QList<ActivityEvent>>();
    auto latest = sources ? startFeed(sources->fetchLatestUpdates(openTaskIds))
                          : noAnswer<StatusUpdateRepository::LatestUpdates>();
    auto views = sources ? startFeed(sources->fetchTaskViews(user, openTaskIds)) : noAnswer<QList<TaskView>>();
    // Check-ins that are off, or an organisation without a name, mean no check-ins at all.
    auto checkIns = askCheckIns ? startFeed(sources->fetchRecentCheckIns(*organizationName, checkInLimit))
                                : noAnswer<QList<CheckIn>>();
    auto calendar = sources ? startFeed(sources->fetchCalendarItems()) : noAnswer<QList<CalendarItem>>();
    auto notifications = sources ? startFeed(sources->fetchNotifications(user)) : noAnswer<QList<AppNotification>>();
    auto steps = sources ? startFeed(sources->fetchTrackerSteps(visible)) : noAnswer<QList<TrackerStep>>();
    auto trackers = sources ? startFeed(sources->fetchCycleTrackers()) : noAnswer<QList<CycleTracker>>();

    MacFetchedFeeds fetched;
    fetched.activity = co_await activity.result();
    fetched.latest = co_await latest.result();
    fetched.taskViews = co_await views.result();
    fetched.checkIns = co_await checkIns.result();
    // With check-ins not asked for, the result is an empty list rather than nullopt. The feed is
    // therefore emptied, whereas nullopt would stand for a failed request.
    if (!askCheckIns)
        fetched.checkIns = QList<CheckIn>();
    fetched.calendarItems = co_await calendar.result();
    fetched.notifications = co_await notifications.result();
    fetched.trackerSteps = co_await steps.result();
    fetched.cycleTrackers = co_await trackers.result();
    // The loader, the store or its owner may have changed while the awaits were pending, so
    // everything is checked again here before anything is written.
    if (!self || !isCurrent(user, generation))
        co_return;

    if (m_sources) {
        QSet<QUuid> authors;
        if (fetched.latest) {
            for (const StatusUpdate &update : fetched.latest->rows)
                authors.insert(update.userId);
        }
        // This prefetch is awaited, unlike the one after applying, so the directory can load
        // update authors before the feeds reach the store.
        co_await m_sources->prefetchProfiles(authors);
    }
    // The prefetch was another suspension point, so the checks are repeated.
    if (!self || !isCurrent(user, generation))
        co_return;
    applyFeeds(fetched);
}

void MacStoreFeedLoader::applyFeeds(const MacFetchedFeeds &fetched)
{
    m_store->applyFeeds(fetched);
    logFeeds();
    prefetchFeedProfiles();
    emit feedsApplied();
}

void MacStoreFeedLoader::logFeeds() const
{
    const MacWorkspaceState &state = m_store->state();
    int unread = 0;
    // Unread counts the notifications whose read flag is false; this count exists only for the log
    // line.
    for (const AppNotification &notification : state.notifications)
        unread += notification.read ? 0 : 1;
    int milestones = 0;
    for (const QList<TrackerStep> &projectSteps : state.trackerStepsByProject)
        milestones += projectSteps.size();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS store feeds loaded %{public}ld activity row(s), %{public}ld check-in(s), %{public}ld calendar item(s), "
        u"%{public}ld task(s) with updates, %{public}ld view row(s), %{public}ld notification(s) (%{public}ld unread), "
        u"%{public}ld milestone(s) across %{public}ld project(s), %{public}ld cycle tracker(s)",
        {QString::number(state.activity.size()), QString::number(state.checkIns.size()),
         QString::number(state.calendarItems.size()), QString::number(state.latestUpdateByTask.size()),
         QString::number(state.taskViews.size()), QString::number(state.notifications.size()), QString::number(unread),
         QString::number(milestones), QString::number(state.trackerStepsByProject.size()),
         QString::number(state.cycleTrackers.size())});
}

void MacStoreFeedLoader::prefetchFeedProfiles()
{
    QSet<QUuid> people;
    const MacWorkspaceState &state = m_store->state();
    for (const ActivityEvent &event : state.activity)
        people.insert(event.userId);
    for (const CheckIn &checkIn : state.checkIns)
        people.insert(checkIn.userId);
    for (const AppNotification &notification : state.notifications) {
        if (notification.actorId)
            people.insert(*notification.actorId);
    }
    // Nothing is started when no one is mentioned or there are no sources to ask.
    if (people.isEmpty() || !m_sources)
        return;
    // Not awaited: names and avatars arrive in the directory when they arrive.
    zelvor::async::SharedTask<bool>::start(runToEnd(m_sources->prefetchProfiles(people)));
}

#include "moc_MacStoreFeedLoader.cpp"
