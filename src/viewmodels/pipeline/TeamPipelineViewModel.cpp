/*
 * Keeps the team pipeline board's state: projects, team tasks, rank rows, working rows and
 * members. It republishes the lanes through PipelineLanes after each change. Rows come from the
 * optional store source: hydrate() takes a whole snapshot, applyStoreChange() patches only the
 * changed tasks, and local edits go back through upsert, syncRanks and syncWorking. Rank and
 * working writes run in PipelineRankWrites with the board as its rows host, and card edits run on
 * TaskRowOperations; each changes rows first and restores them on failure. Working marks are
 * judged against a time that moves forward whenever working rows change and whenever
 * PipelineWorkingExpiry reports an end.
 */
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include "services/domain/UserFacingMessage.h"

#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/TaskDuplicationError.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskRepositoryError.h"
#include "services/workspace/ActivityLogService.h"
#include "viewmodels/pipeline/PipelineLanes.h"
#include "viewmodels/pipeline/PipelineWorkingExpiry.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QCollator>
#include <QtCore/QPointer>

#include <algorithm>

using PipelineBoardScope::ProjectRecord;

namespace {

// An empty set of changed task ids. Passing it asks publishRows for an incremental update, whereas
// nullptr asks for a full rebuild.
const QSet<QUuid> noTasks;

QList<ProjectRecord> recordsOf(const QList<Project> &projects)
{
    QList<ProjectRecord> records;
    for (const Project &project : projects)
        records.append(ProjectRecord::from(project));
    return records;
}

} // namespace

// rowsHost() calls shared_from_this(), which needs the board to be owned by a shared_ptr; create()
// hands it out that way.
std::shared_ptr<TeamPipelineViewModel> TeamPipelineViewModel::create(TeamPipelineServices services)
{
    return std::shared_ptr<TeamPipelineViewModel>(new TeamPipelineViewModel(std::move(services)));
}

// The clock and timers are dereferenced here, and the client too when no activity log is given, so
// they must be set. m_activityLog refers to m_ownActivityLog when the services have no log, so
// that member must be initialised first.
TeamPipelineViewModel::TeamPipelineViewModel(TeamPipelineServices services)
    : m_services(std::move(services)), m_environment(m_services.rowEnvironment()),
      m_ownActivityLog(m_services.activityLog ? nullptr : std::make_unique<ActivityLogService>(*m_services.client)),
      m_activityLog(m_services.activityLog ? *m_services.activityLog : *m_ownActivityLog),
      m_rankWrites(m_services, m_activityLog), m_rowOperations(TaskRowOperations::make(m_environment)),
      m_workingAsOf(m_services.clock->now()),
      m_expiry(new PipelineWorkingExpiry(m_services.clock, *m_services.timers, this)),
      m_laneRows(new PipelineLaneListModel(this))
{
    // Each reported end moves the working time forward and republishes, dropping the ended marks.
    connect(m_expiry, &PipelineWorkingExpiry::expired, this, &TeamPipelineViewModel::scheduleWorkingExpiry);
}

TeamPipelineViewModel::~TeamPipelineViewModel() = default;

QString TeamPipelineViewModel::loadStateName() const
{
    switch (m_loadState.kind) {
    case LoadState::Kind::error:
        return QStringLiteral("error");
    case LoadState::Kind::idle:
        return QStringLiteral("idle");
    case LoadState::Kind::loading:
        return QStringLiteral("loading");
    case LoadState::Kind::loaded:
        return QStringLiteral("loaded");
    }
    // Reached only for a kind outside the four handled above.
    return {};
}

