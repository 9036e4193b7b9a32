/*
 * Builds what one lane shows from a PersonPipeline and the viewer's flags: the header, the main
 * list and the pool's cards. The main list runs the working band with its cards, then the up-next
 * band with its cards or a nothing-waiting note and, while reordering, a hint; a lane with nothing
 * ranked gets a single empty-lane note instead. A pool spacer closes the list whenever the pool
 * has tasks. Three local helpers fill the fields shared by bands, notes and cards, and the callers
 * then set each card's actions.
 */
#include "ui/pipeline/MacPipelineLaneRows.h"

#include "design/ProfileNames.h"
#include "ui/pipeline/MacPipelineCardID.h"
#include "ui/pipeline/MacPipelineTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Band keys are fixed strings, so a rebuilt list matches each band to its earlier row by key.
MacPipelineLaneRow laneBand(const QString &key, const QString &title, const QString &symbol, const QString &accent,
                            int count)
{
    MacPipelineLaneRow row;
    row.kind = MacPipelineLaneRow::Kind::band;
    row.key = key;
    row.title = title;
    row.symbol = symbol;
    row.accent = accent;
    row.count = count;
    return row;
}

// Notes get only kind and key here; callers add a title, subtitle or count where the note needs
// one.
MacPipelineLaneRow laneNote(MacPipelineLaneRow::Kind kind, const QString &key)
{
    MacPipelineLaneRow row;
    row.kind = kind;
    row.key = key;
    return row;
}

MacPipelineLaneRow laneCard(MacPipelineSlot slot, const TaskItem &task, const MacPipelineLaneRows::MetaOf &meta)
{
    MacPipelineLaneRow row;
    row.kind = MacPipelineLaneRow::Kind::card;
    // The key joins slot and task id, so the same task in two slots yields two distinct keys.
    row.key = MacPipelineCardID{slot, task.id}.key();
    row.slot = slot;
    row.task = task;
    // Without a meta function the card carries a default-built TaskRowMeta.
    row.meta = meta ? meta(task) : TaskRowMeta{};
    return row;
}

} // namespace

bool MacPipelineLaneRows::needsAttention(const PersonPipeline &lane, bool workspaceHasRanks)
{
    // True only when both hold: the workspace has ranks and the lane has nothing ranked yet still
    // has pool tasks. Example: no ranked entries, a pool of 3 and workspaceHasRanks true gives
    // true; the same lane with workspaceHasRanks false gives false.
    return workspaceHasRanks && lane.ranked.isEmpty() && !lane.pool.isEmpty();
}

MacPipelineLaneRows::Header MacPipelineLaneRows::header(const PersonPipeline &lane, const Viewer &viewer,
                                                        bool isReordering)
{
    Header header;
    header.name = profile_names::displayName(lane.person);
    header.roleLabel = MacPipelineTexts::roleLabel(lane.person, viewer.isViewersLane);
    header.showsAdd = viewer.canAddTask;
    // Reorder is offered only to managers, and only when the lane has something up next to
    // reorder.
    header.showsReorder = viewer.isManager && !lane.upNext.isEmpty();
    header.reorderIsOn = isReordering;
    header.reorderTitle = isReordering ? u"Done"_s : u"Reorder"_s;
    header.reorderHelp =
        isReordering ? u"Stop reordering this pipeline"_s : u"Drag the cards in this pipeline into a new order"_s;
    header.needsAttention = needsAttention(lane, viewer.workspaceHasRanks);
    header.poolCount = int(lane.pool.size());
    header.poolTooltip = MacPipelineTexts::poolPillTooltip(header.poolCount);
    header.removalLabel = MacPipelineTexts::removalLabel(lane.person, viewer.isViewersLane);
    header.addLabel = MacPipelineTexts::addLabel(lane.person, viewer.isViewersLane);
    return header;
}

