#include "store/MacDataStore.h"

#include "platform/foundation/UuidText.h"
#include "store/FullRelativeTimeText.h"

#include <algorithm>
#include <limits>


namespace {

struct SharedConfiguration {
    MacDataStoreServices services;
    MacDataStoreSyncHooks hooks;
};

std::optional<SharedConfiguration> &sharedConfiguration()
{
    static std::optional<SharedConfiguration> configuration;
    return configuration;
}

bool isBlankMessage(const std::optional<QString> &message)
{
    return !message || message->trimmed().isEmpty();
}

// Absent creation times count as the earliest date; equal dates fall to the id text.
bool updateComesBefore(const StatusUpdate &a, const StatusUpdate &b)
{
    const qint64 earliest = std::numeric_limits<qint64>::min();
    const qint64 createdA = a.createdAt ? a.createdAt->micros() : earliest;
    const qint64 createdB = b.createdAt ? b.createdAt->micros() : earliest;
    if (createdA != createdB)
        return createdA < createdB;
    return UuidText::compare(a.id, b.id) < 0;
}

} // namespace

MacDataStore::MacDataStore(MacDataStoreServices services, MacDataStoreSyncHooks hooks, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_hooks(std::move(hooks))
{
}

MacDataStore::~MacDataStore()
{
    if (loadCancellation)
        loadCancellation->cancel();
}

MacDataStore &MacDataStore::shared()
{
    // Made once, on the GUI thread, at the first use; it lives for the rest of the process.
    static MacDataStore *store = [] {
        auto &configuration = sharedConfiguration();
        if (!configuration)
            return new MacDataStore();
        return new MacDataStore(configuration->services, configuration->hooks);
    }();
    return *store;
}

void MacDataStore::configureShared(MacDataStoreServices services, MacDataStoreSyncHooks hooks)
{
    sharedConfiguration() = SharedConfiguration{std::move(services), std::move(hooks)};
}

void MacDataStore::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = std::move(phase);
    emit phaseChanged();
}

void MacDataStore::bumpRevision()
{
    ++m_revision;
    emit revisionChanged();
}

void MacDataStore::scheduleCacheSave()
{
    if (m_hooks.scheduleCacheSave)
        m_hooks.scheduleCacheSave(*this);
}

void MacDataStore::enqueueCachePurge()
{
    if (m_hooks.cancelPendingSave)
        m_hooks.cancelPendingSave(*this);
    if (m_hooks.enqueueCachePurge)
        m_hooks.enqueueCachePurge(*this);
}

bool MacDataStore::isReadyForWrites() const
{
    return m_phase.is(Phase::ready) && !authorizationInvalidated && ownerId.has_value();
}

bool MacDataStore::isReadyFor(const QUuid &user) const
{
    return m_phase.is(Phase::ready) && !authorizationInvalidated && ownsStore(user);
}

TaskStoreSnapshot MacDataStore::snapshotForOwner(const QUuid &user) const
{
    if (!ownsStore(user))
        return TaskStoreSnapshot::empty();
    if (authorizationInvalidated) {
        TaskStoreSnapshot revoked;
        revoked.isReady = true;
        revoked.personalTasksReady = true;
        revoked.feedsReady = true;
        revoked.failure = accessChangedMessage;
        return revoked;
    }
    if (m_phase.is(Phase::failed)) {
        TaskStoreSnapshot failedSnapshot;
        failedSnapshot.failure = m_phase.message;
        return failedSnapshot;
    }
    if (!m_phase.is(Phase::ready))
        return TaskStoreSnapshot::empty();

    TaskStoreSnapshot full;
    full.isReady = true;
    full.projects = projects;
    full.activeTasks = activeTasks;
    full.focusTasks = focusTasks;
    full.recentlyCompletedTasks = recentlyCompletedTasks;
    full.personalTasksReady = personalTasksReady;
    full.personalActiveTasks = personalActiveTasks;
    full.personalFocusTasks = personalFocusTasks;
    full.completedTasksByProject = completedByProject;
    full.commentsByProject = commentsByProject;
    full.pipelineRanks = ranks;
    full.pipelineWorkingReady = pipelineWorkingReady;
    full.pipelineWorking = pipelineWorking;
    full.feedsReady = feedsReady;
    full.calendarItemsReady = calendarItemsReady;
    full.activity = activity;
    full.checkIns = checkIns;
    full.latestUpdateByTask = latestUpdateByTask;
    full.latestStatusUpdateByTask = latestStatusUpdateByTask;
    full.taskViews = taskViews;
    full.notifications = notifications;
    full.calendarItems = calendarItems;
    full.trackerStepsByProject = trackerStepsByProject;
    full.cycleTrackers = cycleTrackers;
    full.orgName = orgName;
    full.checkInsEnabled = checkInsEnabled;
    full.checkInsPageNote = checkInsPageNote;
    full.smartFilterVisibility = smartFilterVisibility;
    full.organizationOwnerId = organizationOwnerId;
    if (isFromDisk && lastFailure)
        full.failure = offlineBannerText();
    return full;
}

