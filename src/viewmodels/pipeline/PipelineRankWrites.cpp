/*
 * Applies each pipeline edit to the board at once, then writes it through the rank repository,
 * putting back a snapshot and reporting the failure when the write does not succeed. markWorking()
 * and clearWorking() hold the board only weakly and skip any rollback once it has gone, while the
 * lane-order, add and remove paths pass a shared_ptr into detached confirm coroutines that keep it
 * until their writes end. Successful upserts replace the optimistic row with the stored one, and
 * adding a task not yet ranked or removing a ranked one is logged as task activity.
 */
#include "viewmodels/pipeline/PipelineRankWrites.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/foundation/CalendarWallTime.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "viewmodels/pipeline/PipelineLaneMove.h"

#include <algorithm>

namespace {

// Works for rank rows and mark rows alike, since both carry taskId and userId.
bool isPair(const auto &row, const QUuid &taskId, const QUuid &userId)
{
    return row.taskId == taskId && row.userId == userId;
}

bool isRanked(const QList<TaskPipelineRank> &rows, const QUuid &taskId, const QUuid &userId)
{
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const TaskPipelineRank &rank) { return isPair(rank, taskId, userId); });
}

// `rows` with the row of the same task and person as `row` replaced by it, or `row` added.
template <class Row>
QList<Row> replacingPair(const QList<Row> &rows, const Row &row)
{
    // Every row of the pair is dropped, repeats too, and the new row goes last, so the pair moves
    // to the end.
    QList<Row> result;
    for (const Row &existing : rows) {
        if (!isPair(existing, row.taskId, row.userId))
            result.append(existing);
    }
    result.append(row);
    return result;
}

void startDetached(QCoro::Task<> work)
{
    // Starts the work with nothing here awaiting or keeping its result.
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(std::move(work)));
}

} // namespace

PipelineRankWrites::PipelineRankWrites(const TeamPipelineServices &services, ActivityLogWriter &activityLog)
    : m_services(services), m_activityLog(activityLog),
      m_repository(std::make_shared<TaskPipelineRankRepository>(*services.client, services.currentUserId))
{
}

PipelineRankWrites::~PipelineRankWrites() = default;

void PipelineRankWrites::logTaskActivity(const QString &action, const TaskItem &task)
{
    // Nothing is logged while currentUserId() gives no id.
    if (const std::optional<QUuid> actor = m_services.currentUserId())
        m_activityLog.log(*actor, action, ActivityEvent::TargetType::task, task.id, task.title);
}

// --- Working-on-it marks ---

