#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/Throttler.h"
#include "platform/async/WithoutResult.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskCompletionResult.h"
#include "services/tasks/TaskRepository.h"
#include "viewmodels/projects/ProjectHubServices.h"
#include "viewmodels/projects/ProjectTaskRevision.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

void startDetailOperation(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), AppLog::ui());
}

QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

void removeWithIds(QList<TaskItem> &tasks, const QSet<QUuid> &ids)
{
    tasks.removeIf([&ids](const TaskItem &task) { return ids.contains(task.id); });
}

} // namespace

ProjectDetailViewModel::ProjectDetailViewModel(Project project, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_operations(TaskRowOperations::make(m_environment)),
      m_hub(std::make_shared<ProjectHubServices>(*m_environment.client)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(std::chrono::milliseconds(150), m_environment.timers, this)
                              : new zelvor::async::Throttler(std::chrono::milliseconds(150), this)),
      m_activeRows(new TaskListRowModel(this)), m_completedRows(new TaskListRowModel(this)),
      m_milestones(new ProjectMilestoneListModel(this)),
      m_comments(new ProjectCommentListModel([this](const QUuid &userId) { return commentAuthorName(userId); }, this)),
      m_project(std::move(project)), m_milestoneEditor(std::make_unique<ProjectMilestoneEditor>(m_hub, *this)),
      m_notesAndLinks(std::make_unique<ProjectNotesAndLinksEditor>(m_hub, *this)),
      m_members(std::make_unique<ProjectMemberEditor>(m_environment, m_hub, *this)),
      m_commentEditor(std::make_unique<ProjectCommentEditor>(m_environment, m_hub, *this))
{
    connectEditors();
    const auto meta = [this](const TaskItem &task) { return rowMeta(task); };
    m_activeRows->setMetaProvider(meta);
    m_completedRows->setMetaProvider(meta);
    if (m_environment.directory) {
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle,
                &zelvor::async::Throttler::submit);
    }
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, [this] {
        m_activeRows->metaChanged();
        m_completedRows->metaChanged();
        m_comments->authorNamesChanged();
        emit directoryChanged();
    });
}

ProjectDetailViewModel::~ProjectDetailViewModel()
{
    qCDebug(AppLog::ui()).noquote() << QStringLiteral("ProjectDetailViewModel deinit %1")
                                           .arg(static_cast<quint64>(reinterpret_cast<quintptr>(this)));
}

// --- Published state ---

void ProjectDetailViewModel::setActiveTasks(QList<TaskItem> tasks)
{
    m_activeTasks = std::move(tasks);
    publishRows();
    emit activeTasksChanged();
}

void ProjectDetailViewModel::setCompletedTasks(QList<TaskItem> tasks)
{
    m_completedTasks = std::move(tasks);
    publishRows();
    emit completedTasksChanged();
}

void ProjectDetailViewModel::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void ProjectDetailViewModel::setShowCompleted(bool show)
{
    if (m_showCompleted == show)
        return;
    m_showCompleted = show;
    emit showCompletedChanged();
}

void ProjectDetailViewModel::setProject(Project project)
{
    if (m_project == project)
        return;
    m_project = std::move(project);
    publishRows();
    emit projectChanged();
}

void ProjectDetailViewModel::setTrackerSteps(QList<TrackerStep> steps)
{
    m_milestoneEditor->setSteps(std::move(steps));
}

void ProjectDetailViewModel::setProjectComments(QList<Comment> comments)
{
    m_commentEditor->setComments(std::move(comments));
}

void ProjectDetailViewModel::setSelectMode(bool on)
{
    if (m_isSelectMode == on)
        return;
    m_isSelectMode = on;
    emit isSelectModeChanged();
}

void ProjectDetailViewModel::setSelectedIds(QSet<QUuid> ids)
{
    if (m_selectedIds == ids)
        return;
    m_selectedIds = std::move(ids);
    publishRows();
    emit selectedIdsChanged();
}

void ProjectDetailViewModel::endSelectMode()
{
    setSelectMode(false);
    setSelectedIds({});
}

