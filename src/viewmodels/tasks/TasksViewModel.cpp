/*
 * Keeps a task page's project groups, list rows and load state in step with the task store and
 * with the page's own writes. Each store change is first offered to TasksStoreChanges to apply row
 * by row. When that fails, regroup rebuilds the groups from the whole snapshot; on either path the
 * snapshot is then remembered as the basis for the next change. Local edits go through setGroups
 * with the ids they touch and are then upserted into the store. Row writes are handed to the row
 * operations, with this model as their target.
 */
#include "viewmodels/tasks/TasksViewModel.h"
#include "services/domain/UserFacingMessage.h"

#include "platform/async/Debouncer.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/FailureLog.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "viewmodels/tasks/TaskAssigneeChoices.h"
#include "viewmodels/tasks/TaskRowOperations.h"
#include "viewmodels/tasks/TasksGroupEdits.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// Duplicate ids collapse into one entry.
QSet<QUuid> tasksPageIdsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

} // namespace

// The throttle and the debounce run on the environment's timers when it supplies them, and on
// their own otherwise.
TasksViewModel::TasksViewModel(std::optional<SmartFilter> filter, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_pageFilter(filter, m_environment.calendar),
      m_operations(TaskRowOperations::make(m_environment)), m_rows(new TaskListRowModel(this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this)),
      m_realtimeRefresh(m_environment.timers
                            ? new zelvor::async::Debouncer(realtimeRefreshDelay, m_environment.timers, this)
                            : new zelvor::async::Debouncer(realtimeRefreshDelay, this)),
      m_storeChanges(filter, m_environment.calendar)
{
    // Each row's meta is computed from the page on demand, so a directory change needs only
    // metaChanged, not new rows.
    m_rows.model()->setMetaProvider([this](const TaskItem &task) { return rowMeta(task); });
    // Bursts of directory changes are throttled into one meta refresh and one directoryChanged
    // signal.
    connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, [this] {
        m_rows.model()->metaChanged();
        emit directoryChanged();
    });
    // A scheduled realtime refresh ends in a forced load once the debounce fires.
    connect(m_realtimeRefresh, &zelvor::async::Debouncer::fired, this, &TasksViewModel::startForcedLoad);
}

TasksViewModel::~TasksViewModel()
{
    qCDebug(AppLog::ui()).noquote()
        << QStringLiteral("TasksViewModel deinit %1").arg(static_cast<quint64>(reinterpret_cast<quintptr>(this)));
}

// --- Published state ---

void TasksViewModel::setGroups(QList<TasksProjectGroup> groups, std::optional<QSet<QUuid>> touched)
{
    // Touched ids are noted so the next store change re-reads them. Without them, the groups count
    // as rebuilt and the store basis is dropped until remember runs again, so a change arriving
    // first regroups in full.
    if (touched)
        m_storeChanges.noteLocalChanges(*touched);
    else
        m_storeChanges.forget();
    m_groups = std::move(groups);
    // One task changed here: its row alone moves, changes or leaves; the others keep their order.
    if (touched && touched->size() == 1)
        m_rows.place(m_groups, listing(), *touched->cbegin());
    else
        publishRows();
    emit groupsChanged();
}

