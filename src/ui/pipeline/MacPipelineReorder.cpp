/*
 * Drives reordering of one lane's up-next list at a time. begin stores a projection of the shown
 * order; dragChanged moves the dragged entry within it by comparing the pointer's y with the
 * reported row heights; dragEnded writes the move to the board through moveInLane; end clears
 * everything. A drag records the live task ids it started from, and any change in the live list
 * cancels the drag and resets the projection to the live order. laneChanged, reorderingChanged and
 * rowHeightsWanted tell the views what to redraw or measure again.
 */
#include "ui/pipeline/MacPipelineReorder.h"

#include <algorithm>

namespace {

QList<QUuid> reorderTaskIds(const QList<PipelineEntry> &entries)
{
    QList<QUuid> ids;
    ids.reserve(entries.size());
    for (const PipelineEntry &entry : entries)
        ids.append(entry.task.id);
    return ids;
}

bool sameTaskIds(const QList<QUuid> &ids, const QList<PipelineEntry> &entries)
{
    if (ids.size() != entries.size())
        return false;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (ids[i] != entries[i].task.id)
            return false;
    }
    return true;
}

qsizetype reorderIndexOf(const QList<PipelineEntry> &entries, const QUuid &taskId)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].task.id == taskId)
            return i;
    }
    return -1;
}

} // namespace

MacPipelineReorder::MacPipelineReorder(MacPipelineReorderBoard &board, QObject *parent)
    : QObject(parent), m_board(board)
{
}

QList<PipelineEntry> MacPipelineReorder::projected(const QUuid &personId, const QList<PipelineEntry> &live) const
{
    // Without a stored projection the live list is returned unchanged.
    return m_projection.value(personId, live);
}

void MacPipelineReorder::setProjection(const QUuid &personId, QList<PipelineEntry> entries)
{
    m_projection.insert(personId, std::move(entries));
    emit laneChanged(personId);
}

void MacPipelineReorder::begin(const QUuid &personId, const QList<PipelineEntry> &upNext)
{
    const std::optional<QUuid> previous = m_reorderingPersonId;
    m_reorderingPersonId = personId;
    // Only one lane keeps a projection. Beginning on another lane drops the old one, and that lane
    // is notified after the new one starts.
    m_projection.clear();
    m_projection.insert(personId, upNext);
    m_drag.reset();
    m_rowHeights.clear();
    emit reorderingChanged();
    emit rowHeightsWanted(personId);
    if (previous && *previous != personId)
        emit laneChanged(*previous);
    emit laneChanged(personId);
}

void MacPipelineReorder::end()
{
    const std::optional<QUuid> previous = m_reorderingPersonId;
    m_reorderingPersonId.reset();
    m_projection.clear();
    m_drag.reset();
    m_rowHeights.clear();
    // When no reorder was on, the state is cleared but nothing is emitted.
    if (!previous)
        return;
    emit reorderingChanged();
    emit laneChanged(*previous);
}

void MacPipelineReorder::finishDrag(const QUuid &personId, const QList<PipelineEntry> &entries)
{
    m_drag.reset();
    // The shown rows report again; until they have, a pointer moves nothing, so a release that
    // follows a change underneath writes nothing.
    m_rowHeights.clear();
    setProjection(personId, entries);
    emit rowHeightsWanted(personId);
}

void MacPipelineReorder::syncProjection(const QUuid &personId, const QList<PipelineEntry> &upNext)
{
    // Only the reordering lane is synced. An empty list ends reordering, a live drag in the lane
    // is cancelled, and otherwise the projection takes the board's new order.
    if (m_reorderingPersonId != personId)
        return;
    if (upNext.isEmpty())
        end();
    else if (m_drag && m_drag->personId == personId)
        finishDrag(personId, upNext);
    else
        setProjection(personId, upNext);
}

void MacPipelineReorder::reportRowHeight(const QUuid &personId, const QUuid &taskId, double height)
{
    if (m_reorderingPersonId != personId)
        return;
    m_rowHeights.insert(taskId, height);
}