void ProjectDetailViewModel::publishRows()
{
    const auto rowsOf = [this](const QList<TaskItem> &tasks) {
        QList<TaskListRow> rows;
        rows.reserve(tasks.size());
        for (const TaskItem &task : tasks)
            rows.append({task, m_project, m_selectedIds.contains(task.id), false});
        return rows;
    };
    m_activeRows->setRows(rowsOf(m_activeTasks));
    m_completedRows->setRows(rowsOf(m_completedTasks));
}

// --- Hydration, loading and realtime ---

bool ProjectDetailViewModel::completedTaskOrder(const TaskItem &a, const TaskItem &b)
{
    return ProjectTaskRevision::completedOrder(a, b);
}

Project ProjectDetailViewModel::placeholderProject(const Project &shown)
{
    Project placeholder;
    placeholder.id = shown.id;
    placeholder.createdAt = shown.createdAt;
    placeholder.name = QString::fromLatin1(placeholderProjectName);
    placeholder.memberIds = QList<QUuid>();
    placeholder.isArchived = false;
    placeholder.isPersonal = false;
    placeholder.hasTrackers = false;
    return placeholder;
}

void ProjectDetailViewModel::hydrate()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady || snapshot.accessRevoked) {
        if (snapshot.accessRevoked)
            forgetWorkspace();
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    readTasks(snapshot);
    readHub(snapshot);
    finishHydration(snapshot);
}

// Rows that changed are re-read by id; the rest of the page keeps what it shows. The project's
// own row, and changes that name nothing, read everything afresh.
void ProjectDetailViewModel::applyStoreChange(const MacStoreChange &change)
{
    if (!m_source)
        return;
    if (change.everything || change.projectIds.contains(m_project.id)) {
        hydrate();
        return;
    }
    if (change.taskIds.isEmpty() && !change.otherRows)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady || snapshot.accessRevoked) {
        hydrate();
        return;
    }
    QSet<QUuid> named = change.taskIds;
    if (change.otherRows) {
        readHub(snapshot);
        // A load of the project's completed tasks is one of the other rows.
        const std::optional<QSet<QUuid>> completed = completedChangedSince(snapshot);
        if (!completed) {
            readTasks(snapshot);
            finishHydration(snapshot);
            return;
        }
        named.unite(*completed);
    }
    if (!named.isEmpty() && !applyNamedTasks(snapshot, named))
        readTasks(snapshot, true);
    finishHydration(snapshot);
}

void ProjectDetailViewModel::readTasks(const TaskStoreSnapshot &snapshot, bool republish)
{
    const QUuid &projectId = m_project.id;
    QList<TaskItem> active = ProjectTaskRevision::activeOf(snapshot, projectId);
    if (republish || active != m_activeTasks)
        setActiveTasks(std::move(active));
    const auto held = snapshot.completedTasksByProject.constFind(projectId);
    if (held == snapshot.completedTasksByProject.cend()) {
        // Without a list in the store the page keeps the completed rows it shows.
        m_completedBasis.reset();
        return;
    }
    m_completedBasis = *held;
    QList<TaskItem> completed = *ProjectTaskRevision::completedOf(snapshot, projectId);
    if (republish || completed != m_completedTasks)
        setCompletedTasks(std::move(completed));
}

// The keys of the project's completed list that changed since it was last read, or none when
// that cannot be told by key (the list came or went, or too much of it changed).
std::optional<QSet<QUuid>> ProjectDetailViewModel::completedChangedSince(const TaskStoreSnapshot &snapshot) const
{
    const auto held = snapshot.completedTasksByProject.constFind(m_project.id);
    const bool holds = held != snapshot.completedTasksByProject.cend();
    if (holds != m_completedBasis.has_value())
        return std::nullopt;
    if (!holds)
        return QSet<QUuid>();
    constexpr qsizetype comparedRows = 512;
    return held->changedKeysSince(*m_completedBasis, comparedRows);
}

