#include "viewmodels/tasks/TasksViewModel.h"
#include "services/domain/UserFacingMessage.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Sleep.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/FailureLog.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "viewmodels/tasks/TaskAssigneeChoices.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/tasks/TaskRowOperations.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

} // namespace

TasksViewModel::TasksViewModel(std::optional<SmartFilter> filter, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_filter(filter),
      m_operations(TaskRowOperations::make(m_environment)), m_rows(new TaskListRowModel(this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this)),
      m_storeChanges(filter, m_environment.calendar)
{
    m_rows.model()->setMetaProvider([this](const TaskItem &task) { return rowMeta(task); });
    connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, [this] {
        m_rows.model()->metaChanged();
        emit directoryChanged();
    });
}

TasksViewModel::~TasksViewModel()
{
    if (m_realtimeRefresh)
        m_realtimeRefresh->cancel();
    qCDebug(AppLog::ui()).noquote()
        << QStringLiteral("TasksViewModel deinit %1").arg(static_cast<quint64>(reinterpret_cast<quintptr>(this)));
}

// --- Published state ---

void TasksViewModel::setGroups(QList<TasksProjectGroup> groups, std::optional<QSet<QUuid>> touched)
{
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
    publishRows();
    emit expandedTaskIdChanged();
}

void TasksViewModel::setShowAssignedOnly(bool on)
{
    if (m_showAssignedOnly == on)
        return;
    m_showAssignedOnly = on;
    publishRows();
    emit showAssignedOnlyChanged();
    pruneToVisibleTasks();
}

void TasksViewModel::setSelectMode(bool on)
{
    if (m_isSelectMode == on)
        return;
    m_isSelectMode = on;
    emit isSelectModeChanged();
}

void TasksViewModel::setSelectedIds(QSet<QUuid> ids)
{
    if (m_selectedIds == ids)
        return;
    m_selectedIds = std::move(ids);
    publishRows();
    emit selectedIdsChanged();
}

void TasksViewModel::endSelectMode()
{
    setSelectMode(false);
    setSelectedIds({});
}

void TasksViewModel::setAddingTaskProjectId(const std::optional<QUuid> &id)
{
    if (m_addingTaskProjectId == id)
        return;
    m_addingTaskProjectId = id;
    emit addingTaskProjectIdChanged();
}

QString TasksViewModel::expandedTaskIdText() const
{
    return m_expandedTaskId ? UuidText::upper(*m_expandedTaskId) : QString();
}
void TasksViewModel::setExpandedTaskIdText(const QString &id)
{
    setExpandedTaskId(UuidText::parse(id));
}
QString TasksViewModel::addingTaskProjectIdText() const
{
    return m_addingTaskProjectId ? UuidText::upper(*m_addingTaskProjectId) : QString();
}
void TasksViewModel::setAddingTaskProjectIdText(const QString &id)
{
    setAddingTaskProjectId(UuidText::parse(id));
}

QStringList TasksViewModel::selectedIdTexts() const
{
    QStringList texts;
    for (const QUuid &id : m_selectedIds)
        texts.append(UuidText::upper(id));
    texts.sort();
    return texts;
}

int TasksViewModel::taskCount() const
{
    return TasksProjectGrouping::taskCount(m_groups);
}

TaskListRowModel *TasksViewModel::rows() const
{
    if (!m_rows.isRead())
        const_cast<TasksViewModel *>(this)->m_rows.markRead(m_groups, listing());
    return m_rows.model();
}