QList<MacPipelineLaneRow> MacPipelineLaneRows::rows(const PersonPipeline &lane, const Viewer &viewer,
                                                    const Reorder &reorder, const MetaOf &meta)
{
    using Kind = MacPipelineLaneRow::Kind;
    QList<MacPipelineLaneRow> rows;
    // Non-managers get an empty removal label, so their working and up-next cards offer no
    // pipeline action.
    const QString removal =
        viewer.isManager ? MacPipelineTexts::removalLabel(lane.person, viewer.isViewersLane) : QString();
    // The section choice rests on `ranked`, not on `working` or `upNext`. A ranked lane whose
    // up-next list is empty still shows the up-next band with count 0 and the nothing-waiting
    // note.
    if (!lane.ranked.isEmpty()) {
        if (!lane.working.isEmpty()) {
            rows.append(
                laneBand(u"band:working"_s, u"Working On It"_s, u"bolt.fill"_s, u"sky"_s, int(lane.working.size())));
            for (const PipelineEntry &entry : lane.working) {
                MacPipelineLaneRow card = laneCard(MacPipelineSlot::working, entry.task, meta);
                // The working action appears only in the viewer's own lane. Working cards are
                // marked active, which the model turns into the "Stop Working" label.
                card.hasWorkingAction = viewer.isViewersLane;
                card.workingIsActive = true;
                card.pipelineActionLabel = removal;
                rows.append(card);
            }
        }
        rows.append(laneBand(u"band:upNext"_s, u"Up next"_s, u"list.number"_s, u"violet"_s, int(lane.upNext.size())));
        if (lane.upNext.isEmpty()) {
            rows.append(laneNote(Kind::nothingWaiting, u"nothingWaiting"_s));
        } else {
            const bool reordering = reorder.isReordering;
            // While reordering, cards follow the reorder's shown order and take the reordering
            // slot, so their keys differ from the plain up-next keys.
            const QList<PipelineEntry> &entries = reordering ? reorder.shown : lane.upNext;
            const MacPipelineSlot slot = reordering ? MacPipelineSlot::reordering : MacPipelineSlot::upNext;
            for (qsizetype i = 0; i < entries.size(); ++i) {
                MacPipelineLaneRow card = laneCard(slot, entries[i].task, meta);
                // Places are 1-based: the entry at index 2 gets place 3.
                card.place = int(i + 1);
                card.hasWorkingAction = viewer.isViewersLane;
                card.pipelineActionLabel = removal;
                // With no drag the optional id is empty and matches no task, so no card is marked
                // as dragged.
                card.isDragged = reordering && reorder.draggedTaskId == entries[i].task.id;
                rows.append(card);
            }
            if (reordering)
                rows.append(laneNote(Kind::reorderHint, u"reorderHint"_s));
        }
    } else {
        // An unranked lane gets this note in place of both bands; its texts depend on the pool
        // size and on whether the lane needs attention.
        MacPipelineLaneRow empty = laneNote(Kind::emptyLane, u"emptyLane"_s);
        empty.needsAttention = needsAttention(lane, viewer.workspaceHasRanks);
        empty.title = MacPipelineTexts::emptyLaneTitle(int(lane.pool.size()));
        empty.subtitle = MacPipelineTexts::emptyLaneSubtitle(empty.needsAttention, int(lane.pool.size()));
        rows.append(empty);
    }
    // Added after either branch whenever the pool has tasks, carrying the pool size as its count.
    if (!lane.pool.isEmpty()) {
        MacPipelineLaneRow spacer = laneNote(Kind::poolSpacer, u"poolSpacer"_s);
        spacer.count = int(lane.pool.size());
        rows.append(spacer);
    }
    return rows;
}

QList<MacPipelineLaneRow> MacPipelineLaneRows::poolRows(const PersonPipeline &lane, const Viewer &viewer,
                                                        const MetaOf &meta)
{
    QList<MacPipelineLaneRow> rows;
    // Pool cards offer the add action only to managers; for anyone else the label is empty.
    const QString add = viewer.isManager ? MacPipelineTexts::addLabel(lane.person, viewer.isViewersLane) : QString();
    for (const TaskItem &task : lane.pool) {
        MacPipelineLaneRow card = laneCard(MacPipelineSlot::pool, task, meta);
        card.pipelineActionLabel = add;
        rows.append(card);
    }
    return rows;
}