bool ProjectDetailViewModel::applyNamedTasks(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds)
{
    // The lists change in place: copying them would cost what the whole project costs.
    ProjectTaskRevision::Lists lists{std::move(m_activeTasks), std::move(m_completedTasks)};
    m_activeTasks.clear();
    m_completedTasks.clear();
    const std::optional<QSet<QUuid>> changed = ProjectTaskRevision::applyNamed(lists, snapshot, m_project.id, taskIds);
    m_activeTasks = std::move(lists.active);
    m_completedTasks = std::move(lists.completed);
    if (!changed)
        return false;
    if (const auto held = snapshot.completedTasksByProject.constFind(m_project.id);
        held != snapshot.completedTasksByProject.cend())
        m_completedBasis = *held;
    if (changed->isEmpty())
        return true;
    if (changed->size() == 1)
        placeRowsOf(*changed->cbegin());
    else
        publishRows();
    emit taskRowsChanged(*changed);
    return true;
}

// One task's row in each list brought to where the lists now hold it, or taken out.
void ProjectDetailViewModel::placeRowsOf(const QUuid &taskId)
{
    const auto place = [this, &taskId](const QList<TaskItem> &tasks, TaskListRowModel &rows) {
        for (int i = 0; i < tasks.size(); ++i) {
            if (tasks[i].id == taskId) {
                rows.placeRow(i, {tasks[i], m_project, m_selectedIds.contains(taskId), false});
                return;
            }
        }
        rows.removeRowOf(taskId);
    };
    place(m_activeTasks, *m_activeRows);
    place(m_completedTasks, *m_completedRows);
}

void ProjectDetailViewModel::readHub(const TaskStoreSnapshot &snapshot)
{
    const QUuid &projectId = m_project.id;
    if (snapshot.feedsReady)
        setTrackerSteps(snapshot.trackerStepsByProject.value(projectId));
    if (const auto comments = snapshot.commentsByProject.constFind(projectId);
        comments != snapshot.commentsByProject.cend())
        m_commentEditor->readStored(*comments);
}

void ProjectDetailViewModel::finishHydration(const TaskStoreSnapshot &snapshot)
{
    setLoadState(LoadState::loaded());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

namespace {

QCoro::Task<> refreshComments(std::optional<CommentStoreSource> comments, QUuid projectId)
{
    if (comments)
        co_await comments->refresh(projectId);
}

} // namespace

QCoro::Task<> ProjectDetailViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

QCoro::Task<> ProjectDetailViewModel::load(bool force)
{
    QPointer<ProjectDetailViewModel> self(this);
    if (!m_source)
        co_return;
    const quint64 epoch = m_environment.authorizationEpoch();
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    const QUuid projectId = m_project.id;
    // The store outlives the page: its refreshes run to their end even when the page goes.
    const std::optional<CommentStoreSource> comments = commentStore;
    // Both refreshes run side by side; the store's is awaited first.
    QCoro::Task<> storeRefresh = m_source->refresh(force);
    QCoro::Task<> commentRefresh = refreshComments(comments, projectId);
    co_await std::move(storeRefresh);
    co_await std::move(commentRefresh);
    if (!self || m_environment.authorizationEpoch() != epoch)
        co_return;
    hydrate();
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

void ProjectDetailViewModel::startForcedLoad()
{
    ++m_forcedLoads;
    zelvor::async::runInBackground(load(true), AppLog::ui());
}

QCoro::Task<> ProjectDetailViewModel::reloadAfterWrite()
{
    ++m_forcedLoads;
    co_await load(true);
}

void ProjectDetailViewModel::forgetWorkspace()
{
    setProject(placeholderProject(m_project));
    setActiveTasks({});
    setCompletedTasks({});
    setTrackerSteps({});
    setProjectComments({});
}

// --- Failures ---

void ProjectDetailViewModel::reportFailure(const std::exception_ptr &error)
{
    if (const std::optional<QString> message = userFacingMessage(error))
        setLoadState(LoadState::error(*message));
}

void ProjectDetailViewModel::reportWriteFailure(const std::exception_ptr &error)
{
    if (isCancellationError(error))
        return;
    reportFailure(error);
}

// --- Rows ---

void ProjectDetailViewModel::applyTaskUpdate(const TaskItem &task)
{
    // The lists change first: handing the row to the store makes the page hydrate again at once.
    const auto replaceFirst = [&task](QList<TaskItem> &tasks) {
        for (TaskItem &listed : tasks) {
            if (listed.id == task.id) {
                listed = task;
                return true;
            }
        }
        return false;
    };
    QList<TaskItem> active = m_activeTasks;
    if (replaceFirst(active))
        setActiveTasks(std::move(active));
    QList<TaskItem> completed = m_completedTasks;
    if (replaceFirst(completed))
        setCompletedTasks(std::move(completed));
    if (m_source)
        m_source->upsert(task);
}

TaskRowMeta ProjectDetailViewModel::rowMeta(const TaskItem &task) const
{
    TaskRowMeta meta;
    meta.projectColor = m_project.color;
    if (!m_environment.directory)
        return meta;
    const DirectoryStore &directory = *m_environment.directory;
    for (const QUuid &id : task.assigneeIds.value_or(QList<QUuid>())) {
        if (const auto found = directory.profilesById().constFind(id); found != directory.profilesById().cend())
            meta.assignees.append(*found);
    }
    meta.completionActor = directory.completionActor(task);
    meta.statusUpdateCount = directory.statusUpdateCounts().value(task.id, 0);
    return meta;
}

// --- Task row writes ---

QList<Profile> ProjectDetailViewModel::assigneeChoices() const
{
    if (isPersonalProject(m_project) || !m_environment.directory)
        return {};
    return m_environment.directory->assignableProfiles(m_project);
}

// --- Edits ---

QCoro::Task<> ProjectDetailViewModel::addSubtask(TaskItem task, QString text)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> ProjectDetailViewModel::addNote(TaskItem task, QString text)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> ProjectDetailViewModel::addLink(TaskItem task, QString url, QString title)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QCoro::Task<> ProjectDetailViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->setAssignees(target, std::move(task), std::move(assigneeIds), m_project);
}

QCoro::Task<> ProjectDetailViewModel::renameTask(TaskItem task, QString title)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->renameTask(target, std::move(task), std::move(title));
}

