/*
 * Keeps the in-memory list of task pipeline ranks and changes it through the repository. load
 * replaces the list and marks the store ready. addToPipeline and removeFromPipeline apply their
 * change at once, await the backend and put the prior list back if the call fails. After each
 * await the code checks the QPointer and m_generation, which reset bumps, so results that arrive
 * after destruction or reset are dropped. A successful change sends a pipeline badge input for the
 * affected person and writes an activity entry.
 */
#include "services/tasks/PipelineRankStore.h"

#include "models/ActivityEvent.h"
#include "platform/foundation/SystemClock.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/domain/PersonalTabBadgeInputChannel.h"
#include "services/tasks/PipelineDirectory.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <algorithm>

namespace {

// The spacing between appended positions, and also the position of a person's first rank.
constexpr double positionStep = 1024;

bool samePair(const TaskPipelineRank &rank, const QUuid &taskId, const QUuid &userId)
{
    return rank.taskId == taskId && rank.userId == userId;
}

} // namespace

PipelineRankStore::PipelineRankStore(zelvor::backend::BackendClient &client, CurrentUserId currentUserId,
                                     PipelineDirectory &directory, ActivityLogWriter &activityLog,
                                     std::shared_ptr<const Clock> clock, QObject *parent)
    : QObject(parent), m_repo(client, currentUserId), m_currentUserId(std::move(currentUserId)), m_directory(directory),
      m_activityLog(activityLog), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

void PipelineRankStore::announcePipelineChange(const QUuid &userId)
{
    if (m_badgeInputs)
        m_badgeInputs->send(PersonalTabBadgeInputChange::pipeline({userId}));
}

bool PipelineRankStore::canManagePipelines() const
{
    const std::optional<Profile> profile = m_directory.currentUserProfile();
    // Only an active user with the pm role may change pipelines; with no profile the answer is no.
    return profile && profile->role == Profile::Role::pm && profile->status == Profile::Status::active;
}

void PipelineRankStore::setRanks(QList<TaskPipelineRank> ranks)
{
    if (ranks == m_ranks)
        return;
    m_ranks = std::move(ranks);
    emit ranksChanged();
}

void PipelineRankStore::setReady(bool ready)
{
    if (ready == m_isReady)
        return;
    m_isReady = ready;
    emit isReadyChanged();
}

void PipelineRankStore::reset()
{
    // Bumping the generation makes any load or write still awaiting the backend drop its result
    // when it resumes.
    ++m_generation;
    m_hasLoaded = false;
    setRanks({});
    setReady(false);
}

double PipelineRankStore::appendPosition(const QList<TaskPipelineRank> &ranks, const QUuid &userId)
{
    std::optional<double> last;
    // Takes the largest position among that user's ranks wherever it sits in the list: positions
    // 1024 and 3072 give 4096, and a user with no ranks starts at 1024.
    for (const TaskPipelineRank &rank : ranks) {
        if (rank.userId == userId)
            last = last ? std::max(*last, rank.position) : rank.position;
    }
    return last ? *last + positionStep : positionStep;
}

QCoro::Task<> PipelineRankStore::load()
{
    const quint64 generation = m_generation;
    QPointer<PipelineRankStore> self(this);
    QList<TaskPipelineRank> loaded;
    bool succeeded = false;
    try {
        loaded = co_await m_repo.fetchRanks();
        succeeded = true;
    } catch (const std::exception &) {
        // A failed load leaves the store not ready; callers try again while nothing has loaded.
    }
    // The store must not be touched if it was destroyed during the fetch, and a load overtaken by
    // reset must not refill it.
    if (!self || generation != m_generation)
        co_return;
    if (!succeeded) {
        setReady(false);
        co_return;
    }
    setRanks(std::move(loaded));
    m_hasLoaded = true;
    setReady(true);
}