TasksPageRows::Listing TasksViewModel::listing() const
{
    return {m_selectedIds, m_expandedTaskId, !m_filter && m_showAssignedOnly, currentUserId()};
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
    if (snapshot.accessRevoked)
        forgetWorkspace();
    if (snapshot.isReady) {
        if (const std::optional<QUuid> user = currentUserId()) {
            const bool thisWeek = m_filter == SmartFilter::thisWeek;
            if (!thisWeek || snapshot.recentlyCompletedTasks) {
                if (!applyStoreChanges(snapshot, *user, named)) {
                    QList<TaskItem> tasks = snapshot.activeTasks.toList();
                    if (thisWeek)
                        tasks.append(snapshot.recentlyCompletedTasks->toList());
                    regroup(snapshot.projects, tasks, snapshot.orgName, *user);
                }
                m_storeChanges.remember(snapshot, *user);
            }
        }
    }
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void TasksViewModel::applyStoreChange(const MacStoreChange &change)
{
    // Project rows decide the groups: a change of one is told apart by the full comparison.
    if (change.everything || !change.projectIds.isEmpty() || !m_storeChanges.hasBasis()) {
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
    if (outcome == TasksStoreChanges::Outcome::rebuild)
        return false;
    if (outcome == TasksStoreChanges::Outcome::changed)
        emit groupsChanged();
    pruneToVisibleTasks();
    setLoadState(LoadState::loaded());
    return true;
}

QCoro::Task<> TasksViewModel::load(bool force)
{
    QPointer<TasksViewModel> self(this);
    // Every page wires its store source before it loads; without one there is nothing to read.
    if (!m_source)
        co_return;
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    // The store outlives the page; its refresh runs to its end even when the page goes.
    co_await m_source->refresh(force);
    if (!self)
        co_return;
    hydrate();
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

QCoro::Task<> TasksViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

void TasksViewModel::regroup(const QList<Project> &projects, const QList<TaskItem> &tasks,
                             const std::optional<QString> &orgName, const QUuid &userId)
{
    if (m_userOrgName != orgName) {
        m_userOrgName = orgName;
        emit userOrgNameChanged();
    }
    const QList<Project> teamProjects = TasksProjectGrouping::shownProjects(projects, orgName);
    m_storeChanges.setShownProjects(teamProjects);

    const Timestamp now = m_environment.calendar.now();
    QList<TasksProjectGroup> groups = TasksProjectGrouping::group(teamProjects, tasks, [&](const TaskItem &task) {
        return !m_filter || m_filter->matches(task, userId, now, m_environment.calendar);
    });
    for (TasksProjectGroup &group : groups)
        group.tasks = orderGroupTasks(std::move(group.tasks));
    setGroups(std::move(groups));
    pruneToVisibleTasks();
    setLoadState(LoadState::loaded());
}

bool TasksViewModel::taskMatchesFilter(const TaskItem &task) const
{
    const std::optional<QUuid> user = currentUserId();
    if (!m_filter || !user)
        return true;
    return m_filter->matches(task, *user, m_environment.calendar.now(), m_environment.calendar);
}

QList<TaskItem> TasksViewModel::orderGroupTasks(QList<TaskItem> tasks) const
{
    if (m_filter != SmartFilter::thisWeek)
        return tasks;
    std::stable_partition(tasks.begin(), tasks.end(), [](const TaskItem &task) { return task.isOpen(); });
    return tasks;
}

bool TasksViewModel::isThisWeekWithSource() const
{
    return m_filter == SmartFilter::thisWeek && m_source;
}

void TasksViewModel::replaceTask(const TaskItem &task)
{
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].project.id != task.projectId)
            continue;
        QList<TaskItem> tasks = m_groups[g].tasks;
        for (TaskItem &listed : tasks) {
            if (listed.id == task.id) {
                listed = task;
                QList<TasksProjectGroup> groups = m_groups;
                groups[g].tasks = orderGroupTasks(std::move(tasks));
                setGroups(std::move(groups), QSet<QUuid>{task.id});
                pruneToVisibleTasks();
                return;
            }
        }
        return;
    }
}

void TasksViewModel::removeTask(const QUuid &taskId)
{
    removeTasks({taskId});
}

void TasksViewModel::removeTasks(const QSet<QUuid> &taskIds)
{
    QList<TasksProjectGroup> groups;
    bool changed = false;
    for (const TasksProjectGroup &group : m_groups) {
        TasksProjectGroup kept{group.project, {}};
        for (const TaskItem &task : group.tasks) {
            if (taskIds.contains(task.id))
                changed = true;
            else
                kept.tasks.append(task);
        }
        if (!kept.tasks.isEmpty())
            groups.append(std::move(kept));
    }
    if (changed)
        setGroups(std::move(groups), taskIds);
    if (m_isSelectMode)
        setSelectedIds(m_selectedIds - taskIds);
    pruneToVisibleTasks();
}