void TeamPipelineViewModel::setLoadState(LoadState state)
{
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TeamPipelineViewModel::fail(const std::exception_ptr &error)
{
    // An error with no user-facing message leaves the load state as it is.
    if (const std::optional<QString> message = userFacingMessage(error))
        setLoadState(LoadState::error(*message));
}

void TeamPipelineViewModel::setRanks(QList<TaskPipelineRank> ranks)
{
    m_ranks = std::move(ranks);
    // An incremental publish with no changed tasks, followed by a copy of the ranks to the store.
    publishRows(&noTasks);
    if (m_source)
        m_source->syncRanks(QList<TaskPipelineRank>(m_ranks));
}

void TeamPipelineViewModel::setWorkingRows(QList<TaskPipelineWorking> rows)
{
    m_workingRows = std::move(rows);
    // Re-arms the expiry timer for the new rows before the lanes are published.
    advanceWorkingAsOf();
    publishRows(&noTasks);
    if (m_source)
        m_source->syncWorking(QList<TaskPipelineWorking>(m_workingRows));
}

void TeamPipelineViewModel::setPipelineRows(QList<TaskPipelineRank> ranks, QList<TaskPipelineWorking> working)
{
    // Copies, not moves: the parameters themselves are what the store receives below.
    m_ranks = ranks;
    m_workingRows = working;
    advanceWorkingAsOf();
    publishRows(&noTasks);
    // The store hands its revision back to the board at once: each list goes as set here, not as
    // the first hand-over left the other.
    if (m_source) {
        m_source->syncRanks(ranks);
        m_source->syncWorking(working);
    }
}

void TeamPipelineViewModel::setTasks(QList<TaskItem> tasks)
{
    // The held and new lists are compared first, so only lanes holding changed tasks are updated.
    const QSet<QUuid> changed = PipelineLanes::changedTaskIds(m_tasks, tasks);
    m_tasks = std::move(tasks);
    publishRows(&changed);
}

// nullptr rebuilds every lane, while a set, even an empty one, updates incrementally. The ids the
// board reports as changed go out with lanesChanged.
void TeamPipelineViewModel::publishRows(const QSet<QUuid> *changedTaskIds)
{
    const PipelineLanes::Rows rows{m_tasks, m_ranks, m_workingRows, m_members, m_workingAsOf};
    // The locale is read from the calendar at each publish.
    const QLocale locale = m_services.calendar().locale();
    const QSet<QUuid> changed =
        changedTaskIds ? m_board.update(rows, *changedTaskIds, locale) : m_board.rebuild(rows, locale);
    m_laneRows->setLanes(m_board.lanes());
    emit lanesChanged(changed);
    emit rowsChanged();
}

// --- Store and loading ---

void TeamPipelineViewModel::hydrate()
{
    // Nothing happens without a store. Revoked access clears the board first. The snapshot is
    // applied only when both tasks and working rows are ready, and a store failure then sets the
    // error state.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (snapshot.accessRevoked)
        forgetWorkspace();
    if (snapshot.isReady && snapshot.pipelineWorkingReady)
        apply(snapshot.projects, snapshot.activeTasks.toList(), snapshot.pipelineRanks.toList(),
              snapshot.pipelineWorking.toList());
    if (snapshot.failure)
        setLoadState(LoadState::error(*snapshot.failure));
}

QCoro::Task<> TeamPipelineViewModel::loadIfNeeded()
{
    // A load already running or done is skipped; idle and error states load again.
    if (m_loadState.kind == LoadState::Kind::loading || m_loadState.kind == LoadState::Kind::loaded)
        co_return;
    co_await load(false);
}

QCoro::Task<> TeamPipelineViewModel::load(bool force)
{
    // Only an idle board shows loading; an error stays shown during the refresh.
    if (m_loadState.kind == LoadState::Kind::idle)
        setLoadState({LoadState::Kind::loading, {}});
    QPointer<TeamPipelineViewModel> self(this);
    if (m_source)
        co_await m_source->refresh(force);
    // The board may be destroyed during the refresh; then nothing more runs.
    if (!self)
        co_return;
    hydrate();
    // A board still loading becomes loaded even when the snapshot wasn't ready to apply.
    if (m_loadState.kind == LoadState::Kind::loading)
        setLoadState({LoadState::Kind::loaded, {}});
}

std::optional<QString> TeamPipelineViewModel::viewerOrganizationName() const
{
    const auto &profile = m_services.directory->currentUserProfile();
    return profile ? profile->organizationName : std::nullopt;
}

void TeamPipelineViewModel::apply(const QList<Project> &projects, const QList<TaskItem> &tasks,
                                  const QList<TaskPipelineRank> &ranks, const QList<TaskPipelineWorking> &working)
{
    // Projects go first because the team project set decides which tasks are held.
    setProjects(projects);
    m_tasks.clear();
    for (const TaskItem &task : tasks) {
        if (m_teamProjectIds.contains(task.projectId))
            m_tasks.append(task);
    }
    m_ranks = ranks;
    // Working rows are filtered against the new ranks and tasks through
    // PipelineLanes::countedWorkingRows.
    m_workingRows = PipelineLanes::countedWorkingRows(working, m_ranks, m_tasks);
    advanceWorkingAsOf();
    m_members = PipelineLanes::orderedMembers(m_services.directory->orgMembers(), m_services.currentUserId(),
                                              m_services.calendar().locale());
    // From here on, store changes can be patched in rather than needing a full hydrate.
    m_hasRows = true;
    publishRows(nullptr);
    setLoadState({LoadState::Kind::loaded, {}});
}

void TeamPipelineViewModel::applyStoreChange(const MacStoreChange &change)
{
    // A change to everything or to projects, a missing store, or a board without rows yet needs a
    // full hydrate.
    if (change.everything || !change.projectIds.isEmpty() || !m_source || !m_hasRows) {
        hydrate();
        return;
    }
    // A change with no tasks and no other rows leaves the board alone.
    if (change.taskIds.isEmpty() && !change.otherRows)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // A snapshot that can't be patched in falls back to hydrate, which handles revoked access,
    // readiness and failure.
    if (snapshot.accessRevoked || !snapshot.isReady || !snapshot.pipelineWorkingReady || snapshot.failure) {
        hydrate();
        return;
    }
    for (const QUuid &id : change.taskIds) {
        const TaskItem *row = nullptr;
        // The first task found under the id is used.
        snapshot.activeTasks.forEachWithKey(id, [&row](const TaskItem &task) {
            if (!row)
                row = &task;
        });
        const auto held = std::find_if(m_tasks.begin(), m_tasks.end(), [&](const TaskItem &t) { return t.id == id; });
        // A task that is gone, or no longer in a team project, leaves the board. A new team task
        // is appended, and a held one is replaced only when it differs.
        if (row && m_teamProjectIds.contains(row->projectId)) {
            if (held == m_tasks.end())
                m_tasks.append(*row);
            else if (!(*held == *row))
                *held = *row;
        } else if (held != m_tasks.end()) {
            m_tasks.erase(held);
        }
    }
    // Ranks and working rows are always taken whole from the snapshot, unlike the tasks above.
    m_ranks = snapshot.pipelineRanks.toList();
    m_workingRows = PipelineLanes::countedWorkingRows(snapshot.pipelineWorking.toList(), m_ranks, m_tasks);
    advanceWorkingAsOf();
    m_members = PipelineLanes::orderedMembers(m_services.directory->orgMembers(), m_services.currentUserId(),
                                              m_services.calendar().locale());
    publishRows(&change.taskIds);
    if (m_loadState.kind != LoadState::Kind::loaded)
        setLoadState({LoadState::Kind::loaded, {}});
}

// Builds the id map and the team project set for the viewer's organisation. When both are
// unchanged and rows exist, nothing is stored and the revision stays; otherwise m_projectsRevision
// goes up.
void TeamPipelineViewModel::setProjects(const QList<Project> &projects)
{
    QHash<QUuid, Project> byId;
    for (const Project &project : projects)
        byId.insert(project.id, project);
    QSet<QUuid> team = PipelineBoardScope::teamProjectIDs(recordsOf(projects), viewerOrganizationName());
    if (byId == m_projectsById && team == m_teamProjectIds && m_hasRows)
        return;
    m_projectsById = std::move(byId);
    m_teamProjectIds = std::move(team);
    ++m_projectsRevision;
}

// Clears every list and the sidebar sections, then publishes empty lanes and returns to loading.
// This leaves no row of the lost workspace on the board.
void TeamPipelineViewModel::forgetWorkspace()
{
    m_ranks.clear();
    m_workingRows.clear();
    m_tasks.clear();
    m_members.clear();
    m_projectsById.clear();
    m_teamProjectIds.clear();
    ++m_projectsRevision;
    m_sidebarSections.reset();
    m_hasRows = false;
    publishRows(nullptr);
    setLoadState({LoadState::Kind::loading, {}});
}

bool TeamPipelineViewModel::canManagePipelines() const
{
    const auto &profile = m_services.directory->currentUserProfile();
    // Only an active profile with the pm role manages pipelines.
    return profile && profile->role == Profile::Role::pm && profile->status == Profile::Status::active;
}

QList<Project> TeamPipelineViewModel::laneProjectChoices(const QUuid &personId) const
{
    const std::optional<QString> organization = viewerOrganizationName();
    // The person must be an active member of the viewer's organisation; otherwise there are no
    // choices.
    const bool isMember = std::any_of(m_members.cbegin(), m_members.cend(), [&](const Profile &member) {
        return member.id == personId && member.status == Profile::Status::active
            && member.organizationName == organization;
    });
    if (!isMember || !PipelineBoardScope::canActOnLane(m_services.currentUserId(), canManagePipelines(), personId))
        return {};
    const QList<Project> projects = m_projectsById.values();
    const QSet<QUuid> team = PipelineBoardScope::teamProjectIDs(recordsOf(projects), organization);
    QList<Project> choices;
    for (const Project &project : projects) {
        if (team.contains(project.id))
            choices.append(project);
    }
    // Names are sorted case-insensitively in the calendar's locale. stable_sort keeps equal names
    // in the map's order.
    QCollator collator(m_services.calendar().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(choices.begin(), choices.end(),
                     [&](const Project &a, const Project &b) { return collator.compare(a.name, b.name) < 0; });
    return choices;
}

QList<QPair<Profile, int>> TeamPipelineViewModel::placements(const QUuid &taskId) const
{
    return PipelineLanes::placements(lanes(), taskId);
}

// --- Working expiry ---

void TeamPipelineViewModel::scheduleWorkingExpiry()
{
    // Runs when the expiry fires: moves the working time forward so ended marks drop out, and
    // re-arms for the next end.
    advanceWorkingAsOf();
    publishRows(&noTasks);
}

void TeamPipelineViewModel::advanceWorkingAsOf()
{
    // Lanes and the expiry timer are given the same `now`, so marks the lanes show as current are
    // the ones still being watched.
    const Timestamp now = m_services.clock->now();
    m_workingAsOf = now;
    m_expiry->watch(m_workingRows, now);
}

// --- Pipeline rows: working marks, lane order and membership ---

QCoro::Task<> TeamPipelineViewModel::markWorking(TaskItem task, QUuid personId)
{
    // The rows host shares ownership of the board, so the write can outlive the caller's
    // reference.
    return m_rankWrites.markWorking(rowsHost(), std::move(task), personId);
}

QCoro::Task<> TeamPipelineViewModel::clearWorking(TaskItem task, QUuid personId)
{
    return m_rankWrites.clearWorking(rowsHost(), std::move(task), personId);
}

std::shared_ptr<PipelineRowsHost> TeamPipelineViewModel::rowsHost()
{
    // Owned with the board; the aliasing form reaches the private base.
    return std::shared_ptr<PipelineRowsHost>(shared_from_this(), static_cast<PipelineRowsHost *>(this));
}

std::optional<PersonPipeline> TeamPipelineViewModel::laneOf(const QUuid &personId) const
{
    // Returns a copy of the lane, so the rank write works on the lane as it was at the call.
    for (const PersonPipeline &lane : lanes()) {
        if (lane.person.id == personId)
            return lane;
    }
    return std::nullopt;
}

void TeamPipelineViewModel::moveInLane(const QUuid &personId, const QList<int> &sourceOffsets, int destinationOffset)
{
    // Only the first source offset is moved, and a person without a lane is ignored.
    if (!canManagePipelines() || sourceOffsets.isEmpty())
        return;
    if (const std::optional<PersonPipeline> lane = laneOf(personId))
        m_rankWrites.moveInLane(rowsHost(), *lane, sourceOffsets.first(), destinationOffset);
}

void TeamPipelineViewModel::addToPipeline(const QUuid &taskId, const QUuid &personId)
{
    if (!canManagePipelines())
        return;
    if (const std::optional<PersonPipeline> lane = laneOf(personId))
        m_rankWrites.addToPipeline(rowsHost(), *lane, taskId, heldTask(taskId));
}

void TeamPipelineViewModel::removeFromPipeline(const QUuid &taskId, const QUuid &personId)
{
    if (!canManagePipelines())
        return;
    // A removal needs no lane, only the task and the person.
    m_rankWrites.removeFromPipeline(rowsHost(), taskId, personId, heldTask(taskId));
}

std::optional<TaskItem> TeamPipelineViewModel::heldTask(const QUuid &taskId) const
{
    for (const TaskItem &task : m_tasks) {
        if (task.id == taskId)
            return task;
    }
    return std::nullopt;
}

// --- The cards' task operations ---

void TeamPipelineViewModel::applyTaskUpdate(const TaskItem &task)
{
    // Same order as the other card edits: the store first, then the board's list, diffed in
    // setTasks.
    if (m_source)
        m_source->upsert(task);
    QList<TaskItem> tasks = m_tasks;
    if (task.isCompleted.value_or(false)) {
        tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    } else {
        const auto held = std::find_if(tasks.begin(), tasks.end(), [&](const TaskItem &t) { return t.id == task.id; });
        if (held == tasks.end())
            return;
        *held = task;
    }
    setTasks(std::move(tasks));
}

// --- The cards' field edits: the task pages' row operations, with the board as row host ---

QCoro::Task<> TeamPipelineViewModel::addSubtask(TaskItem task, QString text)
{
    const auto operations = m_rowOperations;
    co_await operations->addSubtask(rowTarget(), std::move(task), std::move(text));
}

QCoro::Task<> TeamPipelineViewModel::addNote(TaskItem task, QString text)
{
    const auto operations = m_rowOperations;
    co_await operations->addNote(rowTarget(), std::move(task), std::move(text));
}

QCoro::Task<> TeamPipelineViewModel::addLink(TaskItem task, QString address, QString title)
{
    const auto operations = m_rowOperations;
    co_await operations->addLink(rowTarget(), std::move(task), std::move(address), std::move(title));
}

QCoro::Task<> TeamPipelineViewModel::renameTask(TaskItem task, QString title)
{
    const auto operations = m_rowOperations;
    co_await operations->renameTask(rowTarget(), std::move(task), std::move(title));
}

QCoro::Task<> TeamPipelineViewModel::togglePriority(TaskItem task)
{
    const auto operations = m_rowOperations;
    co_await operations->togglePriority(rowTarget(), std::move(task));
}

QCoro::Task<> TeamPipelineViewModel::setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                                                std::optional<TaskRecurrenceFrequency> frequency)
{
    const auto operations = m_rowOperations;
    co_await operations->setDueDate(rowTarget(), std::move(task), dueDate, frequency);
}

QCoro::Task<> TeamPipelineViewModel::toggleCompleted(TaskItem task)
{
    const QList<TaskItem> kept = m_tasks;
    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    std::exception_ptr failure;
    if (task.isCompleted.value_or(false)) {
        try {
            co_await operations->repository().reopenTask(task.id);
        } catch (...) {
            failure = std::current_exception();
        }
        if (self && failure) {
            setTasks(kept);
            fail(failure);
        }
        co_return;
    }

    QList<TaskItem> tasks = m_tasks;
    tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    setTasks(std::move(tasks));
    if (m_source)
        m_source->upsert(task.withCompletion(true, std::nullopt, *m_services.clock));
    std::optional<TaskCompletionResult> result;
    try {
        result = co_await operations->repository().completeTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!result) {
        setTasks(kept);
        if (m_source)
            m_source->upsert(task);
        fail(failure);
        co_return;
    }
    // The backend drops every working mark of a completed task; the board does the same.
    QList<TaskPipelineWorking> working = m_workingRows;
    working.removeIf([&](const TaskPipelineWorking &row) { return row.taskId == task.id; });
    // The store gets the backend's completed task before setWorkingRows publishes the remaining
    // working rows and syncs them to the store.
    if (m_source)
        m_source->upsert(result->task);
    setWorkingRows(std::move(working));
}

QCoro::Task<> TeamPipelineViewModel::deleteTask(TaskItem task)
{
    const QList<TaskItem> keptTasks = m_tasks;
    const QList<TaskPipelineRank> keptRanks = m_ranks;
    const QList<TaskPipelineWorking> keptWorking = m_workingRows;
    const auto ofTask = [&](const auto &row) { return row.taskId == task.id; };
    QList<TaskItem> tasks = m_tasks;
    tasks.removeIf([&](const TaskItem &held) { return held.id == task.id; });
    m_ranks.removeIf(ofTask);
    m_workingRows.removeIf(ofTask);
    setTasks(std::move(tasks));
    if (m_source)
        m_source->remove({task.id});

    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    std::exception_ptr failure;
    try {
        // The row goes first and must be confirmed; attachments follow only then.
        co_await operations->repository().deleteTask(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !failure)
        co_return;
    setTasks(keptTasks);
    if (m_source)
        m_source->upsert(task);
    // setPipelineRows restores ranks and working rows together and syncs both lists to the store
    // in one step.
    setPipelineRows(keptRanks, keptWorking);
    fail(failure);
}

namespace {

// The board as one assignee write sees it: edits reach the board, a failure is kept for the
// board to restore its rank and working rows before it shows the message.
class BoardRowHost final : public TaskRowHost {
public:
    explicit BoardRowHost(TeamPipelineViewModel &board) : m_board(board) { }
    void applyTaskUpdate(const TaskItem &task) override { m_board.applyTaskUpdate(task); }
    void reportWriteFailure(const std::exception_ptr &error) override { failure = error; }

    std::exception_ptr failure;

private:
    TeamPipelineViewModel &m_board;
};

} // namespace

QCoro::Task<> TeamPipelineViewModel::setAssignees(TaskItem task, QList<QUuid> assigneeIds)
{
    const auto project = m_projectsById.constFind(task.projectId);
    if (project == m_projectsById.cend()) {
        fail(std::make_exception_ptr(TaskRepositoryError(TaskRepositoryError::Kind::projectIdentityUnavailable)));
        co_return;
    }
    const Project held = *project;
    const QList<TaskPipelineRank> keptRanks = m_ranks;
    const QList<TaskPipelineWorking> keptWorking = m_workingRows;
    const QList<QUuid> next = isPersonalProject(held) ? QList<QUuid>() : assigneeIds;
    const auto leavesTask = [&](const auto &row) { return row.taskId == task.id && !next.contains(row.userId); };
    QList<TaskPipelineRank> ranks = m_ranks;
    ranks.removeIf(leavesTask);
    QList<TaskPipelineWorking> working = m_workingRows;
    working.removeIf(leavesTask);
    // Publishes and syncs the reduced rank and working rows together before the write.
    setPipelineRows(std::move(ranks), std::move(working));

    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    BoardRowHost host(*this);
    const TaskRowTarget target{this, &host};
    co_await operations->setAssignees(target, std::move(task), next, held);
    if (!self || !host.failure)
        co_return;
    // On a reported failure on a board that still exists, both row lists return as they were at
    // the call.
    setPipelineRows(keptRanks, keptWorking);
    fail(host.failure);
}

QCoro::Task<PingOutcome> TeamPipelineViewModel::pingAssignees(TaskItem task)
{
    const auto operations = m_rowOperations;
    co_return co_await operations->pingAssignees(std::move(task));
}

QCoro::Task<TaskDuplicationOutcome> TeamPipelineViewModel::duplicateTask(TaskItem task, QString title)
{
    const auto project = m_projectsById.constFind(task.projectId);
    if (project == m_projectsById.cend())
        throw TaskDuplicationError(TaskDuplicationError::Kind::projectUnavailable);
    const Project held = *project;
    QPointer<TeamPipelineViewModel> self(this);
    const auto operations = m_rowOperations;
    const TaskDuplicationOutcome outcome = co_await operations->duplicate(std::move(task), std::move(title), held);
    if (outcome.isCreatedBeforeSessionChanged() || !self)
        co_return outcome;
    const TaskDuplicationOutcome::Created &created = *outcome.createdRow();
    QList<TaskItem> tasks = m_tasks;
    tasks.removeIf([&created](const TaskItem &held) { return held.id == created.task.id; });
    tasks.append(created.task);
    setTasks(std::move(tasks));
    if (m_source)
        m_source->upsert(created.task);
    co_return outcome;
}

TaskRowMeta TeamPipelineViewModel::rowMeta(const TaskItem &task) const
{
    // The card's assignees, project and counts are read from the directory and the held projects.
    return TaskRowMetaReader::readCard(*m_services.directory, task, m_projectsById);
}

std::optional<Project> TeamPipelineViewModel::projectForTask(const TaskItem &task) const
{
    const auto project = m_projectsById.constFind(task.projectId);
    return project == m_projectsById.cend() ? std::nullopt : std::optional<Project>(*project);
}

QMetaObject::Connection TeamPipelineViewModel::followTasks(QObject *context, std::function<void()> changed)
{
    // Calls `changed` after each publish for as long as `context` lives; the returned connection
    // lets the caller disconnect.
    return connect(this, &TeamPipelineViewModel::rowsChanged, context, std::move(changed));
}

#include "moc_TeamPipelineViewModel.cpp"
