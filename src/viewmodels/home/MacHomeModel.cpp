/*
 * Backs the My Home page. hydrate() reads the task store snapshot into MacHomeRows, which are
 * published through rowsChanged. The personal bucket preparation, personal project creation and
 * deletion, task row edits through TaskRowOperations and tracker counts through TrackersViewModel
 * all write first, apply the result to a store, and then hydrate again. Every coroutine holds a
 * QPointer to the model and stops touching the model once it is gone. The ones tied to an account
 * compare the current user after each await with the user they started for.
 */
#include "viewmodels/home/MacHomeModel.h"

#include "platform/async/Throttler.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/LinkRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/home/MacHomeCreationError.h"
#include "viewmodels/home/MacHomeDeletionError.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"
#include "viewmodels/tasks/TaskRowOperations.h"
#include "viewmodels/tasks/TaskRowTarget.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersServices.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace {

// The completion through the backend's procedure, its answer kept for the caller.
QCoro::Task<> homeCompleteInto(std::shared_ptr<TaskRowOperations> operations, QUuid id,
                               std::shared_ptr<std::optional<TaskCompletionResult>> result)
{
    *result = co_await operations->repository().completeTask(id);
}

} // namespace

MacHomeModel::MacHomeModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
    // Without a client there is no project repository; every personal project call then fails as
    // notSignedIn.
    if (m_environment.client)
        m_projects = std::make_shared<ProjectRepository>(*m_environment.client);
    TrackersServices trackerServices;
    trackerServices.client = m_environment.client;
    trackerServices.currentUserId = m_environment.currentUserId;
    trackerServices.calendar = m_environment.calendar;
    m_trackerEngine = std::make_unique<TrackersViewModel>(std::move(trackerServices));
    // Directory changes are coalesced by the throttler before directoryChanged is emitted. The
    // environment's timer source is used when one is given, otherwise the throttler's own.
    if (m_environment.directory) {
        m_directoryThrottle = m_environment.timers
            ? std::make_unique<zelvor::async::Throttler>(directoryThrottle, m_environment.timers)
            : std::make_unique<zelvor::async::Throttler>(directoryThrottle);
        connect(m_directoryThrottle.get(), &zelvor::async::Throttler::fired, this, &MacHomeModel::directoryChanged);
        connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle.get(),
                &zelvor::async::Throttler::submit);
    }
}

MacHomeModel::~MacHomeModel() = default;

// Returns null while the client, directory or notifications are missing; every task write below
// then returns without doing anything.
std::shared_ptr<TaskRowOperations> MacHomeModel::rowOperations()
{
    // Made on first use: the task writes need the whole environment, reading rows does not.
    if (!m_operations && m_environment.client && m_environment.directory && m_environment.notifications)
        m_operations = TaskRowOperations::make(m_environment);
    return m_operations;
}

void MacHomeModel::setSource(std::optional<TaskStoreSource> source)
{
    // The tracker engine gets its copy before the source is moved into m_source; swapping the two
    // lines would hand the engine an emptied optional.
    m_trackerEngine->setSource(source);
    m_source = std::move(source);
}

void MacHomeModel::setCycleTrackerStore(std::optional<CycleTrackerStoreSource> store)
{
    m_trackerEngine->setCycleTrackerStore(std::move(store));
}

void MacHomeModel::setLoadState(LoadState state)
{
    // Equal states emit nothing. showWriteRefusal deliberately goes around this check.
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void MacHomeModel::setDeletingPersonalProjectId(std::optional<QUuid> id)
{
    if (m_deletingPersonalProjectId == id)
        return;
    m_deletingPersonalProjectId = id;
    emit deletingPersonalProjectIdChanged();
}

// --- Hydration ---

void MacHomeModel::hydrate()
{
    hydrate(now());
}

// Order of checks: a snapshot that is not ready only surfaces its failure and keeps the old rows;
// pending personal tasks or a missing user leave everything as it is.
void MacHomeModel::hydrate(Timestamp now)
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady) {
        if (snapshot.failure)
            setLoadState(LoadState::error(*snapshot.failure));
        return;
    }
    if (!snapshot.personalTasksReady)
        return;
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        return;
    rebuild(snapshot, *user, now);
    // Loaded is set before the failure check, so a partial failure shows the rebuilt rows under an
    // error state rather than hiding them.
    setLoadState(LoadState::loaded());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