void TasksViewModel::setLoadState(LoadState state)
{
    // An equal state emits nothing.
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TasksViewModel::setExpandedTaskId(const std::optional<QUuid> &id)
{
    if (m_expandedTaskId == id)
        return;
    m_expandedTaskId = id;
    // The expanded id is part of every row, so all rows are rebuilt.
    publishRows();
    emit expandedTaskIdChanged();
}

void TasksViewModel::setShowAssignedOnly(bool on)
{
    if (m_showAssignedOnly == on)
        return;
    m_showAssignedOnly = on;
    // The switch changes which rows are listed, so all rows are rebuilt; hidden picks and a hidden
    // expansion are dropped afterwards.
    publishRows();
    emit showAssignedOnlyChanged();
    pruneToVisibleTasks();
}

void TasksViewModel::announcePicks(TasksPagePicks::Change change)
{
    // A change may flip select mode, the picked ids or both; rows are rebuilt only when the ids
    // changed.
    if (change.mode)
        emit isSelectModeChanged();
    if (!change.ids)
        return;
    publishRows();
    emit selectedIdsChanged();
}

void TasksViewModel::endSelectMode()
{
    announcePicks(m_picks.leave());
}

void TasksViewModel::setAddingTaskProjectId(const std::optional<QUuid> &id)
{
    if (m_addingTaskProjectId == id)
        return;
    m_addingTaskProjectId = id;
    emit addingTaskProjectIdChanged();
}

TaskListRowModel *TasksViewModel::rows() const
{
    // The first read fills the model; rows() is const, so setting the flag and filling the model
    // go through const_cast.
    if (!m_rows.isRead())
        const_cast<TasksViewModel *>(this)->m_rows.markRead(m_groups, listing());
    return m_rows.model();
}

TasksPageRows::Listing TasksViewModel::listing() const
{
    // Assigned-only applies only on the unfiltered page; with no signed-in user it lists nothing.
    return {m_picks.ids(), m_expandedTaskId, !filter() && m_showAssignedOnly, currentUserId()};
}

void TasksViewModel::publishRows()
{
    m_rows.publish(m_groups, listing());
}

// --- Store wiring, loading and grouping ---

void TasksViewModel::hydrate()
{
    hydrateFrom(nullptr);
}

void TasksViewModel::hydrateFrom(const QSet<QUuid> *named)
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // Revoked access clears the page, but a ready snapshot is still grouped below.
    if (snapshot.accessRevoked)
        forgetWorkspace();
    if (snapshot.isReady) {
        if (const std::optional<QUuid> user = currentUserId()) {
            const bool thisWeek = m_pageFilter.isThisWeek();
            // This Week also lists recently completed tasks, so it waits until the snapshot
            // carries them.
            if (!thisWeek || snapshot.recentlyCompletedTasks) {
                // A rebuild outcome leaves the groups untouched; the page is then regrouped from
                // the whole snapshot, the active list first and then the recently completed one.
                if (!applyStoreChanges(snapshot, *user, named)) {
                    QList<TaskItem> tasks = snapshot.activeTasks.toList();
                    if (thisWeek)
                        tasks.append(snapshot.recentlyCompletedTasks->toList());
                    regroup(snapshot.projects, tasks, snapshot.orgName, *user);
                }
                // Remembered after either path, so the next change is compared against this
                // snapshot; regroup's setGroups dropped the basis just before.
                m_storeChanges.remember(snapshot, *user);
            }
        }
    }
    // Set last, so a failure shows even after a successful grouping has set the state to loaded.
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void TasksViewModel::applyStoreChange(const MacStoreChange &change)
{
    // Project rows decide the groups: a change of one is told apart by the full comparison.
    if (change.everything || !change.projectIds.isEmpty() || !m_storeChanges.hasBasis()) {
        // A null named set makes the store changes compare whole lists instead of trusting named
        // ids.
        hydrate();
        return;
    }
    // Feeds, pipeline rows and settings: nothing this page lists.
    if (change.taskIds.isEmpty())
        return;
    hydrateFrom(&change.taskIds);
}

bool TasksViewModel::applyStoreChanges(const TaskStoreSnapshot &snapshot, const QUuid &userId, const QSet<QUuid> *named)
{
    const TasksStoreChanges::Outcome outcome =
        m_storeChanges.apply(m_groups, m_rows, listing(), *m_source, snapshot, userId, named);
    // A rebuild outcome means nothing was touched; the caller regroups.
    if (outcome == TasksStoreChanges::Outcome::rebuild)
        return false;
    if (outcome == TasksStoreChanges::Outcome::changed)
        emit groupsChanged();
    // An unchanged outcome still counts as handled: picks are pruned and the page is marked
    // loaded.
    pruneToVisibleTasks();
    setLoadState(LoadState::loaded());
    return true;
}

QCoro::Task<> TasksViewModel::load(bool force)
{
    // Guards against the page being destroyed while the refresh is awaited.
    QPointer<TasksViewModel> self(this);
    // Every page wires its store source before it loads; without one there is nothing to read.
    if (!m_source)
        co_return;
    // Only a first load shows loading; a refresh of a loaded or failed page keeps its state.
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    // The store outlives the page; its refresh runs to its end even when the page goes.
    co_await m_source->refresh(force);
    if (!self)
        co_return;
    hydrate();
    // When hydrate set no state, for example before the store is ready, the page still leaves
    // loading.
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

QCoro::Task<> TasksViewModel::loadIfNeeded()
{
    // A page that failed or never loaded loads; one that is loading or loaded does not.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

void TasksViewModel::regroup(const QList<Project> &projects, const QList<TaskItem> &tasks,
                             const std::optional<QString> &orgName, const QUuid &userId)
{
    // The org name is published only when it changes.
    if (m_userOrgName != orgName) {
        m_userOrgName = orgName;
        emit userOrgNameChanged();
    }
    const QList<Project> teamProjects = TasksProjectGrouping::shownProjects(projects, orgName);
    // Set before grouping, so later row-by-row changes place groups in this same order.
    m_storeChanges.setShownProjects(teamProjects);

    // With no touched ids, every row is republished and the store basis is dropped until hydrate
    // remembers the snapshot.
    setGroups(m_pageFilter.group(teamProjects, tasks, userId));
    pruneToVisibleTasks();
    setLoadState(LoadState::loaded());
}

bool TasksViewModel::isThisWeekWithSource() const
{
    return m_pageFilter.isThisWeek() && m_source;
}

void TasksViewModel::replaceTask(const TaskItem &task)
{
    // Nothing changes when replacing yields no groups.
    if (std::optional<QList<TasksProjectGroup>> groups = TasksGroupEdits::replacing(m_groups, task, m_pageFilter)) {
        setGroups(std::move(*groups), QSet<QUuid>{task.id});
        pruneToVisibleTasks();
    }
}

void TasksViewModel::removeTasks(const QSet<QUuid> &taskIds)
{
    QList<TasksProjectGroup> groups = m_groups;
    // Groups are replaced only when something was removed; picks of these ids are dropped either
    // way.
    if (TasksGroupEdits::remove(groups, taskIds))
        setGroups(std::move(groups), taskIds);
    announcePicks(m_picks.drop(taskIds));
    pruneToVisibleTasks();
}

void TasksViewModel::pruneToVisibleTasks()
{
    // Only the unfiltered assigned-only page hides grouped tasks, so only it can leave an expanded
    // or picked task unseen.
    if (filter() || !m_showAssignedOnly)
        return;
    const QSet<QUuid> visible = TasksGroupEdits::shownIds(m_groups, listing());
    if (m_expandedTaskId && !visible.contains(*m_expandedTaskId))
        setExpandedTaskId(std::nullopt);
    announcePicks(m_picks.keepShown(visible));
}

void TasksViewModel::forgetWorkspace()
{
    // A pending realtime refresh is cancelled, so it does not load after the workspace is
    // forgotten.
    m_realtimeRefresh->cancel();
    // Empty groups without touched ids also drop the store basis.
    setGroups({});
    if (m_userOrgName) {
        m_userOrgName.reset();
        emit userOrgNameChanged();
    }
    setExpandedTaskId(std::nullopt);
    endSelectMode();
}

void TasksViewModel::scheduleRealtimeRefresh()
{
    m_realtimeRefresh->schedule();
}

void TasksViewModel::startForcedLoad()
{
    // m_forcedLoads counts every forced load started here and after writes; this one is started
    // without being awaited.
    ++m_forcedLoads;
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(load(true)));
}

// --- Rows and lookups ---

void TasksViewModel::applyTaskUpdate(const TaskItem &task)
{
    // The list changes first: handing the row to the store makes the page hydrate again at
    // once, after which the row's place in the list could no longer be told.
    applyTaskToGroups(task);
    if (m_source)
        m_source->upsert(task);
}

void TasksViewModel::applyTaskToGroups(const TaskItem &task)
{
    const bool keep = m_pageFilter.matches(task, currentUserId());
    // For a task the page does not list, a filtered page reloads when the task now matches, to
    // place it in full; otherwise the task is ignored.
    if (!TasksGroupEdits::lists(m_groups, task)) {
        if (filter() && keep)
            startForcedLoad();
        return;
    }
    // A task that still matches is replaced where it stands; one that no longer matches is
    // removed, and collapsed if it was expanded.
    if (keep) {
        replaceTask(task);
        return;
    }
    removeTask(task.id);
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
}

void TasksViewModel::reportWriteFailure(const std::exception_ptr &error)
{
    // Errors without a user-facing message are not shown.
    if (const std::optional<QString> message = userFacingMessage(error))
        showWriteRefusal(*message);
}

void TasksViewModel::showWriteRefusal(const QString &message)
{
    // Every refused write is announced, also one refused in the same words as the one before:
    // the page shows each in its toast, and an equal state alone would announce nothing.
    m_loadState = LoadState::error(message);
    emit loadStateChanged();
}

// --- Select mode ---

void TasksViewModel::enterSelectMode()
{
    const TasksPagePicks::Change change = m_picks.enter();
    // Already in select mode: nothing to announce.
    if (!change.mode)
        return;
    announcePicks(change);
    // Entering select mode collapses any expanded row.
    setExpandedTaskId(std::nullopt);
}

QList<Profile> TasksViewModel::pickedAssigneeChoices() const
{
    // Assignee choices are limited to people common to every project that holds a picked task.
    const QList<Project> projects = TasksGroupEdits::projectsHolding(m_groups, tasksWithIds(m_picks.ids()));
    return TaskAssigneeChoices::commonTo(projects, *m_environment.directory);
}

// --- Row operations ---
// The operations themselves live in TaskRowOperations; what is page-specific (which rows leave,
// which stay, the select mode and the reloads) lives here.

QMetaObject::Connection TasksViewModel::followTasks(QObject *context, std::function<void()> changed)
{
    // The returned connection lets the caller disconnect; Qt also drops it when context is
    // destroyed.
    return connect(this, &TasksViewModel::groupsChanged, context, std::move(changed));
}

QCoro::Task<> TasksViewModel::toggleCompleted(TaskItem task)
{
    QPointer<TasksViewModel> self(this);
    // Read into a local before any await, since the page may be destroyed while one is pending.
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const TaskRowTarget target{this, this};

    // A completed task is reopened, and then the page reloads to place it.
    if (!task.isOpen()) {
        const bool reopened = co_await operations->reopen(target, task, *user);
        if (!reopened || !self)
            co_return;
        ++m_forcedLoads;
        co_await load(true);
        co_return;
    }

    const std::optional<TaskCompletionResult> result = co_await operations->complete(target, task, *user);
    if (!result || !self)
        co_return;
    // This Week keeps completed tasks listed, so the row is replaced; other pages drop it and
    // collapse it if it was expanded.
    if (isThisWeekWithSource()) {
        replaceTask(result->task);
    } else {
        removeTask(task.id);
        if (m_expandedTaskId == task.id)
            setExpandedTaskId(std::nullopt);
    }
    // The store gets the row only after the groups have changed, as in applyTaskUpdate.
    if (m_source)
        m_source->upsert(result->task);
    const QList<TaskItem> completed{result->task};
    co_await m_environment.directory->prefetchCompletionActors(completed);
    // A completion that produced a next task reloads the page so that task appears.
    if (self && result->nextTask) {
        ++m_forcedLoads;
        co_await load(true);
    }
}

QCoro::Task<> TasksViewModel::completeTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->completeInBulk(target, std::move(tasks));
}

void TasksViewModel::showTasksCompleting(const QList<TaskItem> &tasks)
{
    // One timestamp marks all the tasks as completed at the same moment.
    const Timestamp now = m_environment.calendar.now();
    if (isThisWeekWithSource()) {
        for (const TaskItem &task : tasks)
            replaceTask(task.withCompletion(true, now, m_environment.calendar.clock()));
    } else {
        // Pages other than This Week drop completing tasks at once.
        removeTasks(tasksPageIdsOf(tasks));
    }
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task.withCompletion(true, now, m_environment.calendar.clock()));
    }
}

