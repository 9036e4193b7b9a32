/*
 * Keeps a task's activity newest first, capped at a limit, and replays events that arrived during
 * a load onto the loaded list.
 */
#include "viewmodels/tasks/TaskActivityTimeline.h"

#include <algorithm>

namespace {

// `rows` (newest first) with `row` in its place by time, replacing a row of the same id, and no
// more than `limit` rows.
QList<ActivityEvent> withActivityRow(QList<ActivityEvent> rows, const ActivityEvent &row, int limit)
{
    rows.removeIf([&](const ActivityEvent &existing) { return existing.id == row.id; });
    const auto later = std::find_if(rows.cbegin(), rows.cend(), [&](const ActivityEvent &existing) {
        // Example: times 10, 8, 5 plus a new 7 give 10, 8, 7, 5; an equal time lands after its
        // peers, and undated rows sort last.
        return !existing.createdAt || *existing.createdAt < *row.createdAt;
    });
    rows.insert(later - rows.cbegin(), row);
    if (rows.size() > limit)
        rows.resize(limit);
    return rows;
}

} // namespace

void TaskActivityTimeline::finishLoad(QList<ActivityEvent> loaded)
{
    // Arrivals replay in order, each replacing a loaded row of its id.
    for (const ActivityEvent &arrived : m_arrivedDuringLoad.value_or(QList<ActivityEvent>()))
        loaded = withActivityRow(std::move(loaded), arrived, m_limit);
    m_arrivedDuringLoad.reset();
    m_rows = std::move(loaded);
}

void TaskActivityTimeline::insert(const ActivityEvent &row)
{
    if (m_arrivedDuringLoad)
        m_arrivedDuringLoad->append(row);
    m_rows = withActivityRow(std::move(m_rows), row, m_limit);
}

bool TaskActivityTimeline::remove(const QUuid &id)
{
    const auto hasId = [&](const ActivityEvent &row) { return row.id == id; };
    if (m_arrivedDuringLoad)
        m_arrivedDuringLoad->removeIf(hasId);
    // True only if the shown list held the id.
    return m_rows.removeIf(hasId) > 0;
}