void MacHomeModel::rebuild(const TaskStoreSnapshot &snapshot, const QUuid &user, Timestamp now)
{
    // Stored even when the rows below turn out unchanged.
    m_personalActiveTasks = snapshot.personalActiveTasks;
    // The previous rows are passed in as well. rowsChanged fires only when the result differs from
    // them.
    MacHomeRows rows = MacHomeRows::build(snapshot, user, now, m_environment.calendar, m_rows);
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    emit rowsChanged();
}

QCoro::Task<> MacHomeModel::loadIfNeeded()
{
    // Does nothing once loaded; an error or idle state does trigger the refresh.
    if (!m_source || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    QPointer<MacHomeModel> self(this);
    co_await m_source->refresh(false);
    if (!self)
        co_return;
    hydrate(now());
    // Settles a loading state that hydrate left untouched (snapshot not ready, personal tasks
    // pending, no user), so the page does not stay loading.
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

QCoro::Task<> MacHomeModel::reload()
{
    if (!m_source)
        co_return;
    // Only idle becomes loading; an error or already loaded rows stay on screen during the
    // refresh.
    if (m_loadState.is(LoadState::Kind::idle))
        setLoadState(LoadState::loading());
    QPointer<MacHomeModel> self(this);
    co_await m_source->refresh(true);
    if (!self)
        co_return;
    hydrate(now());
    if (m_loadState.is(LoadState::Kind::loading))
        setLoadState(LoadState::loaded());
}

// --- Personal bucket and personal projects ---

QCoro::Task<MacHomeModel::BucketPreparation>
MacHomeModel::prepareBucketFor(std::shared_ptr<ProjectRepository> projects,
                               std::shared_ptr<TaskRowOperations> operations,
                               std::function<std::optional<QUuid>()> currentUserId, QUuid user)
{
    // Works only on its arguments, not on the model, so it can finish after the model is gone.
    // Only the first await is followed by an account check; the caller checks again after the
    // second.
    Project bucket = co_await projects->ensurePersonalTaskBucket(user);
    if (currentUserId() != user)
        throw MacHomeCreationError(MacHomeCreationError::Kind::accountChanged);
    QList<QUuid> projectIds;
    projectIds.append(bucket.id);
    QList<TaskItem> tasks = co_await operations->repository().fetchOpenTasks(std::move(projectIds));
    BucketPreparation prepared(std::move(bucket), std::move(tasks));
    co_return prepared;
}

QCoro::Task<Project> MacHomeModel::preparePersonalBucket()
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        throw MacHomeCreationError(MacHomeCreationError::Kind::notSignedIn);
    // Fast path: a live bucket owned by this user in the current rows needs no backend call.
    if (m_rows.personalBucket && MacHomeRows::isLive(*m_rows.personalBucket)
        && MacHomeRows::isOwnedBy(*m_rows.personalBucket, *user))
        co_return *m_rows.personalBucket;
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!m_projects || !operations)
        throw MacHomeCreationError(MacHomeCreationError::Kind::notSignedIn);
    // One preparation per user: overlapping callers await the same one. A preparation of a
    // former user ends on its own, refused by the account check after its first call.
    QPointer<MacHomeModel> self(this);
    const QUuid owner = *user;
    const auto currentUser = m_environment.currentUserId;
    const auto start = [&] { return prepareBucketFor(m_projects, operations, currentUser, owner); };
    QCoro::Task<BucketPreparation> shared = m_bucketPreparations.run(owner, start);
    BucketPreparation prepared = co_await std::move(shared);
    // Checked again because a shared preparation may end after the account switched.
    if (currentUser() != owner)
        throw MacHomeCreationError(MacHomeCreationError::Kind::accountChanged);
    // The bucket is still returned to the caller when the model is gone, but nothing is applied.
    if (!self)
        co_return prepared.first;
    // The bucket and its open tasks go into the project store together, and hydrate then turns
    // them into rows.
    if (projectStore)
        projectStore->applyRestored(prepared.first, prepared.second);
    hydrate(now());
    co_return prepared.first;
}

