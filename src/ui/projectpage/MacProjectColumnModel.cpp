/*
 * Presents the column's items as a list model. Band values come from the items themselves, while a
 * task row reads its task live from the active or completed row model chosen by its anchor, plus
 * the shared row state. Changes in either row model become `dataChanged` on the rows that read
 * from it. The column's shape changes only through `setItems`, which replaces all rows, or
 * `placeTask`, which moves one task and falls back to a full rebuild when the result does not
 * match `MacProjectColumn::frame`.
 */
#include "ui/projectpage/MacProjectColumnModel.h"

#include "platform/foundation/UuidText.h"
#include "ui/projectpage/MacProjectColumn.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "viewmodels/tasks/TaskListRowModel.h"

#include <algorithm>

namespace {

// These strings are what `kindRole` hands out; the empty state is "empty", and a task row reaches
// the return after the switch.
QString kindText(MacProjectColumnItem::Kind kind)
{
    switch (kind) {
    case MacProjectColumnItem::Kind::tasksBand:
        return QStringLiteral("tasksBand");
    case MacProjectColumnItem::Kind::groupBand:
        return QStringLiteral("groupBand");
    case MacProjectColumnItem::Kind::emptyState:
        return QStringLiteral("empty");
    case MacProjectColumnItem::Kind::completedBand:
        return QStringLiteral("completedBand");
    case MacProjectColumnItem::Kind::task:
        break;
    }
    return QStringLiteral("task");
}

} // namespace

MacProjectColumnModel::MacProjectColumnModel(const TaskListRowModel &activeRows, const TaskListRowModel &completedRows,
                                             const MacTasksListRowState &rowState, QObject *parent)
    : KeyedListModel(parent), m_activeRows(activeRows), m_completedRows(completedRows), m_rowState(rowState)
{
    // Both row models are followed, and each row is refreshed only from the one `sourceOf` picks
    // for it.
    followRows(activeRows);
    followRows(completedRows);
}

void MacProjectColumnModel::followRows(const TaskListRowModel &rows)
{
    // A task's own change reaches its row here, when the row reads from these rows; the column's
    // shape changes with setItems() and placeTask().
    const auto announceSpan = [this, &rows](int first, int last) {
        QSet<QUuid> changed;
        // The span is clipped to the source's current rows; an empty role list in
        // `announceTaskRows` stands for every role.
        for (int row = first; row <= last && row < rows.rows().size(); ++row)
            changed.insert(rows.rows().at(row).task.id);
        announceTaskRows(changed, {}, &rows);
    };
    connect(&rows, &QAbstractItemModel::dataChanged, this,
            [announceSpan](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                announceSpan(topLeft.row(), bottomRight.row());
            });
    connect(&rows, &QAbstractItemModel::rowsInserted, this,
            [announceSpan](const QModelIndex &, int first, int last) { announceSpan(first, last); });
    // After a reset the empty id set marks every task row that reads from that source.
    connect(&rows, &QAbstractItemModel::modelReset, this, [this, &rows] { announceTaskRows({}, {}, &rows); });
}

// `countChanged` goes out only when `replaceRows` reports true.
void MacProjectColumnModel::setItems(const QList<MacProjectColumnItem> &next)
{
    if (replaceRows(next))
        emit countChanged();
}

void MacProjectColumnModel::placeTask(const MacProjectColumn::Inputs &inputs, const QUuid &taskId)
{
    const qsizetype before = rows().size();
    const QList<MacProjectColumn::Placed> frame = MacProjectColumn::frame(inputs);
    // If the bands on screen differ from the new frame in identity or order, the column is rebuilt
    // rather than patched.
    if (!showsBandsOf(frame)) {
        setItems(MacProjectColumn::build(inputs));
        return;
    }
    const std::optional<MacProjectColumn::Placed> wanted = MacProjectColumn::taskRow(inputs, taskId);
    // A row of the task under another group's id leaves; the rows of other tasks stay in order.
    for (int row = static_cast<int>(rows().size()) - 1; row >= 0; --row) {
        const MacProjectColumnItem &item = rows().at(row);
        // When a task is completed, its "task:" row is removed here and its "completedTask:" row
        // is placed next; a row already holding the wanted id is kept.
        if (item.anchor && item.anchor->id() == taskId && (!wanted || item.id != wanted->item.id))
            removeRowAt(row);
    }
    if (wanted)
        placeRow(wanted->row, wanted->item);
    // The bands are placed after the task, so they take their new rows and counts around it.
    for (const MacProjectColumn::Placed &band : frame)
        placeRow(band.row, band.item);
    // Any frame item not found at its row with equal values means the patch drifted from `build`,
    // so the whole list is rebuilt.
    if (!standsAsPlaced(frame)) {
        setItems(MacProjectColumn::build(inputs));
        return;
    }
    // `countChanged` is compared against the size at entry, because removals and insertions above
    // can cancel out.
    if (rows().size() != before)
        emit countChanged();
}

// Whether the column shows the bands of `frame`, in its order, whatever their rows and values.
bool MacProjectColumnModel::showsBandsOf(const QList<MacProjectColumn::Placed> &frame) const
{
    // Only the non-task items are matched, in order, against the frame's ids, and all of the frame
    // must be used: an extra or missing band fails.
    qsizetype next = 0;
    for (const MacProjectColumnItem &item : rows()) {
        if (item.kind == MacProjectColumnItem::Kind::task)
            continue;
        if (next == frame.size() || frame[next].item.id != item.id)
            return false;
        ++next;
    }
    return next == frame.size();
}

