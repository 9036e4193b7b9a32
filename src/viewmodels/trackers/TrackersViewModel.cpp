/*
 * Builds the cross-project Trackers attention list and writes counts from it. Data comes either
 * from the shared workspace store, where hydrate reads a snapshot, or, with no store, from three
 * direct backend reads in loadStandAlone. Both paths keep only team projects' trackers, move each
 * into its current period, and group the ones needing attention by project through
 * sortedByAttention. setCount shows a change at once in the groups and the store, hands it to
 * TrackerCountWriter, and reloads when it was not saved. Coroutines hold a weak pointer to m_alive
 * and return after each await once the model is gone.
 */
#include "viewmodels/trackers/TrackersViewModel.h"

#include "platform/async/CancelledError.h"
#include "platform/backend/BackendClient.h"
#include "platform/logging/AppLog.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/trackers/TrackerCountWriter.h"
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Besides the isPersonal flag, a name starting with this marks a project as personal.
const QString personalPrefix = QStringLiteral("__personal__");

bool isPersonalProject(const Project &project)
{
    return project.isPersonal.value_or(false) || project.name.startsWith(personalPrefix);
}

// A team project is active and not personal, and either has no organization, belongs by name to
// the user's non-empty organization, or lists the user among its members.
bool isTeamProjectOf(const Project &project, const QUuid &userId, const std::optional<QString> &orgName)
{
    if (project.isArchived.value_or(false) || isPersonalProject(project))
        return false;
    if (!project.organizationName)
        return true;
    // An empty organization name never matches, so a profile without an organization falls through
    // to the member list.
    if (orgName && !orgName->isEmpty() && *orgName == *project.organizationName)
        return true;
    return project.memberIds && project.memberIds->contains(userId);
}

// One tracker with the keys of the attention order worked out once, so sorting a long list
// does not redo the period arithmetic or the collation in every comparison.
struct OrderedTracker {
    CycleTracker tracker;
    int rank = 0;
    QDate due;
    // A collator sort key, compared cheaply instead of collating both names again on every
    // comparison.
    QCollatorSortKey nameKey;
};

QList<CycleTracker> sortedByAttention(const QList<CycleTracker> &trackers, Timestamp date,
                                      const CalendarContext &calendar, const QCollator &collator)
{
    std::vector<OrderedTracker> ordered;
    ordered.reserve(trackers.size());
    for (const CycleTracker &tracker : trackers) {
        // Attention is worked out once per tracker here, and trackers that need none are dropped,
        // so the result holds only trackers to show.
        const TrackerAttention attention = TrackerCycleRules::attention(tracker, date, calendar);
        if (!attention.needsAttention())
            continue;
        ordered.push_back({tracker, attention.rank(), TrackerCycleRules::nextDueDate(tracker, calendar),
                           collator.sortKey(tracker.name)});
    }
    // The same keys as TrackerCycleRules::attentionOrder; a stable sort keeps fully tied trackers
    // in their input order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const OrderedTracker &a, const OrderedTracker &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.due != b.due)
            return a.due < b.due;
        if (a.tracker.position != b.tracker.position)
            return a.tracker.position < b.tracker.position;
        return a.nameKey.compare(b.nameKey) < 0;
    });
    QList<CycleTracker> result;
    result.reserve(static_cast<qsizetype>(ordered.size()));
    // The trackers are moved out, since ordered is not read again.
    for (OrderedTracker &entry : ordered)
        result.append(std::move(entry.tracker));
    return result;
}

