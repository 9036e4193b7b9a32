#pragma once

#include "models/Project.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtGlobal>

#include <optional>

// The pipeline board's small values and rules: where a moved card's rank goes, who may act on a
// lane, which projects are the organisation's team projects, and the counter of working-mark
// changes held by the workspace realtime channel (a loader of working marks notes `revision`
// before it fetches them and compares it afterwards).
namespace PipelineBoardScope {

// A lane's positions step by this much at either end.
inline constexpr double laneStep = 1024.0;

struct WorkingRevisionGate {
    quint64 revision = 0;

    friend bool operator==(const WorkingRevisionGate &, const WorkingRevisionGate &) = default;
};

inline size_t qHash(const WorkingRevisionGate &gate, size_t seed = 0)
{
    return ::qHash(gate.revision, seed);
}

// The part of a project the pipeline rules read.
struct ProjectRecord {
    QUuid id;
    QString name;
    std::optional<QString> organizationName;
    std::optional<bool> isPersonal;
    std::optional<bool> isArchived;

    static ProjectRecord from(const Project &project);

    friend bool operator==(const ProjectRecord &, const ProjectRecord &) = default;
};

// One ranked card of a lane: its task and its rank position there.
struct LanePlacement {
    QUuid taskID;
    double position = 0;

    friend bool operator==(const LanePlacement &, const LanePlacement &) = default;
};

// Where a moved card goes. `position` is its new rank. Halving the gap between two neighbours
// runs out of precision after some fifty moves into the same place; when the new position would
// not lie strictly between its neighbours, the whole lane is spaced out again and `renumbered`
// holds every card's new position, in lane order.
struct LaneMove {
    QUuid taskID;
    double position = 0;
    QList<QUuid> orderedTaskIDs;
    std::optional<QList<LanePlacement>> renumbered;

    friend bool operator==(const LaneMove &, const LaneMove &) = default;
};

// Moves the up-next card at `sourceIndex` to before the card at `destinationOffset` (counted
// before the move). `placements` are the lane's ranked cards in lane order, working ones
// included; the new position comes from the neighbours among them. Nothing when the source is
// out of range or the moved card has no placement.
std::optional<LaneMove> laneMove(const QList<LanePlacement> &placements, const QList<QUuid> &upNextTaskIDs,
                                 int sourceIndex, int destinationOffset);

bool isViewersLane(const std::optional<QUuid> &viewerId, const QUuid &lanePersonId);
bool canActOnLane(const std::optional<QUuid> &viewerId, bool mayManage, const QUuid &lanePersonId);

// The open, shared projects stored under exactly `organizationName`; none without a name.
QSet<QUuid> teamProjectIDs(const QList<ProjectRecord> &projects, const std::optional<QString> &organizationName);

} // namespace PipelineBoardScope