QCoro::Task<> ProjectDetailViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->setDueDate(target, std::move(task), dueDate, recurrence);
}

// --- Completion ---

QCoro::Task<> ProjectDetailViewModel::toggleCompleted(TaskItem task)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    std::exception_ptr failure;
    std::optional<TaskCompletionResult> result;
    try {
        if (task.isOpen())
            result = co_await operations->repository().completeTask(task.id);
        else
            co_await operations->repository().reopenTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            reportWriteFailure(failure);
        co_return;
    }
    if (result) {
        if (self && m_source)
            m_source->upsert(result->task);
        operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
    } else {
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
    }
    if (self)
        co_await reloadAfterWrite();
}

QCoro::Task<> ProjectDetailViewModel::completeTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    tasks.removeIf([](const TaskItem &task) { return !task.isOpen(); });
    const TaskBulkEditTarget target{this, this};
    co_await operations->completeInBulk(target, std::move(tasks));
}

// The page shows completions once the backend has made them, after the reload.
void ProjectDetailViewModel::showTasksCompleting(const QList<TaskItem> &)
{
}

bool ProjectDetailViewModel::showTasksCompleted(const QList<TaskCompletionResult> &)
{
    return true;
}

void ProjectDetailViewModel::reportPartialFailure(const QString &message)
{
    setLoadState(LoadState::error(message));
}

// --- Priority ---

QCoro::Task<> ProjectDetailViewModel::togglePriority(TaskItem task)
{
    const auto operations = m_operations;
    const TaskRowTarget target{this, this};
    co_await operations->togglePriority(target, std::move(task));
}

QCoro::Task<> ProjectDetailViewModel::markTasksPriority(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    tasks.removeIf([](const TaskItem &task) { return task.isPriority.value_or(false); });
    const TaskBulkEditTarget target{this, this};
    co_await operations->markPriorityInBulk(target, std::move(tasks));
}

// --- Ping ---

QCoro::Task<PingOutcome> ProjectDetailViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_operations;
    co_return co_await operations->pingAssignees(std::move(task));
}

// --- Deletion ---

QCoro::Task<> ProjectDetailViewModel::deleteTask(TaskItem task)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QList<TaskItem> tasks;
    tasks.append(std::move(task));
    co_await operations->deleteInBulk(target, std::move(tasks), false);
}

