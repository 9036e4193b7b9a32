/*
 * Wires the store's loading and realtime collaborators together and forwards each call the store
 * hands over to the matching one. The constructor builds every collaborator against the same store
 * and the environment's timers, repositories and directory, gives itself to the applier and the
 * task event consumer as the follow-ups and actions they call back into, and attaches itself to
 * the store last. Loads wait on a hold before they begin. Realtime signals are routed by event
 * kind to the task, working and activity consumers. Completers of completed tasks are gathered
 * into one delayed directory batch, guarded by a generation counter.
 */
#include "store/MacStoreSync.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Sleep.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataStore.h"
#include "store/MacRepositoryLoadSources.h"
#include "store/MacStoreRepositories.h"

using namespace std::chrono_literals;
using zelvor::async::runToEnd;

namespace {

// How long noted completers gather before a single directory look-up covers them all.
constexpr std::chrono::milliseconds completionActorBatchDelay{50};

// All three directory refreshes are started before any is awaited, so they overlap rather than run
// one after another. A directory already gone ends the task before anything starts.
QCoro::Task<> refreshDirectoryAfterLoad(QPointer<DirectoryStore> directory, QSet<QUuid> profileIds,
                                        QList<QUuid> taskIds, QList<TaskItem> tasks)
{
    if (!directory)
        co_return;
    // Directory look-ups handle and log their own failures.
    auto profiles = zelvor::async::SharedTask<bool>::start(runToEnd(directory->prefetchProfiles(profileIds)));
    auto counts = zelvor::async::SharedTask<bool>::start(runToEnd(directory->refreshStatusUpdateCounts(taskIds)));
    auto actors = zelvor::async::SharedTask<bool>::start(runToEnd(directory->prefetchCompletionActors(tasks)));
    co_await profiles.result();
    co_await counts.result();
    co_await actors.result();
}

} // namespace

MacStoreSync::MacStoreSync(MacDataStore &store, Environment environment, QObject *parent)
    : QObject(parent), m_store(&store), m_environment(std::move(environment))
{
    auto timers = m_environment.timers;
    MacStoreRepositories *repositories = m_environment.repositories;
    QPointer<DirectoryStore> directory(m_environment.directory);

    m_cacheSaves = std::make_unique<MacCacheSaveScheduler>(store, m_environment.cache, timers);
    m_realtimeRefresh = std::make_unique<MacStoreRealtimeRefresh>(store, timers);
    // The rank fetch captures the raw repositories pointer, and with none given it yields an empty
    // list instead of fetching.
    m_rankRefresh = std::make_unique<MacStoreRankRefresh>(
        store,
        [repositories]() -> QCoro::Task<QList<TaskPipelineRank>> {
            if (!repositories)
                co_return QList<TaskPipelineRank>();
            co_return co_await repositories->ranksRepo.fetchRanks();
        },
        timers);
    // Without repositories there are no feed sources, and the feed loader is given a null pointer.
    if (repositories)
        m_feedSources = std::make_unique<MacRepositoryFeedSources>(*repositories);
    m_feeds = std::make_unique<MacStoreFeedLoader>(store, m_feedSources.get());
    // The cast picks the follow-ups base out of the several this class derives from, so the
    // applier calls back into this object through that interface.
    m_applier = std::make_unique<MacWorkspaceApplier>(store, static_cast<MacWorkspaceFollowUps &>(*this));
    // An injected load source wins; otherwise one is built over the repositories with the realtime
    // channel's counters. With neither, m_loader stays null and loadWorkspace only emits its
    // signal.
    m_loadSources = m_environment.loadSources;
    if (!m_loadSources && repositories)
        m_loadSources = std::make_shared<MacRepositoryLoadSources>(
            *repositories, m_environment.directory, m_environment.authorizationEpoch, m_environment.workingRevision);
    if (m_loadSources)
        m_loader = std::make_unique<MacWorkspaceLoader>(store, *m_loadSources, *m_applier);

    m_taskEvents = std::make_unique<MacStoreTaskEventConsumer>(store, static_cast<MacTaskEventActions &>(*this));
    // Activity events only start a profile prefetch and never wait for it. The directory is held
    // through a QPointer, so once it is gone the closure does nothing.
    m_activity = std::make_unique<MacStoreActivityFeed>(store, [directory](const QSet<QUuid> &ids) {
        if (directory)
            zelvor::async::SharedTask<bool>::start(runToEnd(directory->prefetchProfiles(ids)));
    });
    m_working = std::make_unique<MacStorePipelineWorkingFeed>(store);
    // Looks a task up by id through the tasks repository; without repositories the answer is no
    // task.
    m_notificationTasks = std::make_unique<MacNotificationTaskResolver>(
        store, [repositories](QUuid taskId) -> QCoro::Task<std::optional<TaskItem>> {
            if (!repositories)
                co_return std::nullopt;
            co_return co_await repositories->tasksRepo.fetchTaskIfExists(taskId);
        });

    // Per-project fetches need repositories; without them, fetchCompletedProjectTasks and
    // refreshComments do nothing.
    if (repositories)
        m_projectFetches = std::make_unique<MacStoreProjectFetches>(store, *repositories, m_environment.directory);
    // Attached only after every collaborator exists, so anything the store hands over finds them
    // built.
    store.attachSync(this);
}

