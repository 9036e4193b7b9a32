/*
 * Keeps the board's lanes current by comparing new rows with copies remembered from the previous
 * call. rebuild() builds every lane and reports each person whose lane differs, appears or
 * disappears. update() falls back to rebuild() when the member list differs; otherwise touchedBy()
 * names the people a change can reach, and only their lanes are built again. Both end with
 * remember(), which stores what the next update() compares against.
 */
#include "viewmodels/pipeline/PipelineBoardLanes.h"

#include <QtCore/QHash>
#include <QtCore/QPair>

namespace {

// The people whose rows differ between the two lists, matched by task and person.
template <typename Row>
void addUsersOfChangedRows(const QList<Row> &before, const QList<Row> &after, QSet<QUuid> &users)
{
    if (before == after)
        return;
    // Rows of before keyed by task and person; whatever is still here after scanning after was
    // removed.
    QHash<QPair<QUuid, QUuid>, const Row *> previous;
    previous.reserve(before.size());
    for (const Row &row : before)
        previous.insert({row.taskId, row.userId}, &row);
    for (const Row &row : after) {
        const auto found = previous.constFind({row.taskId, row.userId});
        if (found == previous.cend()) {
            users.insert(row.userId);
            continue;
        }
        // The same pair with a different row, such as a new position, also touches its person.
        if (!(**found == row))
            users.insert(row.userId);
        // Erasing each match leaves only the pairs that are missing from after.
        previous.erase(found);
    }
    for (const Row *row : std::as_const(previous))
        users.insert(row->userId);
}

// Working and upNext cards are also in ranked, so checking ranked and pool covers every card the
// lane shows.
bool laneHolds(const PersonPipeline &lane, const QSet<QUuid> &taskIds)
{
    for (const PipelineEntry &entry : lane.ranked) {
        if (taskIds.contains(entry.task.id))
            return true;
    }
    for (const TaskItem &task : lane.pool) {
        if (taskIds.contains(task.id))
            return true;
    }
    return false;
}

} // namespace

QSet<QUuid> PipelineBoardLanes::rebuild(const PipelineLanes::Rows &rows, const QLocale &locale)
{
    const QList<PersonPipeline> next = PipelineLanes::lanes(rows, locale);
    QHash<QUuid, const PersonPipeline *> previous;
    for (const PersonPipeline &lane : std::as_const(m_lanes))
        previous.insert(lane.person.id, &lane);
    QSet<QUuid> changed;
    for (const PersonPipeline &lane : next) {
        const auto found = previous.constFind(lane.person.id);
        if (found == previous.cend() || !(**found == lane))
            changed.insert(lane.person.id);
        previous.remove(lane.person.id);
    }
    // People left over have no lane any more and are reported as changed too.
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        changed.insert(it.key());
    m_lanes = next;
    remember(rows);
    return changed;
}

QSet<QUuid> PipelineBoardLanes::update(const PipelineLanes::Rows &rows, const QSet<QUuid> &changedTaskIds,
                                       const QLocale &locale)
{
    // A different member list, whether in people, profile fields or order, can shift every lane,
    // so all of them are built again.
    if (rows.members != m_members)
        return rebuild(rows, locale);
    const QSet<QUuid> touched = touchedBy(rows, changedTaskIds);
    QSet<QUuid> changed;
    for (PersonPipeline &lane : m_lanes) {
        if (!touched.contains(lane.person.id))
            continue;
        PersonPipeline next = PipelineLanes::lane(lane.person, rows, locale);
        // A touched lane can come out equal, for instance when a changed rank row belongs to a
        // completed task, which the lane leaves out.
        if (next == lane)
            continue;
        lane = std::move(next);
        changed.insert(lane.person.id);
    }
    remember(rows);
    return changed;
}

QSet<QUuid> PipelineBoardLanes::touchedBy(const PipelineLanes::Rows &rows, const QSet<QUuid> &changedTaskIds) const
{
    QSet<QUuid> touched;
    if (!changedTaskIds.isEmpty()) {
        // Where the tasks were, and where they go now.
        for (const PersonPipeline &lane : m_lanes) {
            // Lanes that showed a changed task before the change.
            if (laneHolds(lane, changedTaskIds))
                touched.insert(lane.person.id);
        }
        // Where the changed tasks go now: the pools of their current assignees and the cards of
        // whoever ranks them.
        for (const TaskItem &task : rows.tasks) {
            if (changedTaskIds.contains(task.id)) {
                for (const QUuid &assignee : task.assigneeIds.value_or(QList<QUuid>{}))
                    touched.insert(assignee);
            }
        }
        for (const TaskPipelineRank &rank : rows.ranks) {
            if (changedTaskIds.contains(rank.taskId))
                touched.insert(rank.userId);
        }
    }
    // Any added, removed or altered rank or mark row touches its person, even when no task
    // changed.
    addUsersOfChangedRows(m_ranks, rows.ranks, touched);
    addUsersOfChangedRows(m_working, rows.workingRows, touched);
    if (rows.workingAsOf != m_workingAsOf) {
        // A mark whose end fell between the two cut-offs moves its card out of "working".
        for (const TaskPipelineWorking &row : rows.workingRows) {
            // True when the mark counted under exactly one of the two cut-offs; e.g. an end at
            // 18:00 with cut-offs 17:00 then 19:00 counted before and does not now.
            if ((row.workingUntil > m_workingAsOf) != (row.workingUntil > rows.workingAsOf))
                touched.insert(row.userId);
        }
    }
    return touched;
}

// Tasks are not stored because update() learns them from changedTaskIds.
void PipelineBoardLanes::remember(const PipelineLanes::Rows &rows)
{
    m_members = rows.members;
    m_ranks = rows.ranks;
    m_working = rows.workingRows;
    m_workingAsOf = rows.workingAsOf;
}