QCoro::Task<> ProjectDetailViewModel::deleteTasks(QList<TaskItem> tasks)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    co_await operations->deleteInBulk(target, std::move(tasks), true);
}

std::function<void()> ProjectDetailViewModel::removeTaskRows(const QList<TaskItem> &tasks)
{
    const QSet<QUuid> ids = idsOf(tasks);
    std::function<void()> putBack = [this, keptActive = m_activeTasks, keptCompleted = m_completedTasks, tasks] {
        setActiveTasks(keptActive);
        setCompletedTasks(keptCompleted);
        if (m_source) {
            for (const TaskItem &task : tasks)
                m_source->upsert(task);
        }
    };
    QList<TaskItem> active = m_activeTasks;
    QList<TaskItem> completed = m_completedTasks;
    removeWithIds(active, ids);
    removeWithIds(completed, ids);
    setActiveTasks(std::move(active));
    setCompletedTasks(std::move(completed));
    if (m_source)
        m_source->remove(ids);
    return putBack;
}

// --- Duplication ---

QCoro::Task<TaskDuplicationOutcome> ProjectDetailViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<ProjectDetailViewModel> self(this);
    const auto operations = m_operations;
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(task, title, m_project);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    QList<TaskItem> active = m_activeTasks;
    active.removeIf([&copy](const TaskItem &listed) { return listed.id == copy.id; });
    qsizetype insertAt = active.size();
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (active[i].id == task.id) {
            insertAt = i + 1;
            break;
        }
    }
    active.insert(insertAt, copy);
    setActiveTasks(std::move(active));
    if (m_source)
        m_source->upsert(copy);
    co_return outcome;
}

// --- Bulk assignee edits ---

QHash<QUuid, Project> ProjectDetailViewModel::projectOfEach(const QList<TaskItem> &tasks) const
{
    QHash<QUuid, Project> projectByTaskId;
    for (const TaskItem &task : tasks)
        projectByTaskId.insert(task.id, m_project);
    return projectByTaskId;
}

QCoro::Task<> ProjectDetailViewModel::bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->assignInBulk(target, std::move(tasks), std::move(projects), std::move(personIds));
}

QCoro::Task<> ProjectDetailViewModel::bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
{
    const auto operations = m_operations;
    const TaskBulkEditTarget target{this, this};
    QHash<QUuid, Project> projects = projectOfEach(tasks);
    co_await operations->unassignInBulk(target, std::move(tasks), std::move(projects), std::move(personIds));
}

// --- Select mode ---

QList<TaskItem> ProjectDetailViewModel::selectedTasks() const
{
    QList<TaskItem> picked;
    if (m_selectedIds.isEmpty())
        return picked;
    for (const QList<TaskItem> *list : {&m_activeTasks, &m_completedTasks}) {
        for (const TaskItem &task : *list) {
            if (m_selectedIds.contains(task.id))
                picked.append(task);
        }
    }
    return picked;
}

void ProjectDetailViewModel::beginSelecting()
{
    if (m_isSelectMode)
        return;
    setSelectMode(true);
    setSelectedIds({});
}

void ProjectDetailViewModel::togglePicked(const QUuid &taskId)
{
    QSet<QUuid> ids = m_selectedIds;
    if (!ids.remove(taskId))
        ids.insert(taskId);
    setSelectedIds(std::move(ids));
}

void ProjectDetailViewModel::pruneSelection()
{
    if (!m_isSelectMode || m_selectedIds.isEmpty())
        return;
    QSet<QUuid> listed;
    for (const QList<TaskItem> *list : {&m_activeTasks, &m_completedTasks}) {
        for (const TaskItem &task : *list)
            listed.insert(task.id);
    }
    setSelectedIds(m_selectedIds & listed);
}

// --- Hub and members: their editors' jobs ---