QCoro::Task<Project> MacHomeModel::createPersonalProject(QString name, QString icon, QString color)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user || !m_projects)
        throw MacHomeCreationError(MacHomeCreationError::Kind::notSignedIn);
    // A second concurrent call is refused rather than queued behind the first.
    if (m_isCreatingPersonalProject)
        throw MacHomeCreationError(MacHomeCreationError::Kind::projectCreationInProgress);
    m_isCreatingPersonalProject = true;
    QPointer<MacHomeModel> self(this);
    const std::shared_ptr<ProjectRepository> projects = m_projects;
    const auto currentUser = m_environment.currentUserId;
    std::optional<Project> created;
    // The error is held so the in-progress flag is cleared on success and failure alike before it
    // propagates.
    std::exception_ptr failure;
    try {
        created = co_await projects->createPersonalProject(std::move(name), std::move(icon), std::move(color), *user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        m_isCreatingPersonalProject = false;
    if (failure)
        std::rethrow_exception(failure);
    // The row stays in the backend; the next load of the right account shows it.
    if (currentUser() != user)
        throw MacHomeCreationError(MacHomeCreationError::Kind::accountChanged);
    // The store and rows are updated only while the model exists; the created project is returned
    // either way.
    if (self) {
        if (projectStore)
            projectStore->apply(*created);
        hydrate(now());
    }
    // created is always set here, since a failed create has already rethrown.
    co_return *created;
}

QCoro::Task<Project> MacHomeModel::deletePersonalProject(QUuid id)
{
    using Kind = MacHomeDeletionError::Kind;
    const std::optional<QUuid> user = currentUserId();
    if (!user || !m_projects)
        throw MacHomeDeletionError(Kind::notSignedIn);
    // One deletion at a time, marked by the id whose change the page hears through
    // deletingPersonalProjectIdChanged.
    if (m_deletingPersonalProjectId)
        throw MacHomeDeletionError(Kind::deletionInProgress);
    // Only a project listed in the current rows can be deleted; anything else is unavailable.
    const auto row = std::find_if(m_rows.projectRows.cbegin(), m_rows.projectRows.cend(),
                                  [&](const MacHomeProjectRow &listed) { return listed.project.id == id; });
    if (row == m_rows.projectRows.cend())
        throw MacHomeDeletionError(Kind::unavailable);
    const Project project = row->project;
    // The bucket itself is never deleted from here, whatever its case or spacing.
    const bool isBucket = project.name.trimmed().toLower() == MacHomeRows::bucketName;
    if (!project.isPersonal.value_or(false) || !MacHomeRows::isLive(project) || !MacHomeRows::isOwnedBy(project, *user)
        || isBucket || !projectStore)
        throw MacHomeDeletionError(Kind::unavailable);

    // The store is copied before any await, so the removal below uses the store that was current
    // when the deletion began.
    const MacProjectStoreSource store = *projectStore;
    setDeletingPersonalProjectId(project.id);
    QPointer<MacHomeModel> self(this);
    const std::shared_ptr<ProjectRepository> projects = m_projects;
    const auto currentUser = m_environment.currentUserId;
    // Clears the marker only if the model still exists and the marker still names this project.
    const auto clearMarker = [&] {
        if (self && m_deletingPersonalProjectId == project.id)
            setDeletingPersonalProjectId(std::nullopt);
    };
    bool deleted = false;
    try {
        // The row goes first and is confirmed; only then are its tasks' files removed, so a
        // refused deletion keeps the project whole.
        co_await projects->deleteProject(project.id);
        deleted = true;
    } catch (...) {
    }
    if (!deleted) {
        clearMarker();
        throw MacHomeDeletionError(Kind::failed);
    }
    // The backend row is already gone at this point; only the local update is skipped.
    if (currentUser() != user) {
        clearMarker();
        throw MacHomeDeletionError(Kind::accountChanged);
    }
    // A false result means the store did not hold the project.
    if (!store.remove(project.id)) {
        clearMarker();
        throw MacHomeDeletionError(Kind::refreshRequired);
    }
    if (self)
        hydrate(now());
    clearMarker();
    co_return project;
}

// --- Task rows ---

std::optional<Project> MacHomeModel::projectForTask(const TaskItem &task) const
{
    // Empty without a source; otherwise a linear scan of the snapshot's projects, first match by
    // id.
    if (!m_source)
        return std::nullopt;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    for (const Project &project : snapshot.projects) {
        if (project.id == task.projectId)
            return project;
    }
    return std::nullopt;
}

TaskRowMeta MacHomeModel::rowMeta(const TaskItem &task) const
{
    // Without a directory the row gets a default-constructed meta.
    return m_environment.directory ? TaskRowMetaReader::read(*m_environment.directory, task) : TaskRowMeta();
}

std::optional<TaskItem> MacHomeModel::taskWithId(const QUuid &id) const
{
    // Searched in order: personal tasks, completed tasks, then each project row's tasks; the first
    // match wins.
    const auto find = [&](const QList<TaskItem> &tasks) -> std::optional<TaskItem> {
        for (const TaskItem &task : tasks) {
            if (task.id == id)
                return task;
        }
        return std::nullopt;
    };
    if (auto found = find(m_rows.personalTasks))
        return found;
    if (auto found = find(m_rows.completedTasks))
        return found;
    for (const MacHomeProjectRow &row : m_rows.projectRows) {
        if (auto found = find(row.tasks))
            return found;
    }
    return std::nullopt;
}

void MacHomeModel::toggleExpanded(const QUuid &taskId)
{
    // At most one task is expanded; toggling the expanded one collapses it. The signal fires every
    // time.
    m_expandedTaskId = m_expandedTaskId == taskId ? std::nullopt : std::optional(taskId);
    emit expandedTaskIdChanged();
}

QCoro::Task<> MacHomeModel::toggleShowCompleted()
{
    m_showCompleted = !m_showCompleted;
    emit showCompletedChanged();
    // Completed tasks are fetched only when the list is being shown, is not yet known, and a
    // bucket exists.
    if (!m_showCompleted || m_rows.completedIsKnown || !m_rows.personalBucket)
        co_return;
    QPointer<MacHomeModel> self(this);
    if (m_source)
        co_await m_source->refreshCompleted(m_rows.personalBucket->id);
    // Hydrates even without a source, which then just returns at its first check.
    if (self)
        hydrate(now());
}

QCoro::Task<> MacHomeModel::toggleCompleted(TaskItem task)
{
    const std::optional<QUuid> user = currentUserId();
    if (!user)
        co_return;
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    const QUuid id = task.id;
    if (task.isOpen()) {
        // The optimistic row carries the completion time now; editRow shows it while the write
        // runs.
        const TaskItem completing = task.withCompletion(true, now(), m_environment.calendar.clock());
        // Shared so the write closure and this coroutine both see the backend's answer once the
        // write ends.
        auto result = std::make_shared<std::optional<TaskCompletionResult>>();
        std::function<QCoro::Task<>()> write = [operations, id, result] {
            return homeCompleteInto(operations, id, result);
        };
        const bool saved = co_await operations->editRow(target, task, completing, std::move(write));
        if (!saved)
            co_return;
        // The backend's returned task replaces the optimistic one, and only while the target is
        // alive.
        if (target.alive() && *result)
            applyTaskUpdate((*result)->task);
        // Activity is recorded only after a saved write, from the task as it was before the edit.
        operations->recordTaskActivity(*user, QStringLiteral("completed task"), task);
        co_return;
    }
    // The reopen is a confirmed write: a refused one puts the completed task back.
    const TaskItem reopened = task.withCompletion(false, std::nullopt, m_environment.calendar.clock());
    std::function<QCoro::Task<>()> write = [operations, id] { return operations->repository().reopenTask(id); };
    const bool saved = co_await operations->editRow(target, task, reopened, std::move(write));
    if (saved)
        operations->recordTaskActivity(*user, QStringLiteral("reopened task"), task);
}

QCoro::Task<> MacHomeModel::togglePriority(TaskItem task)
{
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    co_await operations->togglePriority(target, std::move(task));
}

QCoro::Task<> MacHomeModel::addSubtask(TaskItem task, QString text)
{
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    co_await operations->addSubtask(target, std::move(task), std::move(text));
}

QCoro::Task<> MacHomeModel::addNote(TaskItem task, QString text)
{
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    co_await operations->addNote(target, std::move(task), std::move(text));
}

QCoro::Task<> MacHomeModel::addLink(TaskItem task, QString text)
{
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    // An empty or blank text adds nothing. Otherwise the URL is normalized and titled with its
    // host label, or the URL itself when there is no label.
    const QString trimmed = text.trimmed();
    if (!operations || trimmed.isEmpty())
        co_return;
    const QString url = normalizedLinkURL(trimmed);
    const QString title = linkHostLabel(url).value_or(url);
    const TaskRowTarget target{this, this};
    co_await operations->addLink(target, std::move(task), url, title);
}

QCoro::Task<> MacHomeModel::addLink(TaskItem task, QString url, QString title)
{
    // An empty title falls back to the overload that derives one; a given title keeps the URL
    // exactly as passed.
    if (title.isEmpty()) {
        co_await addLink(std::move(task), std::move(url));
        co_return;
    }
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    co_await operations->addLink(target, std::move(task), std::move(url), std::move(title));
}

QMetaObject::Connection MacHomeModel::followTasks(QObject *context, std::function<void()> changed)
{
    // The callback runs on every rowsChanged and is dropped when the context object is destroyed.
    return connect(this, &MacHomeModel::rowsChanged, context, std::move(changed));
}

QCoro::Task<> MacHomeModel::setAssignees(TaskItem task, QList<QUuid> ids)
{
    const std::optional<Project> project = projectForTask(task);
    // Without the task's project in the snapshot the page shows an error and no write starts.
    if (!project) {
        setLoadState(LoadState::error(projectUnavailableText));
        co_return;
    }
    const std::shared_ptr<TaskRowOperations> operations = rowOperations();
    if (!operations)
        co_return;
    const TaskRowTarget target{this, this};
    co_await operations->setAssignees(target, std::move(task), std::move(ids), *project);
}

void MacHomeModel::applyTaskUpdate(const TaskItem &task)
{
    if (!m_source)
        return;
    // The task goes into the store first, so the hydrate that follows rebuilds the rows from it.
    m_source->upsert(task);
    hydrate(now());
}

void MacHomeModel::reportWriteFailure(const std::exception_ptr &error)
{
    // Errors without a user-facing message are not shown.
    if (const std::optional<QString> message = userFacingMessage(error))
        showWriteRefusal(*message);
}

void MacHomeModel::showWriteRefusal(const QString &message)
{
    // Each refusal is announced, also one in the same words as the one before.
    m_loadState = LoadState::error(message);
    emit loadStateChanged();
}

// --- Trackers ---

std::optional<CycleTracker> MacHomeModel::storedTracker(const QUuid &id) const
{
    // Read from the store snapshot rather than the rows, as a linear scan by id.
    if (!m_source)
        return std::nullopt;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    for (const CycleTracker &tracker : snapshot.cycleTrackers) {
        if (tracker.id == id)
            return tracker;
    }
    return std::nullopt;
}

QCoro::Task<> MacHomeModel::countTracker(QUuid trackerId, TrackerStep step)
{
    const std::optional<CycleTracker> stored = storedTracker(trackerId);
    if (!stored)
        co_return;
    const CalendarContext &calendar = m_environment.calendar;
    const Timestamp at = now();
    // Counts start from the tracker rolled to the period of `at`. For example, a shown count of 3
    // gives 4 on addOne, a shown count of 0 stays 0 on removeOne, and resetPeriod keeps the count
    // at 0 with the current period's start key.
    const CycleTracker shown = MacHomeRows::rolledTracker(*stored, at, calendar);
    std::optional<QString> periodKey;
    qint64 count = 0;
    switch (step) {
    case TrackerStep::addOne:
        count = shown.currentCount + 1;
        break;
    case TrackerStep::removeOne:
        count = std::max<qint64>(shown.currentCount - 1, 0);
        break;
    case TrackerStep::resetPeriod:
        periodKey = TrackerCycleRules::periodStartKey(shown.cycle, at, calendar);
        break;
    }
    QPointer<MacHomeModel> self(this);
    // The engine writes the count, and the rows are rebuilt afterwards only if the model still
    // exists.
    co_await m_trackerEngine->setCount(shown, periodKey, count);
    if (self)
        hydrate(now());
}

#include "moc_MacHomeModel.cpp"