bool MacPipelineReorder::dragChanged(const QUuid &taskId, const QUuid &personId, double y)
{
    if (m_reorderingPersonId != personId)
        return false;
    const std::optional<QList<PipelineEntry>> live = m_board.liveUpNext(personId);
    // A lane that is gone or has nothing up next ends reordering.
    if (!live || live->isEmpty()) {
        end();
        return false;
    }
    // A dragged task that is no longer up next cancels the drag.
    if (reorderIndexOf(*live, taskId) < 0) {
        finishDrag(personId, *live);
        return false;
    }
    if (!m_drag) {
        // The first move records the live ids as the baseline and notifies the lane so the dragged
        // card shows.
        m_drag = MacPipelineReorderDrag{personId, taskId, reorderTaskIds(*live), y};
        emit laneChanged(personId);
    } else if (m_drag->personId == personId && m_drag->taskId == taskId
               && sameTaskIds(m_drag->baselineTaskIds, *live)) {
        m_drag->location = y;
    } else {
        finishDrag(personId, *live);
        return false;
    }
    const auto projection = m_projection.constFind(personId);
    const QList<PipelineEntry> &current = projection == m_projection.cend() ? *live : *projection;
    const qsizetype from = reorderIndexOf(current, taskId);
    // A task missing from the projection keeps the drag but moves nothing.
    if (from < 0)
        return true;
    const std::optional<int> to = insertionIndex(current, int(from), y);
    // Missing row heights give no index, so nothing moves until every shown row has reported.
    if (!to || *to == from)
        return true;
    // Taken out of the projection, the list is moved in place rather than copied with its cards.
    QList<PipelineEntry> shown = projection == m_projection.cend() ? *live : m_projection.take(personId);
    shown.move(from, *to);
    setProjection(personId, std::move(shown));
    return true;
}

void MacPipelineReorder::dragEnded(const QUuid &taskId, const QUuid &personId, double y)
{
    if (dragChanged(taskId, personId, y)) {
        const std::optional<QList<PipelineEntry>> live = m_board.liveUpNext(personId);
        if (live && m_drag) {
            if (m_drag->baselineTaskIds != reorderTaskIds(*live)) {
                finishDrag(personId, *live);
                return;
            }
            const qsizetype from = reorderIndexOf(*live, taskId);
            const qsizetype to = reorderIndexOf(projected(personId, *live), taskId);
            if (from < 0 || to < 0) {
                finishDrag(personId, *live);
                return;
            }
            // The projection keeps the dropped order until the board's new order replaces it.
            m_drag.reset();
            emit laneChanged(personId);
            // Moving down passes one past the projected index. Example: from 1 to 3 passes 4;
            // moving up from 3 to 1 passes 1.
            if (to != from)
                m_board.moveInLane(personId, int(from), int(from < to ? to + 1 : to));
            return;
        }
    }
    // A drag that did not continue resets the projection to the live order, or ends reordering
    // when the lane is gone or empty.
    const std::optional<QList<PipelineEntry>> live = m_board.liveUpNext(personId);
    if (live && !live->isEmpty())
        finishDrag(personId, *live);
    else
        end();
}

void MacPipelineReorder::moveByKeyboard(const QUuid &taskId, const QUuid &personId, int delta)
{
    if (m_reorderingPersonId != personId)
        return;
    const std::optional<QList<PipelineEntry>> live = m_board.liveUpNext(personId);
    if (!live || live->isEmpty()) {
        end();
        return;
    }
    // A keyboard step first clears any drag and resets the projection, so each step is measured
    // against the live order.
    finishDrag(personId, *live);
    const qsizetype from = reorderIndexOf(*live, taskId);
    if (from < 0)
        return;
    const qsizetype to = from + delta;
    // A step beyond either end leaves the live order shown and writes nothing.
    if (to < 0 || to >= live->size())
        return;
    QList<PipelineEntry> shown = *live;
    shown.move(from, to);
    setProjection(personId, std::move(shown));
    // Same destination rule as a dropped drag: one past the target when moving down.
    m_board.moveInLane(personId, int(from), int(delta > 0 ? to + 1 : to));
}

// Walks the rows top to bottom, adding up their heights, and finds the first row whose midpoint
// lies below y. Example: heights 40, 40, 40 have midpoints 20, 60 and 100; y = 90 gives firstBelow
// 2. A y above every row gives 0, and one below them all gives count.
std::optional<int> MacPipelineReorder::insertionIndex(const QList<PipelineEntry> &entries, int from, double y) const
{
    const int count = int(entries.size());
    if (count == 0)
        return std::nullopt;
    double top = 0;
    int firstBelow = count;
    for (int i = 0; i < count; ++i) {
        const auto height = m_rowHeights.constFind(entries[i].task.id);
        if (height == m_rowHeights.cend())
            return std::nullopt;
        if (firstBelow == count && top + *height / 2 > y)
            firstBelow = i;
        top += *height;
    }
    return reorderDestination(from, firstBelow, count);
}

std::optional<int> MacPipelineReorder::reorderDestination(int from, int firstBelow, int count)
{
    if (count <= 0 || from < 0 || from >= count || firstBelow < 0 || firstBelow > count)
        return std::nullopt;
    // Taking out the dragged row shifts later rows up by one, hence the minus one when moving
    // down. Example: from 0 with firstBelow 2 gives 1; from 0 with firstBelow 3 of 3 gives 2. The
    // clamp keeps the result within 0 and count - 1.
    const int destination = from < firstBelow ? firstBelow - 1 : firstBelow;
    return std::clamp(destination, 0, count - 1);
}

#include "moc_MacPipelineReorder.cpp"