QCoro::Task<bool> PipelineRankStore::addToPipeline(TaskItem task, QUuid userId)
{
    if (!canManagePipelines() || !m_isReady)
        co_return false;
    // This is checked before the optimistic append, so re-adding a pair that is already ranked
    // still writes to the backend but logs no activity.
    const bool wasRanked = std::any_of(m_ranks.cbegin(), m_ranks.cend(),
                                       [&](const TaskPipelineRank &rank) { return samePair(rank, task.id, userId); });
    const double position = appendPosition(m_ranks, userId);
    const QList<TaskPipelineRank> snapshot = m_ranks;
    QList<TaskPipelineRank> optimistic = m_ranks;
    optimistic.append(TaskPipelineRank{task.id, userId, position, m_currentUserId(), m_clock->now()});
    setRanks(std::move(optimistic));

    const quint64 generation = m_generation;
    QPointer<PipelineRankStore> self(this);
    std::optional<TaskPipelineRank> stored;
    try {
        stored = co_await m_repo.upsertRank(task.id, userId, position, m_currentUserId());
    } catch (const std::exception &) {
        // Restored below; the caller tells the user.
    }
    if (!self || generation != m_generation)
        co_return false;
    if (!stored) {
        setRanks(snapshot);
        co_return false;
    }

    // The list is rebuilt from m_ranks as it is now, so changes that arrived during the await are
    // kept. Any entry with the stored row's id() is dropped before the stored row is appended.
    QList<TaskPipelineRank> confirmed = m_ranks;
    const QString key = stored->id();
    confirmed.removeIf([&](const TaskPipelineRank &rank) { return rank.id() == key; });
    confirmed.append(*stored);
    setRanks(std::move(confirmed));
    announcePipelineChange(userId);
    if (const std::optional<QUuid> actor = m_currentUserId(); actor && !wasRanked)
        m_activityLog.log(*actor, QStringLiteral("added to pipeline"), ActivityEvent::TargetType::task, task.id,
                          task.title);
    co_return true;
}

QCoro::Task<> PipelineRankStore::removeFromPipeline(TaskItem task, QUuid userId)
{
    if (!canManagePipelines())
        co_return;
    const QList<TaskPipelineRank> snapshot = m_ranks;
    const bool wasRanked = std::any_of(m_ranks.cbegin(), m_ranks.cend(),
                                       [&](const TaskPipelineRank &rank) { return samePair(rank, task.id, userId); });
    QList<TaskPipelineRank> remaining = m_ranks;
    // Every entry for the pair is removed, not only the first one.
    remaining.removeIf([&](const TaskPipelineRank &rank) { return samePair(rank, task.id, userId); });
    setRanks(std::move(remaining));

    const quint64 generation = m_generation;
    QPointer<PipelineRankStore> self(this);
    bool deleted = false;
    try {
        co_await m_repo.deleteRank(task.id, userId);
        deleted = true;
    } catch (const std::exception &) {
        // Restored below.
    }
    if (!self || generation != m_generation)
        co_return;
    if (!deleted) {
        setRanks(snapshot);
        co_return;
    }
    announcePipelineChange(userId);
    // Logging needs both a signed-in actor and a pair that was actually ranked, so removing an
    // absent pair logs nothing.
    if (const std::optional<QUuid> actor = m_currentUserId(); actor && wasRanked)
        m_activityLog.log(*actor, QStringLiteral("removed from pipeline"), ActivityEvent::TargetType::task, task.id,
                          task.title);
}

QCoro::Task<std::optional<QList<QUuid>>>
PipelineRankStore::validatedPipelineTargets(Project project, QList<QUuid> assigneeIds, QList<QUuid> requestedOwnerIds)
{
    // No requested owners is a valid answer, an empty list, and it needs neither the ranks nor the
    // role check.
    if (requestedOwnerIds.isEmpty())
        co_return QList<QUuid>{};
    // The ranks are loaded on first use. If that load fails, m_isReady stays false and the check
    // below returns nullopt.
    if (!m_hasLoaded) {
        QPointer<PipelineRankStore> self(this);
        co_await load();
        if (!self)
            co_return std::nullopt;
    }
    if (!canManagePipelines() || !m_isReady)
        co_return std::nullopt;

    QSet<QUuid> allowedOwners;
    for (const Profile &profile : m_directory.pipelineTargets(project))
        allowedOwners.insert(profile.id);
    const QSet<QUuid> assignees(assigneeIds.begin(), assigneeIds.end());

    QList<QUuid> owners;
    QSet<QUuid> seen;
    // Duplicates are skipped in first-seen order, and any owner who is not both an assignee and an
    // allowed target rejects the whole request. For example, requesting [A, B, A] with assignees
    // {A, B} and targets {A} returns nullopt at B, while targets {A, B} give [A, B].
    for (const QUuid &id : requestedOwnerIds) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        if (!assignees.contains(id) || !allowedOwners.contains(id))
            co_return std::nullopt;
        owners.append(id);
    }
    co_return owners;
}

#include "moc_PipelineRankStore.cpp"
