#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include "platform/foundation/CalendarWallTime.h"
#include "services/domain/UserFacingMessage.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/SingleShotTimer.h"
#include "services/directory/DirectoryStore.h"
#include "services/workspace/ActivityLogService.h"
#include "viewmodels/pipeline/PipelineLanes.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QCollator>
#include <QtCore/QPointer>

#include <algorithm>

using PipelineBoardScope::ProjectRecord;

namespace {

QString rowKey(const QUuid &taskId, const QUuid &userId)
{
    return taskId.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral("::")
        + userId.toString(QUuid::WithoutBraces).toUpper();
}

TaskPageEnvironment rowEnvironment(const TeamPipelineServices &services)
{
    TaskPageEnvironment environment;
    environment.client = services.client;
    environment.directory = services.directory;
    environment.realtime = services.realtime;
    environment.notifications = services.notifications;
    environment.currentUserId = services.currentUserId;
    environment.calendar = services.calendar();
    environment.timers = services.timers;
    return environment;
}

QList<ProjectRecord> recordsOf(const QList<Project> &projects)
{
    QList<ProjectRecord> records;
    for (const Project &project : projects)
        records.append(ProjectRecord::from(project));
    return records;
}

} // namespace

std::shared_ptr<TeamPipelineViewModel> TeamPipelineViewModel::create(TeamPipelineServices services)
{
    return std::shared_ptr<TeamPipelineViewModel>(new TeamPipelineViewModel(std::move(services)));
}

TeamPipelineViewModel::TeamPipelineViewModel(TeamPipelineServices services)
    : m_services(std::move(services)),
      m_ownActivityLog(m_services.activityLog ? nullptr : std::make_unique<ActivityLogService>(*m_services.client)),
      m_activityLog(m_services.activityLog ? *m_services.activityLog : *m_ownActivityLog),
      m_ranksRepo(std::make_shared<TaskPipelineRankRepository>(*m_services.client, m_services.currentUserId)),
      m_rowOperations(TaskRowOperations::make(rowEnvironment(m_services))), m_workingAsOf(m_services.clock->now()),
      m_expiryTimer(m_services.timers->createTimer()), m_laneRows(new PipelineLaneListModel(this))
{
    connect(this, &TeamPipelineViewModel::rowsChanged, m_laneRows, [this] { m_laneRows->setLanes(lanes()); });
    connect(m_expiryTimer.get(), &zelvor::async::SingleShotTimer::timeout, this, [this] {
        // Timers stand still in sleep: re-read the wall clock and wait on when the end is ahead.
        if (m_expiryDeadline && m_services.clock->now() < *m_expiryDeadline)
            armExpiryTimer();
        else
            scheduleWorkingExpiry();
    });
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
    return {};
}

void TeamPipelineViewModel::setLoadState(LoadState state)
{
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TeamPipelineViewModel::fail(const std::exception_ptr &error)
{
    if (const std::optional<QString> message = userFacingMessage(error))
        setLoadState(LoadState::error(*message));
}

void TeamPipelineViewModel::setRanks(QList<TaskPipelineRank> ranks)
{
    m_ranks = std::move(ranks);
    emit rowsChanged();
}

void TeamPipelineViewModel::setWorkingRows(QList<TaskPipelineWorking> rows)
{
    m_workingRows = std::move(rows);
    emit rowsChanged();
}

void TeamPipelineViewModel::setTasks(QList<TaskItem> tasks)
{
    m_tasks = std::move(tasks);
    emit rowsChanged();
}

void TeamPipelineViewModel::startDetached(QCoro::Task<> work)
{
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(std::move(work)));
}

// --- Store and loading ---

void TeamPipelineViewModel::hydrate()
{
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
    if (m_loadState.kind == LoadState::Kind::loading || m_loadState.kind == LoadState::Kind::loaded)
        co_return;
    co_await load(false);
}