QCollator trackerNameCollator(const CalendarContext &calendar)
{
    QCollator collator(calendar.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

TrackersViewModel::TrackersViewModel(TrackersServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    // Without a client there is no repository; TrackerCountWriter then returns nothing and
    // setCount falls back to load.
    if (m_services.client)
        m_trackersRepo = std::make_shared<CycleTrackerRepository>(*m_services.client);
}

// Suspended coroutines hold only weak pointers to m_alive, which expire when this object and its
// members are destroyed.
TrackersViewModel::~TrackersViewModel()
{
    *m_alive = false;
}

// Sums the groups' sizes; each group holds only trackers that need attention.
int TrackersViewModel::attentionCount() const
{
    int count = 0;
    for (const TrackerProjectGroup &group : m_groups)
        count += static_cast<int>(group.trackers.size());
    return count;
}

QList<CycleTracker> TrackersViewModel::teamTrackers(const QList<CycleTracker> &trackers, const QList<Project> &projects,
                                                    const QUuid &userId, const std::optional<QString> &orgName)
{
    // Team project ids are collected first, so each tracker is matched with one set lookup.
    QSet<QUuid> teamProjectIds;
    for (const Project &project : projects) {
        if (isTeamProjectOf(project, userId, orgName))
            teamProjectIds.insert(project.id);
    }
    QList<CycleTracker> result;
    for (const CycleTracker &tracker : trackers) {
        // Trackers of personal, archived, unknown or other teams' projects are left out.
        if (teamProjectIds.contains(tracker.projectId))
            result.append(tracker);
    }
    return result;
}

QList<TrackerProjectGroup> TrackersViewModel::attentionGroups(const QList<CycleTracker> &trackers,
                                                              const QList<Project> &projects, Timestamp date,
                                                              const CalendarContext &calendar)
{
    // Sorting happens before grouping, so each project's list keeps the attention order.
    const QList<CycleTracker> sorted = sortedByAttention(trackers, date, calendar, trackerNameCollator(calendar));
    QHash<QUuid, QList<CycleTracker>> byProject;
    for (const CycleTracker &tracker : sorted)
        byProject[tracker.projectId].append(tracker);
    QList<TrackerProjectGroup> groups;
    // Groups follow the order of projects, not urgency; archived and personal projects get no
    // group, and projects with no tracker needing attention are skipped, so no group is empty.
    for (const Project &project : projects) {
        if (project.isArchived.value_or(false) || isPersonalProject(project))
            continue;
        const auto found = byProject.constFind(project.id);
        if (found != byProject.constEnd() && !found->isEmpty())
            groups.append({project, *found});
    }
    return groups;
}

std::optional<QUuid> TrackersViewModel::currentUserId() const
{
    // An empty function counts as signed out.
    return m_services.currentUserId ? m_services.currentUserId() : std::nullopt;
}

void TrackersViewModel::setGroups(QList<TrackerProjectGroup> groups)
{
    // Equal groups emit nothing, so a hydrate that changes nothing causes no redraw.
    if (groups == m_groups)
        return;
    m_groups = std::move(groups);
    emit groupsChanged();
}

void TrackersViewModel::setLoadState(LoadState state)
{
    if (state == m_loadState)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TrackersViewModel::setStatus(QString status)
{
    if (status == m_status)
        return;
    m_status = std::move(status);
    emit statusChanged();
}

void TrackersViewModel::hydrate()
{
    hydrate(m_services.calendar.now());
}

void TrackersViewModel::hydrate(Timestamp date)
{
    // No store wired: there is nothing to read here; loadStandAlone serves that case.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // Not ready: a failure is shown as an error, otherwise the state is left as it is.
    if (!snapshot.isReady) {
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    // Feeds not ready: the previous groups stay rather than a partial list.
    if (!snapshot.feedsReady)
        return;
    const std::optional<QUuid> userId = currentUserId();
    if (!userId)
        return;
    QList<CycleTracker> trackers = teamTrackers(snapshot.cycleTrackers, snapshot.projects, *userId, snapshot.orgName);
    // Moved only in memory; nothing is written back from this path.
    for (CycleTracker &tracker : trackers)
        tracker = TrackerCycleRules::trackerAsOf(tracker, date, m_services.calendar);
    setGroups(attentionGroups(trackers, snapshot.projects, date, m_services.calendar));
    // A snapshot can carry data and a failure together: the groups are still shown, and the state
    // becomes an error.
    setLoadState(snapshot.failure ? LoadState::error(*snapshot.failure) : LoadState::loaded());
}

QCoro::Task<> TrackersViewModel::loadIfNeeded()
{
    if (m_source) {
        // With a store, an already loaded model skips the refresh.
        if (m_loadState.is(LoadState::Kind::loaded))
            co_return;
        const std::weak_ptr<bool> alive = m_alive;
        co_await m_source->refresh(false);
        // The model may have been destroyed during the refresh, so no member may be touched after
        // it.
        if (alive.expired())
            co_return;
        hydrate();
        // hydrate may set no state, for instance when the store is not ready, so a model still
        // loading is marked loaded here instead of staying loading.
        if (m_loadState.is(LoadState::Kind::loading))
            setLoadState(LoadState::loaded());
        co_return;
    }
    // Without a store, a load already running or done is not started again.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load();
}

QCoro::Task<> TrackersViewModel::load()
{
    if (!m_source) {
        co_await loadStandAlone();
        co_return;
    }
    // Only an idle model turns loading; a loaded or failed one keeps its state while the refresh
    // runs.
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    const std::weak_ptr<bool> alive = m_alive;
    co_await m_source->refresh(true);
    if (alive.expired())
        co_return;
    hydrate();
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

QCoro::Task<> TrackersViewModel::loadStandAlone()
{
    const std::optional<QUuid> userId = currentUserId();
    // The three reads need both a signed-in user and a client.
    if (!userId || !m_services.client) {
        setLoadState(LoadState::error(QStringLiteral("Not signed in.")));
        co_return;
    }
    setLoadState(LoadState::loading());
    const std::weak_ptr<bool> alive = m_alive;
    ProfileRepository profiles(*m_services.client);
    ProjectRepository projectsRepo(*m_services.client);
    CycleTrackerRepository trackersRepo(*m_services.client);
    // The three reads run together; every one is awaited, and the first failure is the load's.
    auto profileRead = profiles.fetchProfile(*userId);
    auto projectsRead = projectsRepo.fetchActiveProjects();
    auto trackersRead = trackersRepo.fetchAll();
    std::optional<QString> failure;
    std::optional<Profile> profile;
    QList<Project> projects;
    QList<CycleTracker> trackers;
    // Each await has its own catch, so one failure still lets the other reads be awaited, and
    // value_or keeps only the first message.
    try {
        profile = co_await std::move(profileRead);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    try {
        projects = co_await std::move(projectsRead);
    } catch (const std::exception &error) {
        failure = failure.value_or(QString::fromUtf8(error.what()));
    }
    try {
        trackers = co_await std::move(trackersRead);
    } catch (const std::exception &error) {
        failure = failure.value_or(QString::fromUtf8(error.what()));
    }
    // Checked once after all three reads, before any member is touched.
    if (alive.expired())
        co_return;
    if (failure) {
        setLoadState(LoadState::error(*failure));
        co_return;
    }
    const Timestamp now = m_services.calendar.now();
    // Team filtering uses the profile's organization name.
    QList<CycleTracker> team = teamTrackers(trackers, projects, *userId, profile->organizationName);
    for (CycleTracker &tracker : team)
        tracker = TrackerCycleRules::trackerAsOf(tracker, now, m_services.calendar);
    // Trackers whose period ended on target are stored moved, each written only while the row
    // still holds the period it was read with, so a count made meanwhile is kept.
    for (const CycleTracker &tracker : trackers) {
        // Runs over all fetched trackers, one awaited write at a time; a failed write is logged
        // and the load goes on.
        const std::optional<CycleTracker> moved =
            TrackerCycleRules::rolledToCurrentPeriod(tracker, now, m_services.calendar);
        if (!moved)
            continue;
        try {
            // The result is ignored: the groups below come from the moved copies whether or not
            // the row still matched.
            co_await trackersRepo.updateProgressIfUnchanged(tracker, moved->currentPeriodStart, 0);
        } catch (const std::exception &error) {
            qCDebug(AppLog::ui()) << "tracker write-back failed" << error.what();
        }
        if (alive.expired())
            co_return;
    }
    // Built from the moved copies in memory, independent of what the write-backs did.
    setGroups(attentionGroups(team, projects, now, m_services.calendar));
    setLoadState(LoadState::loaded());
}

std::optional<CycleTracker> TrackersViewModel::storedTracker(const QUuid &id) const
{
    if (!m_source)
        return std::nullopt;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // A linear scan of the snapshot's trackers by id.
    const auto found = std::find_if(snapshot.cycleTrackers.cbegin(), snapshot.cycleTrackers.cend(),
                                    [&](const CycleTracker &held) { return held.id == id; });
    if (found == snapshot.cycleTrackers.cend())
        return std::nullopt;
    return *found;
}

// Updates the shown groups before the backend answers; each group is re-sorted because a new count
// can change its attention, and a group left with no tracker needing attention disappears.
void TrackersViewModel::applyCountLocally(const CycleTracker &written)
{
    const Timestamp now = m_services.calendar.now();
    QList<TrackerProjectGroup> groups;
    const QCollator collator = trackerNameCollator(m_services.calendar);
    for (const TrackerProjectGroup &group : std::as_const(m_groups)) {
        QList<CycleTracker> trackers = group.trackers;
        for (CycleTracker &tracker : trackers) {
            // Only the period and count are taken from written; every other field stays as shown.
            if (tracker.id == written.id)
                tracker = tracker.withProgress(written.currentPeriodStart, written.currentCount);
        }
        trackers = sortedByAttention(trackers, now, m_services.calendar, collator);
        if (!trackers.isEmpty())
            groups.append({group.project, trackers});
    }
    setGroups(std::move(groups));
}

QCoro::Task<> TrackersViewModel::setCount(CycleTracker tracker, std::optional<QString> periodKey, qint64 count)
{
    // Worked out against the count the row was shown with: shown 4, asked 5 gives delta +1.
    const TrackerCountChange change = TrackerCountChange::from(tracker, periodKey, count);
    // The row as the store holds it is what the backend is asked to still hold.
    const CycleTracker base = storedTracker(tracker.id).value_or(tracker);
    // Applied to the stored row moved into its current period, so a count made elsewhere since the
    // page drew is kept: stored 6 with delta +1 gives 7.
    const CycleTracker written =
        change.appliedTo(TrackerCycleRules::trackerAsOf(base, m_services.calendar.now(), m_services.calendar));
    setStatus({});
    // Shown in the groups and given to the store before the backend write is awaited.
    applyCountLocally(written);
    if (m_cycleTrackerStore)
        m_cycleTrackerStore->apply(written);

    const std::weak_ptr<bool> alive = m_alive;
    std::optional<CycleTracker> saved;
    bool cancelled = false;
    try {
        // Writes relative to base, re-reading and reapplying the change when the row changed
        // meanwhile.
        saved = co_await TrackerCountWriter::write(m_trackersRepo, m_services.calendar, base, change);
    } catch (const std::exception &error) {
        // Cancellation returns quietly; any other error falls through to the reload below, like an
        // unsaved write.
        cancelled = zelvor::async::isCancellation(error);
        qCDebug(AppLog::ui()) << "tracker count write failed" << error.what();
    }
    if (alive.expired() || cancelled)
        co_return;
    if (saved) {
        // The confirmed row replaces the local one in the store.
        if (m_cycleTrackerStore)
            m_cycleTrackerStore->apply(*saved);
        co_return;
    }
    // Not saved: reload so the local value is dropped, then report the failure.
    co_await load();
    if (alive.expired())
        co_return;
    setStatus(countWriteFailedText);
}

#include "moc_TrackersViewModel.cpp"
