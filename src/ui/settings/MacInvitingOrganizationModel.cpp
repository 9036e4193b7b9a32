/*
 * Serves the inviting organisations to QML in the same way as the collaborator list: keyed
 * replacement through setRows and roles read off each row.
 */
#include "ui/settings/MacInvitingOrganizationModel.h"

void MacInvitingOrganizationModel::setRows(const QList<MacInvitingOrganizationRow> &rows)
{
    if (replaceRowsMarkingLast(rows, IsLastRole))
        emit countChanged();
}

QVariant MacInvitingOrganizationModel::data(const QModelIndex &index, int role) const
{
    const MacInvitingOrganizationRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case NameRole:
        return row->name;
    case IsPendingRole:
        return row->isPending;
    case IsLastRole:
        // Derived from position: of 2 rows only row 1 is last.
        return index.row() == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacInvitingOrganizationModel::roleNames() const
{
    return {{NameRole, "name"}, {IsPendingRole, "isPending"}, {IsLastRole, "isLast"}};
}

#include "moc_MacInvitingOrganizationModel.cpp"
