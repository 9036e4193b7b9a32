/*
 * Builds the Activity page's timeline from the task store's snapshot. hydrate waits until the
 * snapshot's feeds are ready, follows the task-to-project links, then hands events, check-ins and
 * projects to applyTimeline. That step drops events about personal projects, merges the rest with
 * check-ins newest first, and pushes the list into the row model. load and loadIfNeeded ask the
 * source to refresh and then hydrate, moving the load state from idle through loading to loaded or
 * error. Directory changes pass through a throttler before every row redraws its names and
 * pictures.
 */
#include "viewmodels/activity/ActivityFeedViewModel.h"

#include "platform/async/Throttler.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"

#include <QtCore/QPointer>

#include <algorithm>

ActivityFeedViewModel::ActivityFeedViewModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_rows(new ActivityTimelineListModel(m_environment.calendar, m_environment.relativeTimeFormatter(), this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this))
{
    ActivityTimelineListModel::Lookups lookups;
    // The lookups run when a row is drawn, not when items are set, so they read the directory and
    // project map as they are at that moment. A missing directory or an unknown id gives no actor.
    lookups.actor = [this](const QUuid &id) -> std::optional<Profile> {
        if (!m_environment.directory)
            return std::nullopt;
        const auto found = m_environment.directory->profilesById().constFind(id);
        return found == m_environment.directory->profilesById().cend() ? std::nullopt : std::optional(*found);
    };
    lookups.project = [this](const ActivityEvent &event) { return projectForEvent(event); };
    m_rows->setLookups(std::move(lookups));
    // Without a directory there is nothing to watch, and actors always come back empty.
    if (m_environment.directory)
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle,
                &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, m_rows, &ActivityTimelineListModel::lookupsChanged);
}

ActivityFeedViewModel::~ActivityFeedViewModel() = default;

// Task events reach a project only through the task links, and project events name it directly.
// User events, and tasks with no link, have none. An id that is absent from the last applied
// project list also gives nothing.
std::optional<Project> ActivityFeedViewModel::projectForEvent(const ActivityEvent &event) const
{
    std::optional<QUuid> projectId;
    if (event.targetType == ActivityEvent::TargetType::task) {
        const auto link = m_links.projectIdByTask().constFind(event.targetId);
        if (link != m_links.projectIdByTask().cend())
            projectId = *link;
    } else if (event.targetType == ActivityEvent::TargetType::project) {
        projectId = event.targetId;
    }
    if (!projectId)
        return std::nullopt;
    const auto found = m_projectsById.constFind(*projectId);
    return found == m_projectsById.cend() ? std::nullopt : std::optional(*found);
}

void ActivityFeedViewModel::hydrate()
{
    // Not wired to a store yet: there is nothing to read.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // While the store is not ready, only a failure changes the state; otherwise it stays as it
    // was, for example loading.
    if (!snapshot.isReady) {
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    // The store is ready but the activity feeds are not, so this waits for a later hydrate rather
    // than showing an empty timeline as loaded.
    if (!snapshot.feedsReady)
        return;
    // The links must be followed before applyTimeline, which reads them to tell which task events
    // belong to personal projects.
    const QSet<QUuid> relinked = m_links.follow(snapshot);
    applyTimeline(snapshot.activity, snapshot.checkIns, snapshot.projects);
    // Rows about a task that changed project name another one now.
    if (!relinked.isEmpty())
        m_rows->lookupsChangedFor(relinked);
    // A failure reported alongside ready data replaces the loaded state that applyTimeline just
    // set, while the rows stay shown.
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void ActivityFeedViewModel::applyTimeline(const QList<ActivityEvent> &events, const QList<CheckIn> &checkIns,
                                          const QList<Project> &projects)
{
    // Rebuilt from scratch each time, so projects gone from the snapshot stop naming rows.
    m_projectsById.clear();
    QSet<QUuid> personal;
    for (const Project &project : projects) {
        m_projectsById.insert(project.id, project);
        if (isPersonalProject(project))
            personal.insert(project.id);
    }
    const auto isPersonalEvent = [&](const ActivityEvent &event) {
        switch (event.targetType) {
        case ActivityEvent::TargetType::task: {
            const auto link = m_links.projectIdByTask().constFind(event.targetId);
            return link != m_links.projectIdByTask().cend() && personal.contains(*link);
        }
        case ActivityEvent::TargetType::project:
            return personal.contains(event.targetId);
        case ActivityEvent::TargetType::user:
            return false;
        }
        // Reached only for a target type outside the three cases above.
        return false;
    };
    QList<ActivityTimelineItem> timeline;
    timeline.reserve(events.size() + checkIns.size());
    for (const ActivityEvent &event : events) {
        if (!isPersonalEvent(event))
            timeline.append(ActivityTimelineItem(event));
    }
    // Check-ins are never filtered.
    for (const CheckIn &checkIn : checkIns)
        timeline.append(ActivityTimelineItem(checkIn));
    // A stable sort keeps equal dates in input order, with events before check-ins, so ties do not
    // reshuffle rows between hydrates. Undated events sort last, because date() gives them the
    // smallest timestamp.
    std::stable_sort(timeline.begin(), timeline.end(),
                     [](const ActivityTimelineItem &a, const ActivityTimelineItem &b) { return a.date() > b.date(); });
    // Compared before the move; the rows receive the list on every call, and only timelineChanged
    // waits for a real change.
    const bool changed = timeline != m_timeline;
    m_timeline = std::move(timeline);
    m_rows->setItems(m_timeline);
    if (changed)
        emit timelineChanged();
    setLoadState(LoadState::loaded());
}

void ActivityFeedViewModel::setLoadState(LoadState state)
{
    // An equal state emits nothing, so repeated hydrates do not notify again.
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

QCoro::Task<> ActivityFeedViewModel::load(bool force)
{
    // The coroutine may resume after this object is destroyed during the refresh; the QPointer is
    // then null and the body stops before touching members.
    QPointer<ActivityFeedViewModel> self(this);
    if (!m_source)
        co_return;
    // Only idle becomes loading; a reload from loaded or error keeps the current state during the
    // refresh.
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    // A copy, so the awaited refresh does not depend on m_source, which setSource may replace
    // while this is suspended.
    const TaskStoreSource source = *m_source;
    co_await source.refresh(force);
    if (!self)
        co_return;
    hydrate();
    // Loading can still be set here only when hydrate returned early with a snapshot that was not
    // ready and had no failure; if the feeds are ready anyway, the state moves on to loaded.
    if (m_loadState.is(LoadState::Kind::loading) && m_source && m_source->snapshot().feedsReady)
        setLoadState(LoadState::loaded());
}

QCoro::Task<> ActivityFeedViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

#include "moc_ActivityFeedViewModel.cpp"