bool MacProjectColumnModel::standsAsPlaced(const QList<MacProjectColumn::Placed> &frame) const
{
    return std::all_of(frame.cbegin(), frame.cend(), [this](const MacProjectColumn::Placed &placed) {
        // The item comparison covers every field, so a band whose count or fold state changed also
        // fails.
        return placed.row < rows().size() && rows().at(placed.row) == placed.item;
    });
}

void MacProjectColumnModel::refreshTaskRows(const QSet<QUuid> &taskIds)
{
    // Only the roles that come from the shared row state are announced.
    announceTaskRows(taskIds, {isExpandedRole, isRenamingRole, isInPipelineRole, latestUpdatePreviewRole});
}

// Neighbouring task rows share one announcement; an empty id set means every task row, and a
// source only the rows that read from it.
void MacProjectColumnModel::announceTaskRows(const QSet<QUuid> &taskIds, const QList<int> &roles,
                                             const TaskListRowModel *source)
{
    const QList<MacProjectColumnItem> &items = rows();
    int first = -1;
    // The loop goes one past the end so a run reaching the last row is flushed; matches at 2, 3
    // and 5 give the spans 2 to 3 and 5 to 5.
    for (int row = 0; row <= items.size(); ++row) {
        const bool matches = row < items.size() && items[row].anchor
            && (taskIds.isEmpty() || taskIds.contains(items[row].anchor->id()))
            && (!source || &sourceOf(items[row]) == source);
        if (matches && first < 0)
            first = row;
        if (!matches && first >= 0) {
            emit dataChanged(index(first), index(row - 1), roles);
            first = -1;
        }
    }
}

const TaskListRowModel &MacProjectColumnModel::sourceOf(const MacProjectColumnItem &item) const
{
    // Anything without a completed-task anchor reads from the active rows; bands have no anchor
    // and never look a task up.
    return item.anchor && item.anchor->kind() == MacListAnchor::Kind::completedTask ? m_completedRows : m_activeRows;
}

const TaskListRow *MacProjectColumnModel::taskRowOf(const MacProjectColumnItem &item, int *sourceRow) const
{
    if (!item.anchor)
        return nullptr;
    const TaskListRowModel &source = sourceOf(item);
    const int row = source.rowOf(item.anchor->id());
    if (sourceRow)
        *sourceRow = row;
    // A negative row means the task is not in that source, and the row then reads as blank.
    return row < 0 ? nullptr : &source.rows().at(row);
}

QVariant MacProjectColumnModel::data(const QModelIndex &index, int role) const
{
    const MacProjectColumnItem *item = rowAt(index);
    if (!item)
        return {};
    switch (role) {
    case itemIdRole:
        return item->id;
    case kindRole:
        return kindText(item->kind);
    case titleRole:
        // A task row shows its live title; the item's own title is used only when the task is not
        // found.
        if (const TaskListRow *row = taskRowOf(*item))
            return row->task.title;
        return item->title;
    case messageRole:
        return item->message;
    case symbolRole:
        return item->symbol;
    case accentRole:
        return item->accent;
    case countRole:
        return item->count;
    case isBandExpandedRole:
        return item->isExpanded;
    case accessibleNameRole:
        // Group bands say their count aloud; everything else says only its title.
        return item->kind == MacProjectColumnItem::Kind::groupBand
            ? MacProjectColumn::groupBandAccessibleName(item->title, item->count)
            : item->title;
    default:
        break;
    }
    int sourceRow = -1;
    const TaskListRow *row = taskRowOf(*item, &sourceRow);
    if (!row) {
        const bool isFlag = role == isCompletedRole || role == isExpandedRole || role == isPickedRole
            || role == isRenamingRole || role == isInPipelineRole;
        // Without a task, the flags read false and the task id reads as an empty string, so
        // bindings keep these types; other roles are invalid.
        return isFlag ? QVariant(false) : role == taskIdRole ? QVariant(QString()) : QVariant();
    }
    const TaskItem &task = row->task;
    switch (role) {
    case taskIdRole:
        return UuidText::upper(task.id);
    case taskRole:
        return QVariant::fromValue(task);
    case metaRole: {
        const TaskListRowModel &source = sourceOf(*item);
        // Meta text is passed through from the source model at the task's row.
        return source.data(source.index(sourceRow), TaskListRowModel::metaRole);
    }
    case isCompletedRole:
        // Completed means not open, as the task defines it, which may differ from its completion
        // flag.
        return !task.isOpen();
    case isExpandedRole:
        return m_rowState.isShownExpanded(task);
    case isPickedRole:
        return row->isPicked;
    case isRenamingRole:
        return m_rowState.isRenaming(task);
    case isInPipelineRole:
        return m_rowState.isInPipeline(task);
    case latestUpdatePreviewRole:
        if (const auto preview = m_rowState.latestUpdatePreview(task))
            return QVariant::fromValue(*preview);
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> MacProjectColumnModel::roleNames() const
{
    return {
        {itemIdRole, "itemId"},
        {kindRole, "kind"},
        {titleRole, "title"},
        {messageRole, "message"},
        {symbolRole, "symbol"},
        {accentRole, "accent"},
        {countRole, "count"},
        {isBandExpandedRole, "isBandExpanded"},
        {accessibleNameRole, "accessibleName"},
        {taskIdRole, "taskId"},
        {taskRole, "task"},
        {metaRole, "meta"},
        {isCompletedRole, "isCompleted"},
        {isExpandedRole, "isExpanded"},
        {isPickedRole, "isPicked"},
        {isRenamingRole, "isRenaming"},
        {isInPipelineRole, "isInPipeline"},
        {latestUpdatePreviewRole, "latestUpdatePreview"},
    };
}

#include "moc_MacProjectColumnModel.cpp"