bool TasksViewModel::showTasksCompleted(const QList<TaskCompletionResult> &results)
{
    // Tells the caller whether any completion produced a next task.
    bool anyNext = false;
    for (const TaskCompletionResult &result : results) {
        if (m_source)
            m_source->upsert(result.task);
        if (isThisWeekWithSource())
            replaceTask(result.task);
        anyNext = anyNext || result.nextTask.has_value();
    }
    return anyNext;
}

QCoro::Task<> TasksViewModel::reloadAfterWrite()
{
    ++m_forcedLoads;
    co_await load(true);
}

void TasksViewModel::reportPartialFailure(const QString &message)
{
    setLoadState(LoadState::error(message));
}

QCoro::Task<> TasksViewModel::addSubtask(TaskItem task, QString text)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> TasksViewModel::addNote(TaskItem task, QString text)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> TasksViewModel::addLink(TaskItem task, QString url, QString title)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> TasksViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    // When the groups do not hold the task's project, the write is reported as a failure instead
    // of being sent.
    const std::optional<Project> project = projectForTask(task);
    if (!project) {
        reportWriteFailure(
            std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
        co_return;
    }
    const TaskRowTarget target{this, this};
    co_await m_operations->setAssignees(target, std::move(task), std::move(assigneeIds), *project);
}

