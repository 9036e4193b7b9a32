/*
 * Keeps one MacPipelineLane per person and rebuilds its header, main rows and pool rows on every
 * refresh. A lane's state is created on first refresh with that person's controller from the pool
 * presentation. Each refresh derives the viewer's flags from the board and the fixed viewer id,
 * and the reorder state from MacPipelineReorder, then passes the results to MacPipelineLaneRows.
 * keepOnly drops the states of people no longer on the board.
 */
#include "ui/pipeline/MacPipelineLaneStates.h"

#include "services/session/PipelineBoardScope.h"
#include "ui/pipeline/MacPipelineLane.h"
#include "ui/pipeline/MacPipelineLaneRows.h"
#include "ui/pipeline/MacPipelinePoolPresentation.h"
#include "ui/pipeline/MacPipelineReorder.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

MacPipelineLaneStates::MacPipelineLaneStates(const TeamPipelineViewModel &board, const MacPipelineReorder &reorder,
                                             MacPipelinePoolPresentation &pools, const QUuid &viewer, QObject &owner)
    : m_board(board), m_reorder(reorder), m_pools(pools), m_viewer(viewer), m_owner(owner)
{
}

void MacPipelineLaneStates::refresh(const PersonPipeline &lane)
{
    const QUuid personId = lane.person.id;
    // A reference into the hash: operator[] inserts a null entry for a new person, and the next
    // line fills it.
    MacPipelineLane *&state = m_states[personId];
    if (!state)
        state = new MacPipelineLane(personId, m_pools.controller(personId), &m_owner);
    const std::optional<QUuid> viewer = m_viewer;
    MacPipelineLaneRows::Viewer who;
    who.isManager = m_board.canManagePipelines();
    who.isViewersLane = PipelineBoardScope::isViewersLane(viewer, personId);
    // Adding needs both: the viewer may act on this lane, and the board lists at least one project
    // choice for it.
    who.canAddTask = PipelineBoardScope::canActOnLane(viewer, who.isManager, personId)
        && !m_board.laneProjectChoices(personId).isEmpty();
    who.workspaceHasRanks = !m_board.ranks().isEmpty();
    MacPipelineLaneRows::Reorder reorder;
    reorder.isReordering = m_reorder.isReordering(personId);
    if (reorder.isReordering) {
        // The shown order is the stored projection, or the live up-next list when none is stored.
        reorder.shown = m_reorder.projected(personId, lane.upNext);
        // The dragged card is marked only when the current drag belongs to this lane.
        if (m_reorder.drag() && m_reorder.drag()->personId == personId)
            reorder.draggedTaskId = m_reorder.drag()->taskId;
    }
    const TeamPipelineViewModel &board = m_board;
    // The lambda captures the board by reference; the row builders below call it only while they
    // run.
    const MacPipelineLaneRows::MetaOf meta = [&board](const TaskItem &task) { return board.rowMeta(task); };
    state->setHeader(MacPipelineLaneRows::header(lane, who, reorder.isReordering));
    state->rows()->setRows(MacPipelineLaneRows::rows(lane, who, reorder, meta));
    state->poolRows()->setRows(MacPipelineLaneRows::poolRows(lane, who, meta));
}

void MacPipelineLaneStates::keepOnly(const QSet<QUuid> &people)
{
    for (auto it = m_states.begin(); it != m_states.end();) {
        if (people.contains(it.key())) {
            ++it;
        } else {
            // Destruction is left to the event loop via deleteLater, and erase returns the next
            // iterator for the loop to continue.
            it.value()->deleteLater();
            it = m_states.erase(it);
        }
    }
}
