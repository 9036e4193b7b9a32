/*
 * Turns the page's card, menu and reorder actions into board calls, most handed to runInBackground
 * rather than awaited by the caller. The writes named by an id first ask the board for its current
 * copy through heldTask and do nothing when it is gone; the writes handed a TaskItem use it as
 * given. The copy operation reaches the board only through a weak pointer, and the toast is
 * reached through a guarded pointer once an await has passed.
 */
#include "ui/pipeline/MacPipelineBoardWrites.h"

#include "platform/async/RunToEnd.h"
#include "ui/pipeline/MacPipelineTexts.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include <QtCore/QPointer>

#include <stdexcept>

namespace {

// The sheet may still run a copy after the page closed; the board it was made for is gone then.
MacPageDuplicator::Copy pipelineBoardCopy(const std::shared_ptr<TeamPipelineViewModel> &board)
{
    // Holds the board weakly so a pending copy does not keep a closed page's board alive; once the
    // board is gone the copy fails with an error instead of running.
    return [board = std::weak_ptr<TeamPipelineViewModel>(board)](TaskItem task,
                                                                 QString title) -> QCoro::Task<TaskDuplicationOutcome> {
        const std::shared_ptr<TeamPipelineViewModel> model = board.lock();
        if (!model)
            throw std::runtime_error("The pipeline was closed before the copy could be made.");
        return model->duplicateTask(std::move(task), std::move(title));
    };
}

QCoro::Task<> pipelineCompletionReport(std::shared_ptr<TeamPipelineViewModel> board, TaskItem task,
                                       QPointer<MacTasksPageToast> toast)
{
    // The done state, the pipeline count and the title are read before the toggle, since the task
    // is moved into it and the board may change its placements afterwards.
    const bool wasCompleted = task.isCompleted.value_or(false);
    const int pipelines = int(board->placements(task.id).size());
    const QString title = task.title;
    co_await board->toggleCompleted(std::move(task));
    // No text once the page is gone or the board is in error; a completionStatus with no value
    // also leaves the status line alone.
    if (!toast || board->loadState().kind == TeamPipelineViewModel::LoadState::Kind::error)
        co_return;
    if (const auto text = MacPipelineTexts::completionStatus(title, wasCompleted, pipelines))
        toast->show(*text, false);
}

} // namespace

MacPipelineBoardWrites::MacPipelineBoardWrites(Parts parts)
    : m_board(std::move(parts.board)), m_toast(parts.toast), m_moves(parts.moves),
      m_duplicator(pipelineBoardCopy(m_board), parts.toast)
{
}

std::optional<TaskItem> MacPipelineBoardWrites::heldTask(const QUuid &taskId) const
{
    return m_board->heldTask(taskId);
}

void MacPipelineBoardWrites::toggleCompleted(const QUuid &taskId)
{
    if (std::optional<TaskItem> task = heldTask(taskId))
        zelvor::async::runInBackground(pipelineCompletionReport(m_board, std::move(*task), &m_toast));
}

void MacPipelineBoardWrites::togglePriority(const QUuid &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(taskId))
        zelvor::async::runInBackground(m_board->togglePriority(*task));
}

void MacPipelineBoardWrites::rename(const QUuid &taskId, const QString &title)
{
    const std::optional<TaskItem> task = heldTask(taskId);
    // The held title is compared, not the one the card showed, so only a real change is sent.
    if (task && task->title != title)
        zelvor::async::runInBackground(m_board->renameTask(*task, title));
}

void MacPipelineBoardWrites::deleteTask(const TaskItem &task)
{
    zelvor::async::runInBackground(m_board->deleteTask(task));
}

void MacPipelineBoardWrites::copyTitle(const QUuid &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(taskId))
        MacTaskMenuWrites::copyTitle(task->title, m_toast);
}

void MacPipelineBoardWrites::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    // The quick pick is turned into a date, and the task's own recurrence frequency is passed on
    // unchanged.
    zelvor::async::runInBackground(
        m_board->setDueDate(task, MacTaskMenuWrites::quickDueDate(pick), task.recurrenceFrequency));
}

void MacPipelineBoardWrites::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    zelvor::async::runInBackground(m_board->setAssignees(task, assigneeIds));
}

void MacPipelineBoardWrites::ping(const TaskItem &task)
{
    // The ping keeps the row operations it runs on; its outcome is dropped once the page is gone.
    zelvor::async::runInBackground(
        MacTaskMenuWrites::reportPing(m_board->pingAssignees(task), QPointer<MacTasksPageToast>(&m_toast)));
}

void MacPipelineBoardWrites::moveToProject(const TaskItem &task, const Project &project)
{
    // The outcome, "Moved to <name>" or the move's error, goes to the page's status line.
    MacTaskMenuWrites::moveTask(task, project, m_moves, &m_toast);
}

void MacPipelineBoardWrites::markWorking(const QUuid &taskId, const QUuid &personId)
{
    if (const std::optional<TaskItem> task = heldTask(taskId))
        zelvor::async::runInBackground(m_board->markWorking(*task, personId));
}

void MacPipelineBoardWrites::clearWorking(const QUuid &taskId, const QUuid &personId)
{
    if (const std::optional<TaskItem> task = heldTask(taskId))
        zelvor::async::runInBackground(m_board->clearWorking(*task, personId));
}

void MacPipelineBoardWrites::addToPipeline(const QUuid &taskId, const QUuid &personId)
{
    // Unlike the other writes, the pipeline membership changes are called directly by id, not
    // started in the background.
    m_board->addToPipeline(taskId, personId);
}

void MacPipelineBoardWrites::removeFromPipeline(const QUuid &taskId, const QUuid &personId)
{
    m_board->removeFromPipeline(taskId, personId);
}

void MacPipelineBoardWrites::reload()
{
    zelvor::async::runInBackground(m_board->load(true));
}

std::optional<QList<PipelineEntry>> MacPipelineBoardWrites::liveUpNext(const QUuid &personId) const
{
    // Asked afresh, as the board holds the lane at this moment.
    for (const PersonPipeline &lane : std::as_const(m_board->lanes())) {
        // A linear search over the lanes; a person without a lane gives no value, which is told
        // apart from an empty up-next list.
        if (lane.person.id == personId)
            return lane.upNext;
    }
    return std::nullopt;
}

void MacPipelineBoardWrites::moveInLane(const QUuid &personId, int source, int destination)
{
    // The source index is wrapped as a one-element list, so each call moves one row.
    m_board->moveInLane(personId, {source}, destination);
}
