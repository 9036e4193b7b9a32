#pragma once

#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUuid>

class MacPipelineLane;
class MacPipelinePoolPresentation;
class MacPipelineReorder;
class QObject;
class TeamPipelineViewModel;

// The page's lane columns: one MacPipelineLane per person on the board, made when the lane first
// shows and dropped when it goes, with its header and rows built from the board's lane, what the
// viewer may do in it and its reorder projection. GUI thread.
class MacPipelineLaneStates {
public:
    // Each lane state is a child of `owner`; the others outlive this.
    MacPipelineLaneStates(const TeamPipelineViewModel &board, const MacPipelineReorder &reorder,
                          MacPipelinePoolPresentation &pools, const QUuid &viewer, QObject &owner);

    // None for a person without a state.
    MacPipelineLane *state(const QUuid &personId) const { return m_states.value(personId, nullptr); }
    bool contains(const QUuid &personId) const { return m_states.contains(personId); }
    // Builds the state of `lane`'s person again, making it first when there is none.
    void refresh(const PersonPipeline &lane);
    // Drops the states of everyone not in `people`.
    void keepOnly(const QSet<QUuid> &people);

private:
    const TeamPipelineViewModel &m_board;
    const MacPipelineReorder &m_reorder;
    MacPipelinePoolPresentation &m_pools;
    const QUuid m_viewer;
    QObject &m_owner;
    QHash<QUuid, MacPipelineLane *> m_states;
};
