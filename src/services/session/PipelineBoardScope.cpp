/*
 * Computes pipeline board decisions from plain values: a card's new rank after a drag, lane
 * permissions, and the set of team projects. laneMove first replays the drag on the up-next list
 * to learn the card's new neighbours. It then places the card beside them in the full ranked lane
 * and derives a rank from the adjacent positions, renumbering the whole lane when that fails.
 */
#include "services/session/PipelineBoardScope.h"

#include <algorithm>
#include <cmath>

namespace PipelineBoardScope {

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The moved card's up-next neighbours after the move: (predecessor, successor).
std::pair<std::optional<QUuid>, std::optional<QUuid>> upNextNeighbours(QList<QUuid> upNext, int sourceIndex,
                                                                       int destinationOffset, QUuid &moved)
{
    // upNext is a copy, so the caller's list is untouched. Removing the card first shifts later
    // indices down, hence the -1 when moving forward. In [A,B,C,D], source 0 with offset 3 gives
    // target 2 and [B,C,A,D], with neighbours C and D. Offset 4 is clamped to 3 and leaves A last,
    // with no successor.
    moved = upNext.takeAt(sourceIndex);
    int target = sourceIndex < destinationOffset ? destinationOffset - 1 : destinationOffset;
    target = std::clamp(target, 0, int(upNext.size()));
    upNext.insert(target, moved);
    const qsizetype at = upNext.indexOf(moved);
    std::optional<QUuid> before = at > 0 ? std::optional(upNext[at - 1]) : std::nullopt;
    std::optional<QUuid> after = at + 1 < upNext.size() ? std::optional(upNext[at + 1]) : std::nullopt;
    return {before, after};
}

qsizetype indexOfTask(const QList<LanePlacement> &placements, const QUuid &taskId)
{
    for (qsizetype i = 0; i < placements.size(); ++i) {
        if (placements[i].taskID == taskId)
            return i;
    }
    return -1;
}

// The lane holds the moved card at j. A lone card gets laneStep, and an end card sits laneStep
// beyond its only neighbour. Otherwise the card takes the midpoint: neighbours at 1024 and 2048
// give 1536.
double positionAt(const QList<LanePlacement> &lane, qsizetype j)
{
    const qsizetype n = lane.size();
    if (n == 1)
        return laneStep;
    if (j == 0)
        return lane[1].position - laneStep;
    if (j == n - 1)
        return lane[j - 1].position + laneStep;
    return (lane[j - 1].position + lane[j + 1].position) * 0.5;
}

bool liesBetweenNeighbours(const QList<LanePlacement> &lane, qsizetype j, double position)
{
    // The negated comparisons make equal neighbours or NaN positions fail as well.
    if (!std::isfinite(position))
        return false;
    if (j > 0 && !(lane[j - 1].position < position))
        return false;
    return !(j + 1 < lane.size() && !(position < lane[j + 1].position));
}

} // namespace

ProjectRecord ProjectRecord::from(const Project &project)
{
    return {project.id, project.name, project.organizationName, project.isPersonal, project.isArchived};
}

std::optional<LaneMove> laneMove(const QList<LanePlacement> &placements, const QList<QUuid> &upNextTaskIDs,
                                 int sourceIndex, int destinationOffset)
{
    if (sourceIndex < 0 || sourceIndex >= upNextTaskIDs.size())
        return std::nullopt;
    QUuid moved;
    const auto [predecessor, successor] = upNextNeighbours(upNextTaskIDs, sourceIndex, destinationOffset, moved);

    const qsizetype ownIndex = indexOfTask(placements, moved);
    if (ownIndex < 0)
        return std::nullopt;
    QList<LanePlacement> lane;
    for (const LanePlacement &placement : placements) {
        // Every placement with the moved id is dropped, so the card is reinserted exactly once.
        if (placement.taskID != moved)
            lane.append(placement);
    }
    qsizetype insertAt = 0;
    // The card goes just before its successor if that is ranked, else just after its predecessor;
    // with neither found, it goes first.
    if (const qsizetype at = successor ? indexOfTask(lane, *successor) : -1; at >= 0)
        insertAt = at;
    else if (const qsizetype before = predecessor ? indexOfTask(lane, *predecessor) : -1; before >= 0)
        insertAt = before + 1;
    lane.insert(std::min(insertAt, lane.size()), placements[ownIndex]);

    const qsizetype j = indexOfTask(lane, moved);
    LaneMove move{moved, positionAt(lane, j), {}, std::nullopt};
    for (const LanePlacement &placement : lane)
        move.orderedTaskIDs.append(placement.taskID);
    // Renumbering gives 1024, 2048, 3072 and so on in lane order, with the moved card already in
    // its new place.
    if (!liesBetweenNeighbours(lane, j, move.position)) {
        QList<LanePlacement> renumbered;
        for (qsizetype i = 0; i < lane.size(); ++i)
            renumbered.append({lane[i].taskID, laneStep * double(i + 1)});
        move.position = renumbered[j].position;
        move.renumbered = std::move(renumbered);
    }
    return move;
}

bool isViewersLane(const std::optional<QUuid> &viewerId, const QUuid &lanePersonId)
{
    return viewerId && *viewerId == lanePersonId;
}

bool canActOnLane(const std::optional<QUuid> &viewerId, bool mayManage, const QUuid &lanePersonId)
{
    return isViewersLane(viewerId, lanePersonId) || mayManage;
}

QSet<QUuid> teamProjectIDs(const QList<ProjectRecord> &projects, const std::optional<QString> &organizationName)
{
    QSet<QUuid> ids;
    if (!organizationName || isBlank(*organizationName))
        return ids;
    for (const ProjectRecord &project : projects) {
        if (project.isArchived.value_or(false) || project.isPersonal.value_or(false))
            continue;
        if (project.name.startsWith(QStringLiteral("__personal__")))
            continue;
        if (!project.organizationName || isBlank(*project.organizationName))
            continue;
        // This comparison is exact, with no trimming or case folding, unlike the blank checks.
        if (*project.organizationName == *organizationName)
            ids.insert(project.id);
    }
    return ids;
}

} // namespace PipelineBoardScope