void ProjectDetailViewModel::connectEditors()
{
    connect(m_milestoneEditor.get(), &ProjectMilestoneEditor::stepsChanged, this, [this] {
        m_milestones->setMilestones(upNextMilestones(), completedMilestones());
        emit trackerStepsChanged();
    });
    connect(m_notesAndLinks.get(), &ProjectNotesAndLinksEditor::isSavingNotesChanged, this,
            &ProjectDetailViewModel::isSavingNotesChanged);
    connect(m_notesAndLinks.get(), &ProjectNotesAndLinksEditor::isMutatingLinksChanged, this,
            &ProjectDetailViewModel::isMutatingLinksChanged);
    connect(m_members.get(), &ProjectMemberEditor::isMutatingMembersChanged, this,
            &ProjectDetailViewModel::isMutatingMembersChanged);
    connect(m_commentEditor.get(), &ProjectCommentEditor::commentsChanged, this, [this] {
        m_comments->setComments(m_commentEditor->comments());
        emit projectCommentsChanged();
    });
}

// --- Comments ---

QString ProjectDetailViewModel::commentAuthorName(const QUuid &userId) const
{
    return m_commentEditor->authorName(userId);
}

QCoro::Task<> ProjectDetailViewModel::addComment(QString text)
{
    co_await m_commentEditor->addComment(std::move(text), commentStore);
}

// --- Milestones ---

QList<TrackerStep> ProjectDetailViewModel::upNextMilestones() const
{
    return m_milestoneEditor->upNextMilestones();
}

QList<TrackerStep> ProjectDetailViewModel::completedMilestones() const
{
    return m_milestoneEditor->completedMilestones();
}

QCoro::Task<> ProjectDetailViewModel::addMilestone(QString title, std::optional<Timestamp> dueDate,
                                                   std::optional<Timestamp> completedAt)
{
    co_await m_milestoneEditor->addMilestone(std::move(title), dueDate, completedAt, trackerStepStore);
}

QCoro::Task<> ProjectDetailViewModel::toggleMilestone(TrackerStep step)
{
    co_await m_milestoneEditor->toggleMilestone(std::move(step), trackerStepStore);
}

QCoro::Task<> ProjectDetailViewModel::renameMilestone(TrackerStep step, QString title)
{
    co_await m_milestoneEditor->renameMilestone(std::move(step), std::move(title), trackerStepStore);
}

QCoro::Task<> ProjectDetailViewModel::setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate)
{
    co_await m_milestoneEditor->setMilestoneDueDate(std::move(step), dueDate, trackerStepStore);
}

QCoro::Task<> ProjectDetailViewModel::setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt)
{
    co_await m_milestoneEditor->setMilestoneCompletedDate(std::move(step), completedAt, trackerStepStore);
}

QCoro::Task<> ProjectDetailViewModel::deleteMilestone(TrackerStep step)
{
    co_await m_milestoneEditor->deleteMilestone(std::move(step), trackerStepStore);
}

// --- Notes and links ---

QCoro::Task<> ProjectDetailViewModel::saveNotes(QList<ProjectNote> notes)
{
    co_await m_notesAndLinks->saveNotes(std::move(notes));
}

QCoro::Task<> ProjectDetailViewModel::editNotes(ProjectNoteEdit edit)
{
    co_await m_notesAndLinks->editNotes(std::move(edit));
}

QCoro::Task<> ProjectDetailViewModel::addProjectLink(QString url, std::optional<QString> title)
{
    co_await m_notesAndLinks->addProjectLink(std::move(url), std::move(title));
}

QCoro::Task<> ProjectDetailViewModel::removeProjectLink(int index)
{
    co_await m_notesAndLinks->removeProjectLink(index);
}

QCoro::Task<> ProjectDetailViewModel::removeLegacyLink(ProjectRepository::LegacyLink link)
{
    co_await m_notesAndLinks->removeLegacyLink(std::move(link));
}

// --- Members ---

QList<Profile> ProjectDetailViewModel::memberCandidates() const
{
    return m_members->memberCandidates();
}

QCoro::Task<bool> ProjectDetailViewModel::addMember(QUuid userId)
{
    co_return co_await m_members->addMember(userId);
}

QCoro::Task<> ProjectDetailViewModel::removeMember(QUuid userId)
{
    co_await m_members->removeMember(userId);
}

// --- Entry points for QML ---