QCoro::Task<> TeamPipelineViewModel::load(bool force)
{
    if (m_loadState.kind == LoadState::Kind::idle)
        setLoadState({LoadState::Kind::loading, {}});
    QPointer<TeamPipelineViewModel> self(this);
    if (m_source)
        co_await m_source->refresh(force);
    if (!self)
        co_return;
    hydrate();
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
    m_projectsById.clear();
    for (const Project &project : projects)
        m_projectsById.insert(project.id, project);
    const QSet<QUuid> visible = PipelineBoardScope::teamProjectIDs(recordsOf(projects), viewerOrganizationName());
    m_tasks.clear();
    QSet<QUuid> heldIds;
    for (const TaskItem &task : tasks) {
        if (visible.contains(task.projectId)) {
            m_tasks.append(task);
            heldIds.insert(task.id);
        }
    }
    m_ranks = ranks;
    QSet<QString> rankedPairs;
    for (const TaskPipelineRank &rank : ranks)
        rankedPairs.insert(rowKey(rank.taskId, rank.userId));
    m_workingRows.clear();
    for (const TaskPipelineWorking &row : working) {
        if (heldIds.contains(row.taskId) && rankedPairs.contains(rowKey(row.taskId, row.userId)))
            m_workingRows.append(row);
    }
    scheduleWorkingExpiry();
    m_members = PipelineLanes::orderedMembers(m_services.directory->orgMembers(), m_services.currentUserId(),
                                              m_services.calendar().locale());
    emit rowsChanged();
    setLoadState({LoadState::Kind::loaded, {}});
}

void TeamPipelineViewModel::forgetWorkspace()
{
    m_ranks.clear();
    m_workingRows.clear();
    m_tasks.clear();
    m_members.clear();
    m_projectsById.clear();
    m_sidebarSections.reset();
    emit rowsChanged();
    setLoadState({LoadState::Kind::loading, {}});
}

bool TeamPipelineViewModel::canManagePipelines() const
{
    const auto &profile = m_services.directory->currentUserProfile();
    return profile && profile->role == Profile::Role::pm && profile->status == Profile::Status::active;
}