QCoro::Task<> PipelineRankWrites::markWorking(std::weak_ptr<PipelineRowsHost> board, TaskItem task, QUuid personId)
{
    // A mark is not worth keeping the board for: the board is held only until the write starts.
    PipelineRowsHost *host = nullptr;
    Timestamp until;
    QList<TaskPipelineWorking> snapshot;
    {
        const std::shared_ptr<PipelineRowsHost> held = board.lock();
        // Marks are set only on the viewer's own lane, for an open task that person already ranks.
        if (!held || !PipelineBoardScope::isViewersLane(m_services.currentUserId(), personId)
            || task.isCompleted.value_or(false) || !isRanked(held->ranks(), task.id, personId))
            co_return;
        host = held.get();
        // The mark lasts until the start of the next calendar day, so a mark set in the afternoon
        // ends at the coming midnight.
        until = CalendarWallTime::startOfNextDay(m_services.calendar(), m_services.clock->now());
        snapshot = host->workingRows();
        // The optimistic mark replaces any earlier mark of the pair, so the card moves to working
        // before the write.
        host->setWorkingRows(
            replacingPair(snapshot, TaskPipelineWorking{task.id, personId, until, m_services.clock->now()}));
    }
    // After the await only locals are used, such as this copy of the repository and the raw host
    // pointer.
    const auto repository = m_repository;
    std::exception_ptr failure;
    std::optional<TaskPipelineWorking> stored;
    try {
        stored = co_await repository->upsertWorking(task.id, until);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the board went away during the write there is nothing to update or roll back.
    if (board.expired())
        co_return;
    if (stored) {
        // The stored row is swapped in on the rows as they are now, so other edits made meanwhile
        // stay.
        host->setWorkingRows(replacingPair(host->workingRows(), *stored));
        co_return;
    }
    // No stored row means the write failed or returned nothing; the rows go back to the snapshot
    // taken before the optimistic mark.
    host->setWorkingRows(snapshot);
    host->reportWriteFailure(failure);
}

QCoro::Task<> PipelineRankWrites::clearWorking(std::weak_ptr<PipelineRowsHost> board, TaskItem task, QUuid personId)
{
    PipelineRowsHost *host = nullptr;
    QList<TaskPipelineWorking> snapshot;
    {
        const std::shared_ptr<PipelineRowsHost> held = board.lock();
        // Clearing checks only the lane, not ranking or completion, so any mark of the viewer's
        // pair can be removed.
        if (!held || !PipelineBoardScope::isViewersLane(m_services.currentUserId(), personId))
            co_return;
        host = held.get();
        snapshot = host->workingRows();
        QList<TaskPipelineWorking> rows = snapshot;
        rows.removeIf([&](const TaskPipelineWorking &row) { return isPair(row, task.id, personId); });
        host->setWorkingRows(std::move(rows));
    }
    const auto repository = m_repository;
    std::exception_ptr failure;
    try {
        co_await repository->deleteWorking(task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // Success keeps the optimistic removal, so there is nothing more to do.
    if (board.expired() || !failure)
        co_return;
    host->setWorkingRows(snapshot);
    host->reportWriteFailure(failure);
}

// --- Lane order and membership ---

void PipelineRankWrites::moveInLane(const std::shared_ptr<PipelineRowsHost> &board, const PersonPipeline &lane,
                                    int sourceOffset, int destinationOffset)
{
    const QUuid personId = lane.id();
    const QList<PipelineBoardScope::LanePlacement> writes =
        PipelineLaneMove::writes(lane, sourceOffset, destinationOffset);
    // A move that changes nothing neither writes nor redraws.
    if (writes.isEmpty())
        return;
    const QList<TaskPipelineRank> snapshot = board->ranks();
    QList<TaskPipelineRank> ranks = snapshot;
    // Each write updates the first rank row of that task and person; a write with no matching row
    // changes nothing here.
    for (const auto &write : writes) {
        for (TaskPipelineRank &rank : ranks) {
            if (isPair(rank, write.taskID, personId)) {
                rank.position = write.position;
                break;
            }
        }
    }
    board->setRanks(std::move(ranks));
    // The new order shows at once while the writes run detached.
    startDetached(confirmMove(board, writes, personId, snapshot));
}

QCoro::Task<> PipelineRankWrites::confirmMove(std::shared_ptr<PipelineRowsHost> board,
                                              QList<PipelineBoardScope::LanePlacement> writes, QUuid personId,
                                              QList<TaskPipelineRank> snapshot)
{
    // `board` keeps this alive too: every card of a renumbering is written.
    std::exception_ptr failure;
    try {
        // Writes run one after another; the first failure stops the loop and the board's ranks
        // return to the snapshot.
        for (const auto &write : writes)
            co_await m_repository->updateRankPosition(write.taskID, personId, write.position);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    board->setRanks(snapshot);
    board->reportWriteFailure(failure);
}

void PipelineRankWrites::addToPipeline(const std::shared_ptr<PipelineRowsHost> &board, const PersonPipeline &lane,
                                       const QUuid &taskId, std::optional<TaskItem> task)
{
    const QUuid personId = lane.id();
    // The new card goes one step after the last ranked card, or one step from zero in an empty
    // lane; e.g. a last card at 5 × laneStep gives 6 × laneStep.
    const double position = lane.ranked.isEmpty() ? PipelineBoardScope::laneStep
                                                  : lane.ranked.last().rank.position + PipelineBoardScope::laneStep;
    const QList<TaskPipelineRank> snapshot = board->ranks();
    // wasRanked decides the activity log: adding a pair that is already ranked logs nothing.
    const bool wasRanked = isRanked(snapshot, taskId, personId);
    QList<TaskPipelineRank> next = snapshot;
    // The optimistic row is appended even if the pair is already ranked; on success
    // replacingPair() leaves a single row of the pair.
    next.append({taskId, personId, position, m_services.currentUserId(), m_services.clock->now()});
    board->setRanks(std::move(next));
    startDetached(confirmAdd(board, taskId, personId, position, std::move(task), wasRanked, snapshot));
}

QCoro::Task<> PipelineRankWrites::confirmAdd(std::shared_ptr<PipelineRowsHost> board, QUuid taskId, QUuid personId,
                                             double position, std::optional<TaskItem> task, bool wasRanked,
                                             QList<TaskPipelineRank> snapshot)
{
    const std::optional<QUuid> author = m_services.currentUserId();
    std::exception_ptr failure;
    std::optional<TaskPipelineRank> stored;
    try {
        stored = co_await m_repository->upsertRank(taskId, personId, position, author);
    } catch (...) {
        failure = std::current_exception();
    }
    // Any missing result, thrown or not, restores the snapshot.
    if (!stored) {
        board->setRanks(snapshot);
        board->reportWriteFailure(failure);
        co_return;
    }
    // The stored row replaces the pair on the current ranks, keeping edits made since the
    // snapshot.
    board->setRanks(replacingPair(board->ranks(), *stored));
    if (task && !wasRanked)
        logTaskActivity(QStringLiteral("added to pipeline"), *task);
}

void PipelineRankWrites::removeFromPipeline(const std::shared_ptr<PipelineRowsHost> &board, const QUuid &taskId,
                                            const QUuid &personId, std::optional<TaskItem> task)
{
    const QList<TaskPipelineRank> ranksSnapshot = board->ranks();
    const QList<TaskPipelineWorking> workingSnapshot = board->workingRows();
    const auto samePair = [&](const auto &row) { return isPair(row, taskId, personId); };
    const bool wasRanked = isRanked(ranksSnapshot, taskId, personId);
    QList<TaskPipelineRank> nextRanks = ranksSnapshot;
    // The pair's marks go with its rank, because a mark only counts for a ranked pair.
    nextRanks.removeIf(samePair);
    QList<TaskPipelineWorking> nextWorking = workingSnapshot;
    nextWorking.removeIf(samePair);
    // One call sets both lists, so the board never sees ranks and marks out of step.
    board->setPipelineRows(std::move(nextRanks), std::move(nextWorking));
    startDetached(confirmRemoval(board, taskId, personId, std::move(task), wasRanked, ranksSnapshot, workingSnapshot));
}

QCoro::Task<> PipelineRankWrites::confirmRemoval(std::shared_ptr<PipelineRowsHost> board, QUuid taskId, QUuid personId,
                                                 std::optional<TaskItem> task, bool wasRanked,
                                                 QList<TaskPipelineRank> ranksSnapshot,
                                                 QList<TaskPipelineWorking> workingSnapshot)
{
    std::exception_ptr failure;
    try {
        co_await m_repository->deleteRank(taskId, personId);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed delete restores both snapshots, the mark included.
    if (failure) {
        board->setPipelineRows(ranksSnapshot, workingSnapshot);
        board->reportWriteFailure(failure);
        co_return;
    }
    // Only a pair that was ranked before is logged as removed.
    if (task && wasRanked)
        logTaskActivity(QStringLiteral("removed from pipeline"), *task);
}