void TasksViewModel::pruneToVisibleTasks()
{
    if (m_filter || !m_showAssignedOnly)
        return;
    const TasksPageRows::Listing shown = listing();
    QSet<QUuid> visible;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (shown.lists(task))
                visible.insert(task.id);
        }
    }
    if (m_expandedTaskId && !visible.contains(*m_expandedTaskId))
        setExpandedTaskId(std::nullopt);
    if (!m_isSelectMode)
        return;
    if (visible.isEmpty()) {
        endSelectMode();
        return;
    }
    setSelectedIds(m_selectedIds & visible);
}

void TasksViewModel::forgetWorkspace()
{
    if (m_realtimeRefresh)
        m_realtimeRefresh->cancel();
    m_realtimeRefresh.reset();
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
    if (m_realtimeRefresh)
        m_realtimeRefresh->cancel();
    m_realtimeRefresh.emplace();
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(delayedRefresh(m_realtimeRefresh->token())));
}

QCoro::Task<> TasksViewModel::delayedRefresh(zelvor::async::CancellationToken token)
{
    QPointer<TasksViewModel> self(this);
    std::shared_ptr<zelvor::async::TimerSource> timers =
        m_environment.timers ? m_environment.timers : std::make_shared<zelvor::async::SystemTimerSource>();
    try {
        co_await zelvor::async::sleepFor(*timers, realtimeRefreshDelay, token);
    } catch (...) {
        // Cancelled: a newer request or the loss of access replaced this one.
    }
    if (!self || token.isCancelled())
        co_return;
    ++m_forcedLoads;
    co_await load(true);
}

void TasksViewModel::startForcedLoad()
{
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
    const bool keep = taskMatchesFilter(task);
    for (const TasksProjectGroup &group : m_groups) {
        if (group.project.id != task.projectId)
            continue;
        const bool listed = std::any_of(group.tasks.cbegin(), group.tasks.cend(),
                                        [&task](const TaskItem &candidate) { return candidate.id == task.id; });
        if (!listed)
            break;
        if (keep) {
            replaceTask(task);
        } else {
            removeTask(task.id);
            if (m_expandedTaskId == task.id)
                setExpandedTaskId(std::nullopt);
        }
        return;
    }
    if (m_filter && keep)
        startForcedLoad();
}

void TasksViewModel::reportWriteFailure(const std::exception_ptr &error)
{
    const std::optional<QString> message = userFacingMessage(error);
    if (!message)
        return;
    // Every refused write is announced, also one refused in the same words as the one before:
    // the page shows each in its toast, and an equal state alone would announce nothing.
    m_loadState = LoadState::error(*message);
    emit loadStateChanged();
}

std::optional<Project> TasksViewModel::groupProject(const QUuid &projectId) const
{
    return TasksProjectGrouping::projectWithId(m_groups, projectId);
}

QList<Profile> TasksViewModel::assigneeChoices(const TaskItem &task) const
{
    return TaskAssigneeChoices::forTask(task, groupProject(task.projectId), *m_environment.directory);
}

std::optional<QString> TasksViewModel::projectOrganizationName(const TaskItem &task) const
{
    const std::optional<Project> project = groupProject(task.projectId);
    return project ? project->organizationName : std::nullopt;
}

TaskRowMeta TasksViewModel::rowMeta(const TaskItem &task) const
{
    const DirectoryStore &directory = *m_environment.directory;
    TaskRowMeta meta;
    meta.completionActor = directory.completionActor(task);
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        if (const auto found = directory.profilesById().constFind(id); found != directory.profilesById().cend())
            meta.assignees.append(*found);
    }
    meta.statusUpdateCount = directory.statusUpdateCounts().value(task.id, 0);
    return meta;
}

std::optional<TaskItem> TasksViewModel::taskWithId(const QUuid &id) const
{
    return TasksProjectGrouping::taskWithId(m_groups, id);
}

// --- Select mode ---

void TasksViewModel::enterSelectMode()
{
    if (m_isSelectMode)
        return;
    setSelectMode(true);
    setSelectedIds({});
    setExpandedTaskId(std::nullopt);
}

void TasksViewModel::exitSelectMode()
{
    endSelectMode();
}