MacStoreSync::~MacStoreSync()
{
    // Cancelling the wake ends a pending completer batch's sleep early.
    m_completionBatchWake.cancel();
    // The store may outlive this half: it must not reach freed collaborators.
    if (m_store && m_store->attachedSync() == this)
        m_store->attachSync(nullptr);
    m_loadHold.giveUp();
}

void MacStoreSync::holdLoads()
{
    m_loadHold.hold();
}

void MacStoreSync::releaseLoads()
{
    m_loadHold.release();
}

QCoro::Task<> MacStoreSync::loadWorkspace(QUuid user, zelvor::async::CancellationToken token)
{
    // False means the token was cancelled or the hold was given up while waiting; the load then
    // ends without emitting workspaceLoadStarted.
    const bool released = co_await m_loadHold.whenReleased(token);
    if (!released)
        co_return;
    // Emitted before the loader runs, and even when there is no loader.
    emit workspaceLoadStarted();
    if (m_loader)
        co_await m_loader->loadWorkspace(user, std::move(token));
}

QCoro::Task<> MacStoreSync::fetchCompletedProjectTasks(QUuid projectId, QUuid user)
{
    if (m_projectFetches)
        co_await m_projectFetches->loadCompletedTasks(projectId, user);
}

QCoro::Task<> MacStoreSync::refreshComments(QUuid projectId, QUuid user)
{
    if (m_projectFetches)
        co_await m_projectFetches->refreshComments(projectId, user);
}

void MacStoreSync::scheduleCacheSave()
{
    m_cacheSaves->scheduleCacheSave();
}

void MacStoreSync::cancelPendingSave()
{
    m_cacheSaves->cancelPendingSave();
}

void MacStoreSync::enqueueCachePurge()
{
    m_cacheSaves->enqueueCachePurge();
}

void MacStoreSync::scheduleRealtimeRefresh()
{
    m_realtimeRefresh->schedule();
}

void MacStoreSync::dropPendingCompletionActors()
{
    // Bumping the generation makes a batch that is already sleeping see a mismatch when it wakes,
    // so it leaves the emptied coalescer alone; the cancel makes it wake at once.
    ++m_completionBatchGeneration;
    m_completionBatchWake.cancel();
    m_completionActorBatch = {};
}

void MacStoreSync::followRealtime(TasksRealtimeService &tasks, MacActivityRealtimeService &activity)
{
    connect(&tasks, &TasksRealtimeService::events, this, [this](const TaskRealtimeEvent &event) {
        switch (event.kind) {
        case TaskRealtimeEvent::Kind::upserted:
            // An upsert that carries no task row is dropped.
            if (event.task)
                m_taskEvents->taskUpserted(*event.task);
            break;
        case TaskRealtimeEvent::Kind::deleted:
            m_taskEvents->taskDeleted(event.deletedId);
            break;
        case TaskRealtimeEvent::Kind::authorizationInvalidated:
            m_taskEvents->authorizationInvalidated();
            break;
        case TaskRealtimeEvent::Kind::reconcileRequested:
            m_taskEvents->reconcileRequested();
            break;
        }
    });
    connect(&tasks, &TasksRealtimeService::pipelineWorkingEvents, this,
            [this](const PipelineWorkingRealtimeEvent &event) {
                // Any other kind, and an upsert without its working row, are ignored; the activity
                // handler below follows the same rule.
                if (event.kind == PipelineWorkingRealtimeEvent::Kind::upserted && event.working)
                    m_working->handleUpserted(*event.working);
                else if (event.kind == PipelineWorkingRealtimeEvent::Kind::deleted)
                    m_working->handleDeleted(event.taskId, event.userId);
            });
    connect(&activity, &MacActivityRealtimeService::events, this, [this](const MacActivityRealtimeEvent &event) {
        if (event.kind == MacActivityRealtimeEvent::Kind::upserted && event.event)
            m_activity->handleUpserted(*event.event);
        else if (event.kind == MacActivityRealtimeEvent::Kind::deleted)
            m_activity->handleDeleted(event.deletedId);
    });
}

void MacStoreSync::cancelRealtimeRefresh()
{
    m_realtimeRefresh->cancel();
}

