#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include "platform/async/Throttler.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "services/tasks/TaskViewRepository.h"
#include "viewmodels/statusupdates/StatusUpdatesRevision.h"
#include "viewmodels/tasks/TaskAssigneeChoices.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"
#include "viewmodels/tasks/TaskRowOperations.h"
#include "viewmodels/tasks/TaskRowTarget.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"

#include <QtCore/QPointer>

StatusUpdatesViewModel::StatusUpdatesViewModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(directoryThrottle, m_environment.timers, this)
                              : new zelvor::async::Throttler(directoryThrottle, this))
{
    if (m_environment.directory)
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle,
                &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, &StatusUpdatesViewModel::directoryChanged);
}

StatusUpdatesViewModel::~StatusUpdatesViewModel() = default;

std::shared_ptr<TaskRowOperations> StatusUpdatesViewModel::rowOperations()
{
    // Made on the first row operation: a page that is only read needs no writers.
    if (!m_operations)
        m_operations = TaskRowOperations::make(m_environment);
    return m_operations;
}

void StatusUpdatesViewModel::setExpandedTaskId(const std::optional<QUuid> &id)
{
    if (m_expandedTaskId == id)
        return;
    m_expandedTaskId = id;
    emit expandedTaskIdChanged();
}

int StatusUpdatesViewModel::taskCount() const
{
    int count = 0;
    for (const StatusUpdatesProjectGroup &group : m_groups)
        count += group.taskCount();
    return count;
}

QList<QUuid> StatusUpdatesViewModel::allTaskIds() const
{
    QList<QUuid> ids;
    for (const StatusUpdatesProjectGroup &group : m_groups)
        ids += group.taskIds();
    return ids;
}

bool StatusUpdatesViewModel::containsTask(const QUuid &taskId) const
{
    return taskWithId(taskId).has_value();
}

std::optional<TaskItem> StatusUpdatesViewModel::taskWithId(const QUuid &taskId) const
{
    for (const StatusUpdatesProjectGroup &group : m_groups) {
        for (MacUpdatesBucket which : allUpdatesBuckets) {
            for (const TaskItem &task : group.bucket(which)) {
                if (task.id == taskId)
                    return task;
            }
        }
    }
    return std::nullopt;
}

std::optional<Project> StatusUpdatesViewModel::groupProject(const QUuid &projectId) const
{
    for (const StatusUpdatesProjectGroup &group : m_groups) {
        if (group.project.id == projectId)
            return group.project;
    }
    return std::nullopt;
}

TaskRowMeta StatusUpdatesViewModel::rowMeta(const TaskItem &task) const
{
    return TaskRowMetaReader::read(*m_environment.directory, task);
}

QList<Profile> StatusUpdatesViewModel::assigneeChoices(const TaskItem &task) const
{
    return TaskAssigneeChoices::forTask(task, groupProject(task.projectId), *m_environment.directory);
}

std::optional<QString> StatusUpdatesViewModel::projectOrganizationName(const TaskItem &task) const
{
    const std::optional<Project> project = groupProject(task.projectId);
    return project ? project->organizationName : std::nullopt;
}

void StatusUpdatesViewModel::setGroups(QList<StatusUpdatesProjectGroup> groups)
{
    if (groups == m_groups)
        return;
    m_groups = std::move(groups);
    emit groupsChanged();
}

void StatusUpdatesViewModel::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

QHash<QUuid, Timestamp> StatusUpdatesViewModel::makeLastReadIndex(const QList<TaskView> &views)
{
    QHash<QUuid, Timestamp> index;
    for (const TaskView &view : views) {
        if (!index.contains(view.taskId))
            index.insert(view.taskId, view.lastReadAt);
    }
    return index;
}

