/*
 * Runs one project page. The constructor builds the row models, the shared hub services and the
 * four editors, and routes directory changes through a 150 ms throttle that redraws names and
 * avatars. Store data comes in through hydrate, which reads tasks, hub, marks and load state in
 * that order, and through applyStoreChange, which re-reads only the named tasks when it can and
 * reads everything otherwise. load refreshes the task store and the comment store at once, then
 * hydrates unless the page is gone or the authorization epoch moved. Task writes go through
 * m_taskCommands, which calls back into this object through its host interfaces (applyTaskUpdate,
 * removeTaskRows, reloadAfterWrite).
 */
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskCompletionResult.h"
#include "viewmodels/projects/ProjectHubServices.h"
#include "viewmodels/projects/ProjectTaskRevision.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// Hands the coroutine to runInBackground with the UI log category; the QML entry points that use
// it never await it.
void startDetailOperation(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), AppLog::ui());
}

// Duplicate ids collapse into one entry.
QSet<QUuid> idsOf(const QList<TaskItem> &tasks)
{
    QSet<QUuid> ids;
    for (const TaskItem &task : tasks)
        ids.insert(task.id);
    return ids;
}

} // namespace

// Members are built in declaration order, not in this list's order: m_lists takes the row models,
// the project and the picks, so those are declared before it. The throttle uses the environment's
// timers when it has them, and its own otherwise.
ProjectDetailViewModel::ProjectDetailViewModel(Project project, TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_hub(std::make_shared<ProjectHubServices>(*m_environment.client)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(std::chrono::milliseconds(150), m_environment.timers, this)
                              : new zelvor::async::Throttler(std::chrono::milliseconds(150), this)),
      m_activeRows(new TaskListRowModel(this)), m_completedRows(new TaskListRowModel(this)),
      m_milestones(new ProjectMilestoneListModel(this)),
      m_comments(new ProjectCommentListModel([this](const QUuid &userId) { return commentAuthorName(userId); },
                                             [this](const QUuid &userId) { return commentAuthor(userId); }, this)),
      m_project(std::move(project)), m_lists(*m_activeRows, *m_completedRows, m_project, m_picks.ids()),
      m_taskCommands(m_environment, *this, *this, *this, *this),
      m_milestoneEditor(std::make_unique<ProjectMilestoneEditor>(m_hub, *this)),
      m_notesAndLinks(std::make_unique<ProjectNotesAndLinksEditor>(m_hub, *this)),
      m_members(std::make_unique<ProjectMemberEditor>(m_environment, m_hub, *this)),
      m_commentEditor(std::make_unique<ProjectCommentEditor>(m_environment, m_hub, *this)),
      m_hubRequests({*m_milestoneEditor, *m_notesAndLinks, *m_members, *m_commentEditor})
{
    connectEditors();
    // All three list signals feed listedTasksChanged, which followTasks hands to the detail panel.
    connect(this, &ProjectDetailViewModel::activeTasksChanged, this, &ProjectDetailViewModel::listedTasksChanged);
    connect(this, &ProjectDetailViewModel::completedTasksChanged, this, &ProjectDetailViewModel::listedTasksChanged);
    connect(this, &ProjectDetailViewModel::taskRowsChanged, this, &ProjectDetailViewModel::listedTasksChanged);
    m_milestones->setCalendar(m_environment.calendar);
    // Both row models share one provider, so a row's meta is the same whichever list holds it.
    const auto meta = [this](const TaskItem &task) { return rowMeta(task); };
    m_activeRows->setMetaProvider(meta);
    m_completedRows->setMetaProvider(meta);
    // Without a directory nothing submits to the throttle, so the handler below never fires.
    if (m_environment.directory) {
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle,
                &zelvor::async::Throttler::submit);
    }
    // Directory changes within 150 ms of each other collapse into one redraw of row meta, comment
    // authors and the hub.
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
    // Emits even when the new list equals the one shown.
    m_lists.setActive(std::move(tasks));
    emit activeTasksChanged();
}

void ProjectDetailViewModel::setCompletedTasks(QList<TaskItem> tasks)
{
    m_lists.setCompleted(std::move(tasks));
    emit completedTasksChanged();
}

// A Set that marks neither list emits nothing.
void ProjectDetailViewModel::announceLists(ProjectTaskLists::Set set)
{
    if (set.active)
        emit activeTasksChanged();
    if (set.completed)
        emit completedTasksChanged();
}