void MacStoreSync::scheduleRankRefresh()
{
    m_rankRefresh->schedule();
}

void MacStoreSync::cancelRankRefresh()
{
    m_rankRefresh->cancel();
}

// Invalidated rather than reset: only that also forgets the people of the workspace that was
// withdrawn, and it refuses their profiles until the next load activates it again.
void MacStoreSync::revokeDirectory()
{
    if (m_environment.directory)
        m_environment.directory->invalidateAuthorization();
}

void MacStoreSync::clearScrollMemory()
{
    if (m_environment.clearScrollMemory)
        m_environment.clearScrollMemory();
}

QCoro::Task<> MacStoreSync::purgeCacheAndWait()
{
    return m_cacheSaves->purgeCacheAndWait();
}

void MacStoreSync::startFeeds(QUuid user, std::optional<QString> organizationName, bool checkInsEnabled)
{
    m_feeds->startFeeds(user, std::move(organizationName), checkInsEnabled);
}

void MacStoreSync::cancelBackgroundWork()
{
    m_feeds->cancel();
    if (m_projectFetches)
        m_projectFetches->cancelAll();
    m_store->forgetCompletedFetches();
}

void MacStoreSync::signOutReset()
{
    // A store already destroyed leaves nothing to reset.
    if (!m_store)
        return;
    // Timed refreshes and background work stop first, so none of them runs against a store in the
    // middle of its reset.
    m_realtimeRefresh->cancel();
    m_rankRefresh->cancel();
    cancelBackgroundWork();
    m_cacheSaves->cancelPendingSave();
    m_store->signOut();
    // Cancelling again after signOut drops any save scheduled during it, so the purge queued next
    // comes after every save.
    m_cacheSaves->cancelPendingSave();
    m_cacheSaves->enqueueCachePurge();
}

void MacStoreSync::startDirectoryRefresh()
{
    if (!m_store)
        return;
    // Assignees are gathered into a set, while task ids are deduplicated through a separate set in
    // first-seen order. For example, held tasks A, B, A give taskIds [A, B]. The full list,
    // duplicates included, still goes to the completion-actor prefetch.
    const QList<TaskItem> tasks = m_store->state().heldTasks();
    QSet<QUuid> profileIds;
    QList<QUuid> taskIds;
    QSet<QUuid> seen;
    for (const TaskItem &task : tasks) {
        for (const QUuid &assignee : task.assigneeIds.value_or(QList<QUuid>()))
            profileIds.insert(assignee);
        if (!seen.contains(task.id)) {
            seen.insert(task.id);
            taskIds.append(task.id);
        }
    }
    // Not kept: nothing waits for the directory to catch up.
    zelvor::async::SharedTask<bool>::start(runToEnd(
        refreshDirectoryAfterLoad(QPointer<DirectoryStore>(m_environment.directory), profileIds, taskIds, tasks)));
}

void MacStoreSync::noteCompletionActor(const TaskItem &task)
{
    // An open task is still given to the coalescer, but it starts no batch.
    if (!task.isCompleted.value_or(false)) {
        m_completionActorBatch.enqueue(task);
        return;
    }
    // Only a completed task whose completer the directory does not yet know, and which the
    // coalescer accepts, goes on to start a batch.
    if (!task.completedBy)
        return;
    if (m_environment.directory && m_environment.directory->completionActor(task))
        return;
    if (!m_completionActorBatch.enqueue(task))
        return;

    // One directory call for every completer noted within the next 50 ms; a workspace reset in
    // between drops the batch.
    const quint64 generation = ++m_completionBatchGeneration;
    // A later batch bumps the generation again, so an earlier one that wakes after it returns, and
    // only the latest batch takes the pending tasks.
    m_completionBatchWake = zelvor::async::CancellationSource();
    QPointer<MacStoreSync> self(this);
    auto batch = [](QPointer<MacStoreSync> sync, quint64 batchGeneration,
                    zelvor::async::CancellationToken wake) -> QCoro::Task<> {
        co_await zelvor::async::sleepFor(*sync->m_environment.timers, completionActorBatchDelay, wake);
        if (!sync || batchGeneration != sync->m_completionBatchGeneration)
            co_return;
        const QList<TaskItem> pending = sync->m_completionActorBatch.takePending();
        QPointer<DirectoryStore> directory(sync->m_environment.directory);
        if (!pending.isEmpty() && directory)
            co_await directory->prefetchCompletionActors(pending);
    };
    // Started and not kept; the coroutine reaches this object only through its QPointer.
    zelvor::async::SharedTask<bool>::start(runToEnd(batch(self, generation, m_completionBatchWake.token())));
}

#include "moc_MacStoreSync.cpp"
