#pragma once

#include "ui/pipeline/MacPipelineReorderBoard.h"
#include "ui/pipeline/MacPipelineReorderDrag.h"
#include "viewmodels/pipeline/PipelineEntry.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

// Reorder mode of one lane: the order shown while a card is dragged or moved by keyboard, which
// follows the pointer at once and is written only when the drag ends on the data it began with.
// Rows report their heights by task id; the pointer is measured down the reorder rows from the
// first row's top, and the mid-points are summed in the shown order. Until every shown row has
// reported, the pointer moves nothing. GUI thread.
class MacPipelineReorder final : public QObject {
    Q_OBJECT

public:
    explicit MacPipelineReorder(MacPipelineReorderBoard &board, QObject *parent = nullptr);

    const std::optional<QUuid> &reorderingPersonId() const { return m_reorderingPersonId; }
    const std::optional<MacPipelineReorderDrag> &drag() const { return m_drag; }
    bool isReordering(const QUuid &personId) const { return m_reorderingPersonId == personId; }
    // The order the lane shows: its projection, or `live` when it has none.
    QList<PipelineEntry> projected(const QUuid &personId, const QList<PipelineEntry> &live) const;

    void begin(const QUuid &personId, const QList<PipelineEntry> &upNext);
    void end();
    void finishDrag(const QUuid &personId, const QList<PipelineEntry> &entries);
    // The lane's up-next list changed underneath.
    void syncProjection(const QUuid &personId, const QList<PipelineEntry> &upNext);
    // A shown row's height, from the reordering lane only; a later report replaces an earlier one.
    void reportRowHeight(const QUuid &personId, const QUuid &taskId, double height);

    // Each answers whether the drag is still valid.
    bool dragChanged(const QUuid &taskId, const QUuid &personId, double y);
    void dragEnded(const QUuid &taskId, const QUuid &personId, double y);
    void moveByKeyboard(const QUuid &taskId, const QUuid &personId, int delta);

    // Where the dragged entry at `from` lands for a pointer at `y`; none while a row's height is
    // unknown.
    std::optional<int> insertionIndex(const QList<PipelineEntry> &entries, int from, double y) const;
    static std::optional<int> reorderDestination(int from, int firstBelow, int count);

signals:
    // Reorder mode began or ended, or moved to another lane.
    void reorderingChanged();
    // The lane's shown order or its drag changed.
    void laneChanged(const QUuid &personId);
    // The lane's shown rows are to report their heights again.
    void rowHeightsWanted(const QUuid &personId);

private:
    void setProjection(const QUuid &personId, QList<PipelineEntry> entries);

    MacPipelineReorderBoard &m_board;
    std::optional<QUuid> m_reorderingPersonId;
    QHash<QUuid, QList<PipelineEntry>> m_projection;
    std::optional<MacPipelineReorderDrag> m_drag;
    QHash<QUuid, double> m_rowHeights;
};