void StatusUpdatesViewModel::hydrate()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (snapshot.isReady && user) {
        if (!snapshot.feedsReady)
            return;
        regroup(snapshot.projects, snapshot.activeTasks.toList(), snapshot.latestUpdateByTask,
                makeLastReadIndex(snapshot.taskViews), snapshot.orgName);
        m_basis = Basis{*user, snapshot.projects, snapshot.orgName, snapshot.latestUpdateByTask, snapshot.taskViews};
    }
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void StatusUpdatesViewModel::applyStoreChange(const MacStoreChange &change)
{
    if (!applyNamedChange(change))
        hydrate();
}

bool StatusUpdatesViewModel::applyNamedChange(const MacStoreChange &change)
{
    // A load, a reset or a changed project may change any group and their order.
    if (change.everything || !change.projectIds.isEmpty() || !m_basis || !m_source)
        return false;
    const std::optional<QUuid> user = m_environment.currentUserId();
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady || !snapshot.feedsReady || snapshot.failure || !user || *user != m_basis->userId
        || snapshot.orgName != m_basis->orgName || snapshot.projects != m_basis->projects)
        return false;
    // A new day, or a listed update now more than a week old: the buckets move as a whole.
    const StatusUpdatesProjectGroup::Bounds bounds =
        StatusUpdatesProjectGroup::Bounds::at(m_environment.calendar.now(), m_environment.calendar);
    if (bounds.startOfToday != m_bounds.startOfToday
        || StatusUpdatesRevision::anyLeavesThisWeek(m_groups, m_basis->latestUpdateByTask, bounds.weekBoundary))
        return false;
    if (change.taskIds.isEmpty()) {
        // Rows of other kinds (comments, ranks, notifications): the list stands unless update
        // times or readings changed with them, which a feeds refresh does for any task.
        return snapshot.latestUpdateByTask == m_basis->latestUpdateByTask && snapshot.taskViews == m_basis->taskViews;
    }
    if (change.taskIds.size() > rowByRowLimit)
        return false;
    QList<StatusUpdatesProjectGroup> groups = m_groups;
    const std::optional<StatusUpdatesRevision::Outcome> outcome =
        StatusUpdatesRevision::applyNamed(groups, snapshot, m_shownProjects, change.taskIds, bounds);
    if (!outcome)
        return false;
    m_basis->latestUpdateByTask = snapshot.latestUpdateByTask;
    m_basis->taskViews = snapshot.taskViews;
    if (outcome->moved) {
        m_groups = std::move(groups);
        emit groupsChanged();
    } else if (!outcome->listedInPlace.isEmpty()) {
        m_groups = std::move(groups);
        emit listedTasksChanged(outcome->listedInPlace);
    }
    setLoadState(LoadState::loaded());
    return true;
}

void StatusUpdatesViewModel::regroup(const QList<Project> &projects, const QList<TaskItem> &openTasks,
                                     const QHash<QUuid, Timestamp> &latestUpdateByTask,
                                     const QHash<QUuid, Timestamp> &lastReadByTask,
                                     const std::optional<QString> &orgName)
{
    m_userOrgName = orgName;
    m_shownProjects = TasksProjectGrouping::shownProjects(projects, orgName);
    QHash<QUuid, QList<StatusUpdatesProjectGroup::Entry>> entriesByProject;
    for (const Project &project : std::as_const(m_shownProjects))
        entriesByProject.insert(project.id, {});
    for (const TaskItem &task : openTasks) {
        const auto latest = latestUpdateByTask.constFind(task.id);
        if (latest == latestUpdateByTask.cend())
            continue;
        const auto entries = entriesByProject.find(task.projectId);
        if (entries == entriesByProject.end())
            continue;
        const auto read = lastReadByTask.constFind(task.id);
        // Read at or after the newest update: seen.
        if (read != lastReadByTask.cend() && *read >= *latest)
            continue;
        entries->append({task, *latest});
    }
    m_bounds = StatusUpdatesProjectGroup::Bounds::at(m_environment.calendar.now(), m_environment.calendar);
    QList<StatusUpdatesProjectGroup> groups;
    for (const Project &project : std::as_const(m_shownProjects)) {
        const QList<StatusUpdatesProjectGroup::Entry> &entries = entriesByProject[project.id];
        if (!entries.isEmpty())
            groups.append(StatusUpdatesProjectGroup::bucketed(project, entries, m_bounds));
    }
    setGroups(std::move(groups));
    setLoadState(LoadState::loaded());
}