std::optional<TrackerStep> ProjectDetailViewModel::milestoneWithIdText(const QString &milestoneId) const
{
    const std::optional<QUuid> id = UuidText::parse(milestoneId);
    if (!id)
        return std::nullopt;
    for (const TrackerStep &step : trackerSteps()) {
        if (step.id == *id)
            return step;
    }
    return std::nullopt;
}

void ProjectDetailViewModel::submitComment(const QString &text)
{
    startDetailOperation(addComment(text));
}

void ProjectDetailViewModel::addMilestoneTitled(const QString &title, const QDateTime &dueDate)
{
    startDetailOperation(addMilestone(title, Timestamp::fromQDateTime(dueDate), std::nullopt));
}

void ProjectDetailViewModel::toggleMilestoneById(const QString &milestoneId)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(toggleMilestone(*step));
}

void ProjectDetailViewModel::renameMilestoneById(const QString &milestoneId, const QString &title)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(renameMilestone(*step, title));
}

void ProjectDetailViewModel::setMilestoneDueDateById(const QString &milestoneId, const QDateTime &dueDate)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(setMilestoneDueDate(*step, Timestamp::fromQDateTime(dueDate)));
}

void ProjectDetailViewModel::deleteMilestoneById(const QString &milestoneId)
{
    if (const std::optional<TrackerStep> step = milestoneWithIdText(milestoneId))
        startDetailOperation(deleteMilestone(*step));
}

void ProjectDetailViewModel::appendNoteText(const QString &content)
{
    startDetailOperation(editNotes(ProjectNoteEdit::appending({QUuid::createUuid(), content})));
}

void ProjectDetailViewModel::replaceNoteText(const QString &noteId, const QString &content)
{
    if (const std::optional<QUuid> id = UuidText::parse(noteId))
        startDetailOperation(editNotes(ProjectNoteEdit::replacing({*id, content})));
}

void ProjectDetailViewModel::removeNoteById(const QString &noteId)
{
    if (const std::optional<QUuid> id = UuidText::parse(noteId))
        startDetailOperation(editNotes(ProjectNoteEdit::removing(*id)));
}

void ProjectDetailViewModel::addProjectLinkUrl(const QString &url, const QString &title)
{
    startDetailOperation(addProjectLink(url, title.isEmpty() ? std::nullopt : std::optional<QString>(title)));
}

void ProjectDetailViewModel::removeProjectLinkAt(int index)
{
    startDetailOperation(removeProjectLink(index));
}

void ProjectDetailViewModel::addMemberById(const QString &userId)
{
    const std::optional<QUuid> id = UuidText::parse(userId);
    if (!id)
        return;
    startDetailOperation(zelvor::async::withoutResult(addMember(*id)));
}

void ProjectDetailViewModel::removeMemberById(const QString &userId)
{
    if (const std::optional<QUuid> id = UuidText::parse(userId))
        startDetailOperation(removeMember(*id));
}

std::optional<TaskItem> ProjectDetailViewModel::listedTaskWithIdText(const QString &taskId) const
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (!id)
        return std::nullopt;
    for (const QList<TaskItem> *list : {&m_activeTasks, &m_completedTasks}) {
        for (const TaskItem &task : *list) {
            if (task.id == *id)
                return task;
        }
    }
    return std::nullopt;
}

QStringList ProjectDetailViewModel::selectedIdTexts() const
{
    QStringList texts;
    for (const QUuid &id : m_selectedIds)
        texts.append(UuidText::upper(id));
    texts.sort();
    return texts;
}

void ProjectDetailViewModel::toggleCompletedTask(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTaskWithIdText(taskId))
        startDetailOperation(toggleCompleted(*task));
}

void ProjectDetailViewModel::togglePriorityOfTask(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTaskWithIdText(taskId))
        startDetailOperation(togglePriority(*task));
}

void ProjectDetailViewModel::togglePickedTask(const QString &taskId)
{
    if (const std::optional<QUuid> id = UuidText::parse(taskId))
        togglePicked(*id);
}

void ProjectDetailViewModel::assignPicked(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    if (id && !picked.isEmpty())
        startDetailOperation(bulkAssign(picked, {*id}));
}

void ProjectDetailViewModel::unassignPicked(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    if (id && !picked.isEmpty())
        startDetailOperation(bulkUnassign(picked, {*id}));
}