StoreList<TaskPipelineRank> MacDataStore::ranksForOwner(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(Phase::ready))
        return {};
    return ranks;
}

QList<Project> MacDataStore::projectsForOwner(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(Phase::ready))
        return {};
    return projects;
}

QString MacDataStore::offlineBannerText() const
{
    if (!diskSavedAt)
        return QStringLiteral("Showing your last saved workspace. Zelvor could not be reached.");
    return QStringLiteral("Showing your workspace as it was %1. Zelvor could not be reached.")
        .arg(FullRelativeTimeText::format(*diskSavedAt, now(), m_services.calendar.locale()));
}

std::optional<MacStatusUpdatePreview> MacDataStore::statusUpdatePreview(const QUuid &taskId, const QUuid &user) const
{
    if (!isReadyFor(user))
        return std::nullopt;
    const auto latest = latestStatusUpdateByTask.constFind(taskId);
    if (latest == latestStatusUpdateByTask.cend() || isBlankMessage(latest->message))
        return std::nullopt;
    return MacStatusUpdatePreview{*latest, m_services.profileById(latest->userId)};
}

void MacDataStore::applyTaskStatusUpdates(const QUuid &taskId, const QList<StatusUpdate> &updates, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    if (!holdsTask(taskId))
        return;
    const std::optional<StatusUpdate> latest = latestStatusUpdate(updates, taskId);
    if (!latest) {
        latestStatusUpdateByTask.remove(taskId);
        latestUpdateByTask.remove(taskId);
    } else {
        latestStatusUpdateByTask.insert(taskId, *latest);
        if (latest->createdAt)
            latestUpdateByTask.insert(taskId, *latest->createdAt);
        else
            latestUpdateByTask.remove(taskId);
    }
    bumpRevision();
    scheduleCacheSave();
}

std::optional<StatusUpdate> MacDataStore::latestStatusUpdate(const QList<StatusUpdate> &updates, const QUuid &taskId)
{
    std::optional<StatusUpdate> candidate;
    for (const StatusUpdate &update : updates) {
        if (!update.taskId || *update.taskId != taskId)
            continue;
        if (!candidate || updateComesBefore(*candidate, update))
            candidate = update;
    }
    return candidate;
}

QList<QUuid> MacDataStore::taskIds(const QList<TaskItem> &tasks)
{
    QList<QUuid> ids;
    ids.reserve(tasks.size());
    for (const TaskItem &task : tasks)
        ids.append(task.id);
    return ids;
}

QList<QUuid> MacDataStore::latestUpdateAuthorIds(const QHash<QUuid, StatusUpdate> &updates)
{
    QList<QUuid> ids;
    ids.reserve(updates.size());
    for (const StatusUpdate &update : updates)
        ids.append(update.userId);
    return ids;
}

bool MacDataStore::holdsTask(const QUuid &taskId) const
{
    const auto heldIn = [&](const StoreList<TaskItem> &list) {
        const TaskItem *task = list.findKey(taskId);
        return task && knownProjectIds.contains(task->projectId);
    };
    if (heldIn(activeTasks) || heldIn(focusTasks) || (recentlyCompletedTasks && heldIn(*recentlyCompletedTasks))
        || heldIn(personalActiveTasks) || heldIn(personalFocusTasks))
        return true;
    return std::any_of(completedByProject.cbegin(), completedByProject.cend(), heldIn);
}

QList<TaskItem> MacDataStore::heldTasks() const
{
    QList<TaskItem> held;
    const auto gather = [&](const StoreList<TaskItem> &list) {
        for (const TaskItem &task : list) {
            if (knownProjectIds.contains(task.projectId))
                held.append(task);
        }
    };
    gather(activeTasks);
    gather(focusTasks);
    if (recentlyCompletedTasks)
        gather(*recentlyCompletedTasks);
    gather(personalActiveTasks);
    gather(personalFocusTasks);
    for (const StoreList<TaskItem> &completed : completedByProject)
        gather(completed);
    return held;
}