void StatusUpdatesViewModel::removeTask(const QUuid &taskId)
{
    QList<StatusUpdatesProjectGroup> groups;
    for (const StatusUpdatesProjectGroup &group : m_groups) {
        if (std::optional<StatusUpdatesProjectGroup> kept = group.removingTask(taskId))
            groups.append(std::move(*kept));
    }
    setGroups(std::move(groups));
}

void StatusUpdatesViewModel::setSource(std::optional<TaskStoreSource> source)
{
    m_source = std::move(source);
    disconnect(m_accessConnection);
    m_accessConnection =
        m_source ? m_source->onAccessRevoked(this, [this] { loseAccess(); }) : QMetaObject::Connection();
}

void StatusUpdatesViewModel::loseAccess()
{
    m_basis.reset();
    setGroups({});
    m_userOrgName.reset();
    setExpandedTaskId(std::nullopt);
    setLoadState(LoadState::loading());
}

QCoro::Task<> StatusUpdatesViewModel::load(bool force)
{
    QPointer<StatusUpdatesViewModel> self(this);
    if (!m_source)
        co_return;
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    const TaskStoreSource source = *m_source;
    co_await source.refresh(force);
    if (!self)
        co_return;
    hydrate();
    if (m_loadState.is(LoadState::Kind::loading) && m_source && m_source->snapshot().feedsReady)
        setLoadState(LoadState::loaded());
}

QCoro::Task<> StatusUpdatesViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

QCoro::Task<> StatusUpdatesViewModel::markAllRead()
{
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user)
        co_return;
    const QList<QUuid> ids = allTaskIds();
    if (ids.isEmpty())
        co_return;
    QPointer<StatusUpdatesViewModel> self(this);
    const QList<StatusUpdatesProjectGroup> keptGroups = m_groups;
    const std::optional<QUuid> keptExpansion = m_expandedTaskId;
    setGroups({});
    setExpandedTaskId(std::nullopt);
    setLoadState(LoadState::loaded());
    const Timestamp now = m_environment.calendar.now();
    const std::optional<TaskStoreSource> source = m_source;
    const QSet<QUuid> idSet(ids.cbegin(), ids.cend());
    const QList<TaskView> keptViews = source ? source->snapshot().taskViews : QList<TaskView>();
    if (source)
        source->markSeen(idSet, now);
    TaskViewRepository views(*m_environment.client);
    std::exception_ptr failure;
    try {
        co_await views.markRead(*user, ids, now);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self)
        co_return;
    setGroups(keptGroups);
    setExpandedTaskId(keptExpansion);
    // The store took the read marks at once: they go back, and a forced load brings the rest back
    // to what the backend holds.
    if (source) {
        source->restoreSeen(idSet, keptViews);
        co_await source->refresh(true);
    }
    if (self)
        reportWriteFailure(failure);
}

void StatusUpdatesViewModel::toggleExpanded(const QUuid &taskId)
{
    setExpandedTaskId(m_expandedTaskId == taskId ? std::nullopt : std::optional(taskId));
}

void StatusUpdatesViewModel::applyTaskUpdate(const TaskItem &task)
{
    if (m_source)
        m_source->upsert(task);
    // The store's revision may have placed the row already; otherwise it changes here, in place.
    bool changed = false;
    for (StatusUpdatesProjectGroup &group : m_groups) {
        if (group.project.id != task.projectId)
            continue;
        for (MacUpdatesBucket which : allUpdatesBuckets) {
            for (TaskItem &listed : group.bucket(which)) {
                if (listed.id == task.id && !(listed == task)) {
                    listed = task;
                    changed = true;
                }
            }
        }
        break;
    }
    if (changed)
        emit listedTasksChanged({task.id});
}

