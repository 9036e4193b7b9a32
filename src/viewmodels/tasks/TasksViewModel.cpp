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
#include "viewmodels/tasks/TaskAssigneeChoices.h"
#include "viewmodels/tasks/TaskRowOperations.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

} // namespace

TasksViewModel::TasksViewModel(std::optional<SmartFilter> filter, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_filter(filter),
      m_operations(TaskRowOperations::make(m_environment)), m_rows(new TaskListRowModel(this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this))
{
    m_rows->setMetaProvider([this](const TaskItem &task) { return rowMeta(task); });
    connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, [this] {
        m_rows->metaChanged();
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
        m_locallyChangedIds.unite(*touched);
    else
        m_basis.reset();
    m_groups = std::move(groups);
    // One task changed here: its row alone moves, changes or leaves; the others keep their order.
    if (touched && touched->size() == 1)
        placeListedRow(*touched->cbegin());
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
    int count = 0;
    for (const TasksProjectGroup &group : m_groups)
        count += static_cast<int>(group.tasks.size());
    return count;
}

// Whether the row shows: on the unfiltered page with "assigned only" on, the user's own tasks.
bool TasksViewModel::isListed(const TaskItem &task) const
{
    if (m_filter || !m_showAssignedOnly)
        return true;
    const std::optional<QUuid> user = currentUserId();
    return user && task.assigneeIds.value_or(QList<QUuid>()).contains(*user);
}

TaskListRowModel *TasksViewModel::rows() const
{
    if (!m_rowsRead) {
        m_rowsRead = true;
        const_cast<TasksViewModel *>(this)->publishRows();
    }
    return m_rows;
}

void TasksViewModel::publishRows()
{
    if (!m_rowsRead)
        return;
    QList<TaskListRow> rows;
    rows.reserve(taskCount());
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (!isListed(task))
                continue;
            rows.append({task, group.project, m_selectedIds.contains(task.id), m_expandedTaskId == task.id});
        }
    }
    m_rows->setRows(std::move(rows));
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
                rememberBasis(snapshot, *user);
            }
        }
    }
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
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
    m_visibleProjectIds.clear();
    m_groupOrder.clear();
    for (const Project &project : teamProjects) {
        m_visibleProjectIds.insert(project.id);
        m_groupOrder.insert(project.id, static_cast<int>(m_groupOrder.size()));
    }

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
    QSet<QUuid> visible;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (isListed(task))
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
    for (const TasksProjectGroup &group : m_groups) {
        if (group.project.id == projectId)
            return group.project;
    }
    return std::nullopt;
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
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (task.id == id)
                return task;
        }
    }
    return std::nullopt;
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
    QList<TaskItem> picked;
    if (ids.isEmpty())
        return picked;
    for (const TasksProjectGroup &group : m_groups) {
        for (const TaskItem &task : group.tasks) {
            if (ids.contains(task.id))
                picked.append(task);
        }
    }
    return picked;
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
