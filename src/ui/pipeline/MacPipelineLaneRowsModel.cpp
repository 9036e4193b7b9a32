/*
 * Serves MacPipelineLaneRow values to a list view through named roles. Most roles read a row field
 * directly, while a few derive text from it: the kind name, the card title, the task id, the
 * working-action label and the reorder-handle texts. New rows go through the keyed base's
 * replaceRows, and the count property is notified only when that call returns true.
 */
#include "ui/pipeline/MacPipelineLaneRowsModel.h"

#include "ui/pipeline/MacPipelineTexts.h"

namespace {

QString laneRowKindName(MacPipelineLaneRow::Kind kind)
{
    switch (kind) {
    case MacPipelineLaneRow::Kind::band:
        return QStringLiteral("band");
    case MacPipelineLaneRow::Kind::card:
        return QStringLiteral("card");
    case MacPipelineLaneRow::Kind::nothingWaiting:
        return QStringLiteral("nothingWaiting");
    case MacPipelineLaneRow::Kind::emptyLane:
        return QStringLiteral("emptyLane");
    case MacPipelineLaneRow::Kind::reorderHint:
        return QStringLiteral("reorderHint");
    case MacPipelineLaneRow::Kind::poolSpacer:
        return QStringLiteral("poolSpacer");
    }
    // Reached only for a value outside the enum, which then reads as an empty string.
    return {};
}

} // namespace

QVariant MacPipelineLaneRowsModel::data(const QModelIndex &index, int role) const
{
    // An index with no row gives an empty variant for every role.
    const MacPipelineLaneRow *found = rowAt(index);
    if (!found)
        return {};
    const MacPipelineLaneRow &row = *found;
    switch (role) {
    case kindRole:
        return laneRowKindName(row.kind);
    case keyRole:
        return row.key;
    case titleRole:
        // Cards take their title from the task; bands and notes use the row's own title field.
        return row.kind == MacPipelineLaneRow::Kind::card ? row.task.title : row.title;
    case subtitleRole:
        return row.subtitle;
    case symbolRole:
        return row.symbol;
    case accentRole:
        return row.accent;
    case countRole:
        return row.count;
    case needsAttentionRole:
        return row.needsAttention;
    case slotRole:
        return macPipelineSlotName(row.slot);
    case taskIdRole:
        // Only cards expose a task id, as upper-case text without braces. Other rows give an empty
        // string, although they hold a default task.
        return row.kind == MacPipelineLaneRow::Kind::card ? row.task.id.toString(QUuid::WithoutBraces).toUpper()
                                                          : QString();
    case taskRole:
        return QVariant::fromValue(row.task);
    case metaRole:
        return QVariant::fromValue(row.meta);
    case projectColorRole:
        // An empty variant when the meta has no project colour, so the view can tell "no colour"
        // apart from a colour value.
        return row.meta.projectColor ? QVariant(*row.meta.projectColor) : QVariant();
    case placeRole:
        return row.place;
    case hasWorkingActionRole:
        return row.hasWorkingAction;
    case workingIsActiveRole:
        return row.workingIsActive;
    case workingActionLabelRole:
        // Rows without a working action get an empty label. Otherwise the label depends on
        // workingIsActive, which rows() sets on working cards only, so up-next cards read "Working
        // On It".
        if (!row.hasWorkingAction)
            return QString();
        return row.workingIsActive ? QStringLiteral("Stop Working") : QStringLiteral("Working On It");
    case pipelineActionLabelRole:
        return row.pipelineActionLabel;
    case isDraggedRole:
        return row.isDragged;
    case reorderLabelRole:
        // Built from the task title for every row kind; on a band or note that title belongs to a
        // default task.
        return MacPipelineTexts::reorderHandleLabel(row.task.title);
    case reorderTooltipRole:
        return MacPipelineTexts::reorderHandleTooltip(row.task.title);
    default:
        return {};
    }
}

QHash<int, QByteArray> MacPipelineLaneRowsModel::roleNames() const
{
    // The view reads keyRole as "rowKey", not "key"; every other role's name matches its enum.
    return {
        {kindRole, "kind"},
        {keyRole, "rowKey"},
        {titleRole, "title"},
        {subtitleRole, "subtitle"},
        {symbolRole, "symbol"},
        {accentRole, "accent"},
        {countRole, "count"},
        {needsAttentionRole, "needsAttention"},
        {slotRole, "slot"},
        {taskIdRole, "taskId"},
        {taskRole, "task"},
        {metaRole, "meta"},
        {projectColorRole, "projectColor"},
        {placeRole, "place"},
        {hasWorkingActionRole, "hasWorkingAction"},
        {workingIsActiveRole, "workingIsActive"},
        {workingActionLabelRole, "workingActionLabel"},
        {pipelineActionLabelRole, "pipelineActionLabel"},
        {isDraggedRole, "isDragged"},
        {reorderLabelRole, "reorderLabel"},
        {reorderTooltipRole, "reorderTooltip"},
    };
}

void MacPipelineLaneRowsModel::setRows(const QList<MacPipelineLaneRow> &rows)
{
    // countChanged fires only when replaceRows returns true, so a refresh that yields the same
    // rows leaves the count quiet.
    if (replaceRows(rows))
        emit countChanged();
}

#include "moc_MacPipelineLaneRowsModel.cpp"