QList<Project> TeamPipelineViewModel::laneProjectChoices(const QUuid &personId) const
{
    const std::optional<QString> organization = viewerOrganizationName();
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
    QCollator collator(m_services.calendar().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(choices.begin(), choices.end(),
                     [&](const Project &a, const Project &b) { return collator.compare(a.name, b.name) < 0; });
    return choices;
}

QList<PersonPipeline> TeamPipelineViewModel::lanes() const
{
    return PipelineLanes::lanes({m_tasks, m_ranks, m_workingRows, m_members, m_workingAsOf},
                                m_services.calendar().locale());
}

QList<QPair<Profile, int>> TeamPipelineViewModel::placements(const QUuid &taskId) const
{
    return PipelineLanes::placements(lanes(), taskId);
}

// --- Working expiry ---

void TeamPipelineViewModel::scheduleWorkingExpiry()
{
    const Timestamp now = m_services.clock->now();
    m_workingAsOf = now;
    emit rowsChanged();
    m_expiryTimer->stop();
    m_expiryDeadline.reset();
    for (const TaskPipelineWorking &row : m_workingRows) {
        if (row.workingUntil > now && (!m_expiryDeadline || row.workingUntil < *m_expiryDeadline))
            m_expiryDeadline = row.workingUntil;
    }
    if (m_expiryDeadline)
        armExpiryTimer();
}

void TeamPipelineViewModel::armExpiryTimer()
{
    const qint64 micros = std::max<qint64>(0, m_services.clock->now().microsTo(*m_expiryDeadline));
    const std::chrono::milliseconds wait{(micros + Timestamp::microsPerMilli - 1) / Timestamp::microsPerMilli};
    m_expiryTimer->start(std::min<std::chrono::milliseconds>(wait, longestExpiryWait));
}

// --- Working-on-it marks ---

QCoro::Task<> TeamPipelineViewModel::markWorking(TaskItem task, QUuid personId)
{
    if (!PipelineBoardScope::isViewersLane(m_services.currentUserId(), personId) || task.isCompleted.value_or(false))
        co_return;
    const bool ranked = std::any_of(m_ranks.cbegin(), m_ranks.cend(), [&](const TaskPipelineRank &rank) {
        return rank.taskId == task.id && rank.userId == personId;
    });
    if (!ranked)
        co_return;
    const Timestamp until = CalendarWallTime::startOfNextDay(m_services.calendar(), m_services.clock->now());
    const TaskPipelineWorking optimistic{task.id, personId, until, m_services.clock->now()};

    const QList<TaskPipelineWorking> snapshot = m_workingRows;
    const auto replaceByKey = [this](const TaskPipelineWorking &row) {
        QList<TaskPipelineWorking> rows;
        for (const TaskPipelineWorking &existing : std::as_const(m_workingRows)) {
            if (rowKey(existing.taskId, existing.userId) != rowKey(row.taskId, row.userId))
                rows.append(existing);
        }
        rows.append(row);
        setWorkingRows(std::move(rows));
        if (m_source)
            m_source->syncWorking(m_workingRows);
        scheduleWorkingExpiry();
    };
    replaceByKey(optimistic);

    QPointer<TeamPipelineViewModel> self(this);
    const auto ranksRepo = m_ranksRepo;
    std::exception_ptr failure;
    std::optional<TaskPipelineWorking> stored;
    try {
        stored = co_await ranksRepo->upsertWorking(task.id, until);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (stored) {
        replaceByKey(*stored);
        co_return;
    }
    setWorkingRows(snapshot);
    if (m_source)
        m_source->syncWorking(m_workingRows);
    scheduleWorkingExpiry();
    fail(failure);
}

QCoro::Task<> TeamPipelineViewModel::clearWorking(TaskItem task, QUuid personId)
{
    if (!PipelineBoardScope::isViewersLane(m_services.currentUserId(), personId))
        co_return;
    const QList<TaskPipelineWorking> snapshot = m_workingRows;
    QList<TaskPipelineWorking> rows;
    for (const TaskPipelineWorking &row : snapshot) {
        if (!(row.taskId == task.id && row.userId == personId))
            rows.append(row);
    }
    setWorkingRows(std::move(rows));
    if (m_source)
        m_source->syncWorking(m_workingRows);
    scheduleWorkingExpiry();

    QPointer<TeamPipelineViewModel> self(this);
    const auto ranksRepo = m_ranksRepo;
    std::exception_ptr failure;
    try {
        co_await ranksRepo->deleteWorking(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !failure)
        co_return;
    setWorkingRows(snapshot);
    if (m_source)
        m_source->syncWorking(m_workingRows);
    scheduleWorkingExpiry();
    fail(failure);
}

// --- Lane order and membership ---

void TeamPipelineViewModel::moveInLane(const QUuid &personId, const QList<int> &sourceOffsets, int destinationOffset)
{
    if (!canManagePipelines() || sourceOffsets.isEmpty())
        return;
    const QList<PersonPipeline> all = lanes();
    const auto lane =
        std::find_if(all.cbegin(), all.cend(), [&](const PersonPipeline &l) { return l.person.id == personId; });
    if (lane == all.cend())
        return;
    QList<PipelineBoardScope::LanePlacement> placements;
    for (const PipelineEntry &entry : lane->ranked)
        placements.append({entry.task.id, entry.rank.position});
    QList<QUuid> upNext;
    for (const PipelineEntry &entry : lane->upNext)
        upNext.append(entry.task.id);
    const auto move = PipelineBoardScope::laneMove(placements, upNext, sourceOffsets.first(), destinationOffset);
    if (!move)
        return;

    // Normally one card gets a new position; when the gap ran out the lane is spaced out again,
    // and every card whose position changes is written.
    QList<PipelineBoardScope::LanePlacement> writes;
    if (move->renumbered) {
        for (const auto &placement : *move->renumbered) {
            const auto old = std::find_if(placements.cbegin(), placements.cend(),
                                          [&](const auto &p) { return p.taskID == placement.taskID; });
            if (old == placements.cend() || old->position != placement.position)
                writes.append(placement);
        }
    } else {
        writes.append({move->taskID, move->position});
    }
    const QList<TaskPipelineRank> snapshot = m_ranks;
    QList<TaskPipelineRank> ranks = m_ranks;
    for (const auto &write : writes) {
        for (TaskPipelineRank &rank : ranks) {
            if (rank.taskId == write.taskID && rank.userId == personId) {
                rank.position = write.position;
                break;
            }
        }
    }
    setRanks(std::move(ranks));
    if (m_source)
        m_source->syncRanks(m_ranks);
    startDetached(confirmMove(writes, personId, snapshot));
}

QCoro::Task<> TeamPipelineViewModel::confirmMove(QList<PipelineBoardScope::LanePlacement> writes, QUuid personId,
                                                 QList<TaskPipelineRank> snapshot)
{
    const auto board = shared_from_this(); // every card of a renumbering is written
    std::exception_ptr failure;
    try {
        for (const auto &write : writes)
            co_await m_ranksRepo->updateRankPosition(write.taskID, personId, write.position);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    setRanks(snapshot);
    if (m_source)
        m_source->syncRanks(m_ranks);
    fail(failure);
}

std::optional<TaskItem> TeamPipelineViewModel::heldTask(const QUuid &taskId) const
{
    for (const TaskItem &task : m_tasks) {
        if (task.id == taskId)
            return task;
    }
    return std::nullopt;
}

void TeamPipelineViewModel::addToPipeline(const QUuid &taskId, const QUuid &personId)
{
    if (!canManagePipelines())
        return;
    const QList<PersonPipeline> all = lanes();
    const auto lane =
        std::find_if(all.cbegin(), all.cend(), [&](const PersonPipeline &l) { return l.person.id == personId; });
    if (lane == all.cend())
        return;
    const double position = lane->ranked.isEmpty() ? PipelineBoardScope::laneStep
                                                   : lane->ranked.last().rank.position + PipelineBoardScope::laneStep;
    const QList<TaskPipelineRank> snapshot = m_ranks;
    const bool wasRanked = std::any_of(m_ranks.cbegin(), m_ranks.cend(), [&](const TaskPipelineRank &rank) {
        return rank.taskId == taskId && rank.userId == personId;
    });
    QList<TaskPipelineRank> ranks = m_ranks;
    ranks.append({taskId, personId, position, m_services.currentUserId(), m_services.clock->now()});
    setRanks(std::move(ranks));
    if (m_source)
        m_source->syncRanks(m_ranks);
    startDetached(confirmAdd(taskId, personId, position, heldTask(taskId), wasRanked, snapshot));
}

QCoro::Task<> TeamPipelineViewModel::confirmAdd(QUuid taskId, QUuid personId, double position,
                                                std::optional<TaskItem> task, bool wasRanked,
                                                QList<TaskPipelineRank> snapshot)
{
    const auto board = shared_from_this();
    const std::optional<QUuid> author = m_services.currentUserId();
    std::exception_ptr failure;
    std::optional<TaskPipelineRank> stored;
    try {
        stored = co_await m_ranksRepo->upsertRank(taskId, personId, position, author);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!stored) {
        setRanks(snapshot);
        if (m_source)
            m_source->syncRanks(m_ranks);
        fail(failure);
        co_return;
    }
    QList<TaskPipelineRank> ranks;
    for (const TaskPipelineRank &rank : std::as_const(m_ranks)) {
        if (rowKey(rank.taskId, rank.userId) != rowKey(stored->taskId, stored->userId))
            ranks.append(rank);
    }
    ranks.append(*stored);
    setRanks(std::move(ranks));
    if (m_source)
        m_source->syncRanks(m_ranks);
    const std::optional<QUuid> actor = m_services.currentUserId();
    if (task && actor && !wasRanked)
        m_activityLog.log(*actor, QStringLiteral("added to pipeline"), ActivityEvent::TargetType::task, task->id,
                          task->title);
}

void TeamPipelineViewModel::removeFromPipeline(const QUuid &taskId, const QUuid &personId)
{
    if (!canManagePipelines())
        return;
    const QList<TaskPipelineRank> ranksSnapshot = m_ranks;
    const QList<TaskPipelineWorking> workingSnapshot = m_workingRows;
    const auto samePair = [&](const auto &row) { return row.taskId == taskId && row.userId == personId; };
    const bool wasRanked = std::any_of(m_ranks.cbegin(), m_ranks.cend(), samePair);
    QList<TaskPipelineRank> ranks = m_ranks;
    ranks.removeIf(samePair);
    QList<TaskPipelineWorking> working = m_workingRows;
    working.removeIf(samePair);
    m_ranks = std::move(ranks);
    setWorkingRows(std::move(working));
    if (m_source) {
        m_source->syncRanks(m_ranks);
        m_source->syncWorking(m_workingRows);
    }
    startDetached(confirmRemoval(taskId, personId, heldTask(taskId), wasRanked, ranksSnapshot, workingSnapshot));
}

QCoro::Task<> TeamPipelineViewModel::confirmRemoval(QUuid taskId, QUuid personId, std::optional<TaskItem> task,
                                                    bool wasRanked, QList<TaskPipelineRank> ranksSnapshot,
                                                    QList<TaskPipelineWorking> workingSnapshot)
{
    const auto board = shared_from_this();
    std::exception_ptr failure;
    try {
        co_await m_ranksRepo->deleteRank(taskId, personId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        m_ranks = ranksSnapshot;
        setWorkingRows(workingSnapshot);
        if (m_source) {
            m_source->syncRanks(m_ranks);
            m_source->syncWorking(m_workingRows);
        }
        fail(failure);
        co_return;
    }
    const std::optional<QUuid> actor = m_services.currentUserId();
    if (task && actor && wasRanked)
        m_activityLog.log(*actor, QStringLiteral("removed from pipeline"), ActivityEvent::TargetType::task, task->id,
                          task->title);
}
