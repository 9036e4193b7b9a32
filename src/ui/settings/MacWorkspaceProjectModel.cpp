/*
 * Exposes the rows of one Workspace project card to QML, one role per row field plus a computed
 * last-row flag. setRows hands the new list to the base class and signals a count change when the
 * base reports one.
 */
#include "ui/settings/MacWorkspaceProjectModel.h"

void MacWorkspaceProjectModel::setRows(const QList<MacWorkspaceProjectRow> &rows)
{
    // countChanged is emitted only when replaceRowsMarkingLast returns true; IsLastRole is handed
    // to it alongside the rows.
    if (replaceRowsMarkingLast(rows, IsLastRole))
        emit countChanged();
}

QVariant MacWorkspaceProjectModel::data(const QModelIndex &index, int role) const
{
    const MacWorkspaceProjectRow *row = rowAt(index);
    // An index rowAt does not resolve gives an empty QVariant for every role.
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case NameRole:
        return row->name;
    case SummaryRole:
        return row->summary;
    case IconRole:
        return row->icon;
    case ColorRole:
        return row->color;
    case IsArchivedRole:
        return row->isArchived;
    case IsBusyRole:
        return row->isBusy;
    case ToggleLabelRole:
        return row->toggleLabel;
    case ToggleHelpRole:
        return row->toggleHelp;
    case DeleteHelpRole:
        return row->deleteHelp;
    case DeleteTitleRole:
        return row->deleteTitle;
    case IsLastRole:
        // Computed, not stored: with three rows only row 2 reports true, so the flag moves when
        // rows are added or removed.
        return index.row() == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacWorkspaceProjectModel::roleNames() const
{
    // QML sees these names, not the field names: the id is "rowId" and the colour is
    // "projectColor".
    return {{IdRole, "rowId"},
            {NameRole, "name"},
            {SummaryRole, "summary"},
            {IconRole, "icon"},
            {ColorRole, "projectColor"},
            {IsArchivedRole, "isArchived"},
            {IsBusyRole, "isBusy"},
            {ToggleLabelRole, "toggleLabel"},
            {ToggleHelpRole, "toggleHelp"},
            {DeleteHelpRole, "deleteHelp"},
            {DeleteTitleRole, "deleteTitle"},
            {IsLastRole, "isLast"}};
}

#include "moc_MacWorkspaceProjectModel.cpp"
