#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SerialQueue.h"
#include "platform/async/Throttler.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/UserFacingMessage.h"
#include "viewmodels/projects/ProjectHubServices.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

ProjectDetailViewModel::ProjectDetailViewModel(Project project, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_operations(TaskRowOperations::make(m_environment)),
      m_hub(std::make_shared<ProjectHubServices>(*m_environment.client)),
      m_projectWrites(new zelvor::async::SerialQueue(this)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(std::chrono::milliseconds(150), m_environment.timers, this)
                              : new zelvor::async::Throttler(std::chrono::milliseconds(150), this)),
      m_activeRows(new TaskListRowModel(this)), m_completedRows(new TaskListRowModel(this)),
      m_milestones(new ProjectMilestoneListModel(this)),
      m_comments(new ProjectCommentListModel([this](const QUuid &userId) { return commentAuthorName(userId); }, this)),
      m_project(std::move(project))
{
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
    if (m_trackerSteps == steps)
        return;
    m_trackerSteps = std::move(steps);
    m_milestones->setMilestones(upNextMilestones(), completedMilestones());
    emit trackerStepsChanged();
}

void ProjectDetailViewModel::setProjectComments(QList<Comment> comments)
{
    if (m_projectComments == comments)
        return;
    m_projectComments = std::move(comments);
    m_comments->setComments(m_projectComments);
    emit projectCommentsChanged();
}

void ProjectDetailViewModel::setMutatingMembers(bool mutating)
{
    if (m_isMutatingMembers == mutating)
        return;
    m_isMutatingMembers = mutating;
    emit isMutatingMembersChanged();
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
    const Timestamp timeA = a.completedAt.value_or(a.createdAt);
    const Timestamp timeB = b.completedAt.value_or(b.createdAt);
    if (timeA != timeB)
        return timeA > timeB;
    return a.id.toString(QUuid::WithoutBraces).toUpper() > b.id.toString(QUuid::WithoutBraces).toUpper();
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
    const QUuid &projectId = m_project.id;
    QList<TaskItem> active;
    for (const TaskItem &task : snapshot.activeTasks) {
        if (task.projectId == projectId)
            active.append(task);
    }
    setActiveTasks(std::move(active));
    if (const auto completed = snapshot.completedTasksByProject.constFind(projectId);
        completed != snapshot.completedTasksByProject.cend()) {
        QList<TaskItem> sorted = completed->toList();
        std::stable_sort(sorted.begin(), sorted.end(), &ProjectDetailViewModel::completedTaskOrder);
        setCompletedTasks(std::move(sorted));
    }
    if (snapshot.feedsReady)
        setTrackerSteps(snapshot.trackerStepsByProject.value(projectId));
    if (const auto comments = snapshot.commentsByProject.constFind(projectId);
        comments != snapshot.commentsByProject.cend()) {
        const auto idsOf = [](const QList<Comment> &list) {
            QList<QUuid> ids;
            for (const Comment &comment : list)
                ids.append(comment.id);
            return ids;
        };
        if (idsOf(*comments) != idsOf(m_projectComments)) {
            setProjectComments(*comments);
            zelvor::async::runInBackground(prefetchCommentAuthors(*comments), AppLog::ui());
        }
    }
    setLoadState(LoadState::loaded());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void ProjectDetailViewModel::applyStoreChange(const MacStoreChange &change)
{
    if (!m_source)
        return;
    if (change.everything || change.otherRows || change.projectIds.contains(m_project.id)) {
        hydrate();
        return;
    }
    // Tasks of other projects change nothing here.
    if (!change.taskIds.isEmpty() && concernsThisProject(change.taskIds, m_source->snapshot()))
        hydrate();
}

// Whether one of the tasks is listed here or belongs here now.
bool ProjectDetailViewModel::concernsThisProject(const QSet<QUuid> &taskIds, const TaskStoreSnapshot &snapshot) const
{
    const auto completed = snapshot.completedTasksByProject.constFind(m_project.id);
    const auto listedIn = [](const QList<TaskItem> &tasks, const QUuid &id) {
        return std::any_of(tasks.cbegin(), tasks.cend(), [&id](const TaskItem &task) { return task.id == id; });
    };
    for (const QUuid &id : taskIds) {
        if (listedIn(m_activeTasks, id) || listedIn(m_completedTasks, id))
            return true;
        if (const TaskItem *held = snapshot.activeTasks.findKey(id); held && held->projectId == m_project.id)
            return true;
        if (completed != snapshot.completedTasksByProject.cend() && completed->containsKey(id))
            return true;
    }
    return false;
}

QCoro::Task<> ProjectDetailViewModel::prefetchCommentAuthors(QList<Comment> comments)
{
    QPointer<ProjectDetailViewModel> self(this);
    if (!m_environment.directory)
        co_return;
    QSet<QUuid> authors;
    for (const Comment &comment : comments)
        authors.insert(comment.userId);
    co_await m_environment.directory->prefetchProfiles(authors);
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