QCoro::Task<TaskDuplicationOutcome> TasksViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<Project> project = projectForTask(task);
    // Thrown into the awaiting caller before anything is written.
    if (!project)
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, *project);
    // When the copy was created before the session changed, or the page is gone, the page is left
    // untouched.
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    if (m_source)
        m_source->upsert(copy);
    // A filtered page lists the copy only when it matches for the signed-in user.
    if (filter() && (!currentUserId() || !m_pageFilter.matches(copy, currentUserId())))
        co_return outcome;
    // When the copy cannot be placed next to its source, a debounced refresh brings it in instead.
    if (std::optional<QList<TasksProjectGroup>> groups = TasksGroupEdits::withCopy(m_groups, *project, task.id, copy)) {
        setGroups(std::move(*groups));
        pruneToVisibleTasks();
        co_return outcome;
    }
    scheduleRealtimeRefresh();
    co_return outcome;
}

QCoro::Task<> TasksViewModel::renameTask(TaskItem task, QString title)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->renameTask(target, std::move(task), std::move(title));
}

QCoro::Task<> TasksViewModel::togglePriority(TaskItem task)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->togglePriority(target, std::move(task));
}

QCoro::Task<> TasksViewModel::markTasksPriority(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->markPriorityInBulk(target, std::move(tasks));
}