void TasksViewModel::togglePicked(const QUuid &taskId)
{
    QSet<QUuid> ids = m_selectedIds;
    if (!ids.remove(taskId))
        ids.insert(taskId);
    setSelectedIds(std::move(ids));
}

void TasksViewModel::pickAllListed()
{
    QSet<QUuid> ids = m_selectedIds;
    ids.reserve(ids.size() + taskCount());
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks)
            ids.insert(task.id);
    }
    setSelectedIds(std::move(ids));
}

QList<TaskItem> TasksViewModel::tasksWithIds(const QSet<QUuid> &ids) const
{
    return TasksProjectGrouping::tasksWithIds(m_groups, ids);
}

QList<Profile> TasksViewModel::pickedAssigneeChoices() const
{
    QSet<QUuid> projectIds;
    for (const TaskItem &task : tasksWithIds(m_selectedIds))
        projectIds.insert(task.projectId);
    QList<Project> projects;
    for (const TasksProjectGroup &group : m_groups) {
        if (projectIds.contains(group.project.id))
            projects.append(group.project);
    }
    return TaskAssigneeChoices::commonTo(projects, *m_environment.directory);
}

// --- Row operations ---
// The operations themselves live in TaskRowOperations; what is page-specific (which rows leave,
// which stay, the select mode and the reloads) lives here.

std::unique_ptr<TaskDetailViewModel> TasksViewModel::makeDetailViewModel(const TaskItem &task,
                                                                         TaskDetailCallbacks callbacks)
{
    QPointer<TasksViewModel> page(this);
    callbacks.taskChanged = [page](const TaskItem &changed) {
        if (page)
            page->applyTaskUpdate(changed);
    };
    callbacks.contentWriteRefused = [page](const QString &message) {
        if (page)
            page->setLoadState(LoadState::error(message));
    };
    return std::make_unique<TaskDetailViewModel>(task, m_environment, std::move(callbacks));
}

QMetaObject::Connection TasksViewModel::followTasks(QObject *context, std::function<void()> changed)
{
    return connect(this, &TasksViewModel::groupsChanged, context, std::move(changed));
}

QCoro::Task<> TasksViewModel::toggleCompleted(TaskItem task)
{
    QPointer<TasksViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const TaskRowTarget target{this, this};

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
    if (isThisWeekWithSource()) {
        replaceTask(result->task);
    } else {
        removeTask(task.id);
        if (m_expandedTaskId == task.id)
            setExpandedTaskId(std::nullopt);
    }
    if (m_source)
        m_source->upsert(result->task);
    const QList<TaskItem> completed{result->task};
    co_await m_environment.directory->prefetchCompletionActors(completed);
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
    const Timestamp now = m_environment.calendar.now();
    if (isThisWeekWithSource()) {
        for (const TaskItem &task : tasks)
            replaceTask(task.withCompletion(true, now, m_environment.calendar.clock()));
    } else {
        removeTasks(idsOf(tasks));
    }
    if (m_source) {
        for (const TaskItem &task : tasks)
            m_source->upsert(task.withCompletion(true, now, m_environment.calendar.clock()));
    }
}

bool TasksViewModel::showTasksCompleted(const QList<TaskCompletionResult> &results)
{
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
    const std::optional<Project> project = groupProject(task.projectId);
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
    const std::optional<Project> project = groupProject(task.projectId);
    if (!project)
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, *project);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    if (m_source)
        m_source->upsert(copy);
    if (m_filter) {
        const std::optional<QUuid> user = currentUserId();
        if (!user || !m_filter->matches(copy, *user, m_environment.calendar.now(), m_environment.calendar))
            co_return outcome;
    }
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].project.id != project->id)
            continue;
        QList<TaskItem> tasks;
        qsizetype insertAt = -1;
        for (const TaskItem &listed : m_groups[g].tasks) {
            if (listed.id == copy.id)
                continue;
            tasks.append(listed);
            if (listed.id == task.id)
                insertAt = tasks.size();
        }
        tasks.insert(insertAt < 0 ? tasks.size() : insertAt, copy);
        QList<TasksProjectGroup> groups = m_groups;
        groups[g] = {*project, std::move(tasks)};
        setGroups(std::move(groups));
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
    const QSet<QUuid> ids = idsOf(tasks);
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