void ProjectDetailViewModel::setLoadState(LoadState state)
{
    // An equal state sends no loadStateChanged.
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
    // An equal project changes nothing; otherwise the rows are published again before
    // projectChanged, since m_lists reads the project.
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

// A mode change emits isSelectModeChanged. An id change republishes the rows and then emits
// selectedIdsChanged. A change with neither emits nothing.
void ProjectDetailViewModel::announcePicks(TasksPagePicks::Change change)
{
    if (change.mode)
        emit isSelectModeChanged();
    if (!change.ids)
        return;
    publishRows();
    emit selectedIdsChanged();
}

void ProjectDetailViewModel::endSelectMode()
{
    announcePicks(m_picks.leave());
}

void ProjectDetailViewModel::publishRows()
{
    m_lists.publish();
}

// --- Hydration, loading and realtime ---

Project ProjectDetailViewModel::placeholderProject(const Project &shown)
{
    // Only the id and the creation time survive; members are empty, every flag is false, and all
    // other fields keep their defaults.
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
    // Without a source, the page keeps whatever it shows.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // A snapshot that is not ready leaves the page as it is and reports only a failure. A revoked
    // snapshot first clears the page, then reports any failure. Neither reads tasks.
    if (!snapshot.isReady || snapshot.accessRevoked) {
        if (snapshot.accessRevoked)
            forgetWorkspace();
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    // Tasks come before marks, because readMarks keeps only the ids the lists now hold.
    readTasks(snapshot);
    readHub(snapshot);
    readMarks(snapshot);
    finishHydration(snapshot);
}

// Rows that changed are re-read by id; the rest of the page keeps what it shows. The project's
// own row, and changes that name nothing, read everything afresh.
void ProjectDetailViewModel::applyStoreChange(const MacStoreChange &change)
{
    if (!m_source)
        return;
    // An "everything" change, or one that names this project, takes the full path.
    if (change.everything || change.projectIds.contains(m_project.id)) {
        hydrate();
        return;
    }
    // A change that names no task and no other rows leaves the page untouched.
    if (change.taskIds.isEmpty() && !change.otherRows)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // hydrate handles an unready or revoked snapshot: it clears the page or reports the failure.
    if (!snapshot.isReady || snapshot.accessRevoked) {
        hydrate();
        return;
    }
    QSet<QUuid> named = change.taskIds;
    if (change.otherRows) {
        readHub(snapshot);
        // A load of the project's completed tasks is one of the other rows.
        const std::optional<QSet<QUuid>> completed = m_lists.completedChangedSince(snapshot);
        // nullopt means the completed rows cannot be matched up by id, so the lists are read in
        // full. readHub already ran, so it is not repeated here.
        if (!completed) {
            readTasks(snapshot);
            readMarks(snapshot);
            finishHydration(snapshot);
            return;
        }
        // For example, taskIds {a} with completed {b} re-reads {a, b} by id.
        named.unite(*completed);
    }
    // When the lists cannot be updated by id, they are read in full and republished, even if they
    // come out equal.
    if (!named.isEmpty() && !applyNamedTasks(snapshot, named))
        readTasks(snapshot, true);
    readMarks(snapshot);
    finishHydration(snapshot);
}

void ProjectDetailViewModel::readTasks(const TaskStoreSnapshot &snapshot, bool republish)
{
    announceLists(m_lists.read(snapshot, republish));
}

bool ProjectDetailViewModel::applyNamedTasks(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds)
{
    // nullopt sends the caller to a full read. An empty set counts as success and emits nothing.
    const std::optional<QSet<QUuid>> changed = m_lists.applyNamed(snapshot, taskIds);
    if (!changed)
        return false;
    if (!changed->isEmpty())
        emit taskRowsChanged(*changed);
    return true;
}

void ProjectDetailViewModel::readHub(const TaskStoreSnapshot &snapshot)
{
    const QUuid &projectId = m_project.id;
    // Before the feeds are ready, the steps shown are kept, not cleared.
    if (snapshot.feedsReady)
        setTrackerSteps(snapshot.trackerStepsByProject.value(projectId));
    // Tracks feedsReady both ways, so it can go back to false.
    if (m_milestonesKnown != snapshot.feedsReady) {
        m_milestonesKnown = snapshot.feedsReady;
        emit milestonesKnownChanged();
    }
    // Comments count as known when the store has an entry for the project, even an empty one. With
    // no entry, the comments already shown stay.
    const auto comments = snapshot.commentsByProject.constFind(projectId);
    const bool commentsKnown = comments != snapshot.commentsByProject.cend();
    if (commentsKnown)
        m_commentEditor->readStored(*comments);
    // Here the signal fires only when the known flag flips; changes to the comment list itself
    // arrive through connectEditors.
    if (m_commentsKnown != commentsKnown) {
        m_commentsKnown = commentsKnown;
        emit projectCommentsChanged();
    }
}

// A row's pipeline mark and latest update are not the task's own values: a revision that changes
// only them still has to redraw those rows.
void ProjectDetailViewModel::readMarks(const TaskStoreSnapshot &snapshot)
{
    // The previous marks go into marksOf as well as into the comparison.
    ProjectTaskRevision::Marks next = ProjectTaskRevision::marksOf(snapshot, m_marks);
    QSet<QUuid> changed = ProjectTaskRevision::marksChanged(m_marks, next);
    m_marks = std::move(next);
    if (changed.isEmpty())
        return;
    // Only tasks still listed are announced: changed {a, c} with listed {a, b} gives {a}.
    changed.intersect(m_lists.ids());
    if (!changed.isEmpty())
        emit taskMarksChanged(changed);
}

void ProjectDetailViewModel::finishHydration(const TaskStoreSnapshot &snapshot)
{
    // With a failure the state passes through loaded and ends as error, so the page shows the data
    // and the message together.
    setLoadState(LoadState::loaded());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

namespace {

// With no comment store this finishes at once.
QCoro::Task<> refreshComments(std::optional<CommentStoreSource> comments, QUuid projectId)
{
    if (comments)
        co_await comments->refresh(projectId);
}

} // namespace

QCoro::Task<> ProjectDetailViewModel::loadIfNeeded()
{
    // Only idle and error states go on to load; a load already running or done is not repeated.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

QCoro::Task<> ProjectDetailViewModel::load(bool force)
{
    // The page can be destroyed during the awaits below; self turns null then.
    QPointer<ProjectDetailViewModel> self(this);
    if (!m_source)
        co_return;
    // If the epoch differs after the awaits, the session changed and this result is dropped.
    const quint64 epoch = m_environment.authorizationEpoch();
    // Only an idle page shows loading; an error stays shown while a retry runs.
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
    // Nothing past here runs for a page that is gone or a session that changed.
    if (!self || m_environment.authorizationEpoch() != epoch)
        co_return;
    hydrate();
    // hydrate leaves the state at loading when the snapshot was not ready and had no failure; the
    // finished refresh still ends it as loaded.
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

QCoro::Task<> ProjectDetailViewModel::reloadAfterWrite()
{
    // Counted for forcedLoadCount.
    ++m_forcedLoads;
    co_await load(true);
}

void ProjectDetailViewModel::forgetWorkspace()
{
    // Marks are cleared so the next readMarks compares against nothing.
    m_marks = {};
    setProject(placeholderProject(m_project));
    setActiveTasks({});
    setCompletedTasks({});
    setTrackerSteps({});
    setProjectComments({});
}

// --- Failures ---

void ProjectDetailViewModel::reportFailure(const std::exception_ptr &error)
{
    // When userFacingMessage gives no message, the state does not change.
    if (const std::optional<QString> message = userFacingMessage(error))
        setLoadState(LoadState::error(*message));
}

void ProjectDetailViewModel::reportWriteFailure(const std::exception_ptr &error)
{
    // A cancelled write shows nothing.
    if (isCancellationError(error))
        return;
    reportFailure(error);
}

// --- Rows ---

void ProjectDetailViewModel::applyTaskUpdate(const TaskItem &task)
{
    // The lists change first: handing the row to the store makes the page hydrate again at once.
    announceLists(m_lists.replace(task));
    // Without a source, only the page's lists change.
    if (m_source)
        m_source->upsert(task);
}

TaskRowMeta ProjectDetailViewModel::rowMeta(const TaskItem &task) const
{
    // Without a directory the meta is the default; the colour comes from the project either way.
    TaskRowMeta meta =
        m_environment.directory ? TaskRowMetaReader::read(*m_environment.directory, task) : TaskRowMeta();
    meta.projectColor = m_project.color;
    return meta;
}

// --- Task row writes ---

QList<Profile> ProjectDetailViewModel::assigneeChoices() const
{
    // A personal project, or a page without a directory, gives an empty list.
    if (isPersonalProject(m_project) || !m_environment.directory)
        return {};
    return m_environment.directory->assignableProfiles(m_project);
}

std::optional<TaskItem> ProjectDetailViewModel::taskWithId(const QUuid &id) const
{
    return m_lists.find(id);
}

// A refused edit replaces the load state with an error.
void ProjectDetailViewModel::showWriteRefusal(const QString &message)
{
    setLoadState(LoadState::error(message));
}

QMetaObject::Connection ProjectDetailViewModel::followTasks(QObject *context, std::function<void()> changed)
{
    // Disconnects when context is destroyed, as with any Qt connection that has a context object.
    return connect(this, &ProjectDetailViewModel::listedTasksChanged, context, std::move(changed));
}

// The page shows completions once the backend has made them, after the reload.
void ProjectDetailViewModel::showTasksCompleting(const QList<TaskItem> &)
{
}

// Returns true for any results and shows nothing; the reload brings the completed rows in.
bool ProjectDetailViewModel::showTasksCompleted(const QList<TaskCompletionResult> &)
{
    return true;
}

// A partial failure is shown as the page's error state, the same as a refused edit.
void ProjectDetailViewModel::reportPartialFailure(const QString &message)
{
    setLoadState(LoadState::error(message));
}

// --- Deletion ---

std::function<void()> ProjectDetailViewModel::removeTaskRows(const QList<TaskItem> &tasks)
{
    const QSet<QUuid> ids = idsOf(tasks);
    // The undo copies both lists as they stand before removal, together with the removed tasks.
    // Calling it restores the lists and writes those tasks back into the store.
    std::function<void()> putBack = [this, keptActive = activeTasks(), keptCompleted = completedTasks(), tasks] {
        setActiveTasks(keptActive);
        setCompletedTasks(keptCompleted);
        if (m_source) {
            for (const TaskItem &task : tasks)
                m_source->upsert(task);
        }
    };
    m_lists.removeIds(ids);
    emit activeTasksChanged();
    emit completedTasksChanged();
    // The store drops the same ids the lists dropped.
    if (m_source)
        m_source->remove(ids);
    return putBack;
}

// --- Duplication ---

QCoro::Task<TaskDuplicationOutcome> ProjectDetailViewModel::duplicateTask(TaskItem task, QString title)
{
    QPointer<ProjectDetailViewModel> self(this);
    const QUuid originalId = task.id;
    const TaskDuplicationOutcome outcome = co_await m_taskCommands.duplicate(std::move(task), std::move(title));
    // If the session changed or the page is gone, the outcome is returned as is; otherwise it
    // holds a created row, and that row is listed.
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskItem &copy = outcome.createdRow()->task;
    // The copy goes right after its original in the list.
    m_lists.insertAfter(copy, originalId);
    emit activeTasksChanged();
    if (m_source)
        m_source->upsert(copy);
    co_return outcome;
}

// --- Select mode ---

QList<TaskItem> ProjectDetailViewModel::selectedTasks() const
{
    return m_lists.among(m_picks.ids());
}

void ProjectDetailViewModel::pickAllListed()
{
    // Two steps: entering select mode, then the union of the current picks and every listed id.
    // Each step announces its own change.
    announcePicks(m_picks.enter());
    announcePicks(m_picks.setIds(m_picks.ids() + m_lists.ids()));
}

// Drops the picks whose tasks are no longer listed: picks {a, b} with listed {a} drops {b}.
void ProjectDetailViewModel::pruneSelection()
{
    // Unlike a smart-filter page, the project page stays in select mode when its last task goes.
    announcePicks(m_picks.drop(m_picks.ids() - m_lists.ids()));
}

// --- Hub and members: their editors' jobs ---

void ProjectDetailViewModel::connectEditors()
{
    // Every step change rebuilds the milestone model from the editor's up-next and completed
    // split.
    connect(m_milestoneEditor.get(), &ProjectMilestoneEditor::stepsChanged, this,
            [this] { m_milestones->setMilestones(upNextMilestones(), completedMilestones()); });
    connect(m_notesAndLinks.get(), &ProjectNotesAndLinksEditor::isSavingNotesChanged, this,
            &ProjectDetailViewModel::isSavingNotesChanged);
    connect(m_notesAndLinks.get(), &ProjectNotesAndLinksEditor::isMutatingLinksChanged, this,
            &ProjectDetailViewModel::isMutatingLinksChanged);
    connect(m_members.get(), &ProjectMemberEditor::isMutatingMembersChanged, this,
            &ProjectDetailViewModel::isMutatingMembersChanged);
    // The comment model takes the editor's list and the page property is notified; readStored and
    // setComments reach the view through this signal.
    connect(m_commentEditor.get(), &ProjectCommentEditor::commentsChanged, this, [this] {
        m_comments->setComments(m_commentEditor->comments());
        emit projectCommentsChanged();
    });
}

// --- Entry points for QML over the task rows ---

void ProjectDetailViewModel::togglePickedTask(const QString &taskId)
{
    // Text that does not parse as an id does nothing.
    if (const std::optional<QUuid> id = UuidText::parse(taskId))
        togglePicked(*id);
}

void ProjectDetailViewModel::assignPicked(const QString &personId)
{
    // Nothing starts when the id does not parse or nothing is picked; the edit runs detached.
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    if (id && !picked.isEmpty())
        startDetailOperation(bulkAssign(picked, {*id}));
}

void ProjectDetailViewModel::unassignPicked(const QString &personId)
{
    // The same rules as assigning: an unparseable id or no picks starts nothing.
    const std::optional<QUuid> id = UuidText::parse(personId);
    const QList<TaskItem> picked = selectedTasks();
    if (id && !picked.isEmpty())
        startDetailOperation(bulkUnassign(picked, {*id}));
}

#include "moc_ProjectDetailViewModel.cpp"