QCoro::Task<PingOutcome> TasksViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<> TasksViewModel::deleteTask(TaskItem task)
{
    if (!currentUserId())
        co_return;
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
    // The rows leave before the delete is sent, and putBack is handed to the operation.
    std::function<void()> putBack = removeTaskRows({task});
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->deleteTask(target, std::move(task), std::move(putBack));
}

QCoro::Task<> TasksViewModel::deleteTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->deleteInBulk(target, std::move(tasks), true);
}

std::function<void()> TasksViewModel::removeTaskRows(const QList<TaskItem> &tasks)
{
    const QSet<QUuid> ids = tasksPageIdsOf(tasks);
    // putBack captures the groups as they stand before removal, along with the tasks themselves,
    // so it can restore both the page and the store.
    std::function<void()> putBack = [this, kept = m_groups, tasks] {
        setGroups(kept);
        if (m_source) {
            for (const TaskItem &task : tasks)
                m_source->upsert(task);
        }
    };
    removeTasks(ids);
    if (m_source)
        m_source->remove(ids);
    return putBack;
}

QCoro::Task<> TasksViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                         std::optional<TaskRecurrenceFrequency> recurrence)
{
    const TaskRowTarget target{this, this};
    co_await m_operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

QCoro::Task<> TasksViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    // Each task's project is taken from the groups as they stand when the call starts.
    co_await operations->assignInBulk(target, std::move(tasks), TasksProjectGrouping::projectsByTask(m_groups),
                                      std::move(personIds));
}

QCoro::Task<> TasksViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->unassignInBulk(target, std::move(tasks), TasksProjectGrouping::projectsByTask(m_groups),
                                        std::move(personIds));
}

#include "moc_TasksViewModel.cpp"