void StatusUpdatesViewModel::reportWriteFailure(const std::exception_ptr &error)
{
    const std::optional<QString> message = userFacingMessage(error);
    if (!message)
        return;
    // Each refusal is announced, also one in the same words as the one before.
    m_loadState = LoadState::error(*message);
    emit loadStateChanged();
}

QCoro::Task<> StatusUpdatesViewModel::toggleCompleted(TaskItem task)
{
    QPointer<StatusUpdatesViewModel> self(this);
    const auto operations = rowOperations();
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user)
        co_return;
    std::exception_ptr failure;
    if (task.isCompleted.value_or(false)) {
        try {
            co_await operations->repository().reopenTask(task.id);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (self)
                reportWriteFailure(failure);
            co_return;
        }
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
        if (!self)
            co_return;
        TaskItem reopened = task;
        reopened.isCompleted = false;
        reopened.completedAt.reset();
        reopened.completedBy.reset();
        if (m_source)
            m_source->upsert(reopened);
        co_await load(true);
        co_return;
    }
    std::optional<TaskCompletionResult> result;
    try {
        result = co_await operations->repository().completeTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    if (!self)
        co_return;
    removeTask(task.id);
    if (m_source)
        m_source->upsert(result->task);
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
}

QCoro::Task<> StatusUpdatesViewModel::togglePriority(TaskItem task)
{
    const auto operations = rowOperations();
    // A named target: g++ 12 destroys a temporary of the awaited call twice when it suspends.
    const TaskRowTarget target{this, this};
    co_await operations->togglePriority(target, std::move(task));
}

QCoro::Task<> StatusUpdatesViewModel::renameTask(TaskItem task, QString title)
{
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->renameTask(target, std::move(task), std::move(title));
}

QCoro::Task<> StatusUpdatesViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

QCoro::Task<> StatusUpdatesViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const std::optional<Project> project = groupProject(task.projectId);
    if (!project) {
        reportWriteFailure(
            std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
        co_return;
    }
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->setAssignees(target, std::move(task), std::move(assigneeIds), *project);
}

QCoro::Task<> StatusUpdatesViewModel::addSubtask(TaskItem task, QString text)
{
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> StatusUpdatesViewModel::addNote(TaskItem task, QString text)
{
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> StatusUpdatesViewModel::addLink(TaskItem task, QString url, QString title)
{
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> StatusUpdatesViewModel::deleteTask(TaskItem task)
{
    if (!m_environment.currentUserId())
        co_return;
    if (m_expandedTaskId == task.id)
        setExpandedTaskId(std::nullopt);
    std::function<void()> putBack = [this, kept = m_groups, task] {
        setGroups(kept);
        if (m_source)
            m_source->upsert(task);
    };
    removeTask(task.id);
    if (m_source)
        m_source->remove({task.id});
    const auto operations = rowOperations();
    const TaskRowTarget target{this, this};
    co_await operations->deleteTask(target, std::move(task), std::move(putBack));
}

QCoro::Task<PingOutcome> StatusUpdatesViewModel::pingAssignees(TaskItem task)
{
    const auto operations = rowOperations();
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<TaskDuplicationOutcome> StatusUpdatesViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<StatusUpdatesViewModel> self(this);
    const auto operations = rowOperations();
    const std::optional<Project> project = groupProject(task.projectId);
    if (!project)
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, *project);
    // The copy has no unread update: it goes to the store, not to this list.
    if (!outcome.isCreatedBeforeSessionChanged() && self && m_source)
        m_source->upsert(outcome.createdRow()->task);
    co_return outcome;
}

#include "moc_StatusUpdatesViewModel.cpp"
