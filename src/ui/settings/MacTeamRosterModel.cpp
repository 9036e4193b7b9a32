/*
 * Serves the Team roster rows to QML. setRows hands the new list to the shared list-model base,
 * which identifies rows by id, and data maps each role to a field of the row at that index.
 */
#include "ui/settings/MacTeamRosterModel.h"

void MacTeamRosterModel::setRows(const QList<MacTeamRosterRow> &rows)
{
    // The base receives IsLastRole so it can mark that role; countChanged is emitted only when the
    // base call returns true.
    if (replaceRowsMarkingLast(rows, IsLastRole))
        emit countChanged();
}

QVariant MacTeamRosterModel::data(const QModelIndex &index, int role) const
{
    // rowAt gives null for an index outside the rows, which turns into an empty QVariant.
    const MacTeamRosterRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case NameRole:
        return row->name;
    case AvatarRole:
        return row->avatar;
    case EmailRole:
        return row->email;
    case EmailLineRole:
        return row->emailLine;
    case IsSelfRole:
        return row->isSelf;
    case StatusPillRole:
        return row->statusPill;
    case StatusTintRole:
        return row->statusTint;
    case CanResendRole:
        return row->canResend;
    case ShowsRoleMenuRole:
        return row->showsRoleMenu;
    case RoleIndexRole:
        return row->roleIndex;
    case RoleTextRole:
        return row->roleText;
    case RoleIsManagerRole:
        return row->roleIsManager;
    case CanRemoveRole:
        return row->canRemove;
    case IsBusyRole:
        return row->isBusy;
    case RemoveHelpRole:
        return row->removeHelp;
    case RemoveTitleRole:
        return row->removeTitle;
    case IsLastRole:
        // Computed from position rather than stored, so with three rows only row 2 reports true,
        // and the flag moves when rows are added or removed.
        return index.row() == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacTeamRosterModel::roleNames() const
{
    // These are the names QML delegates bind to; the row's id is exposed as "rowId".
    return {{IdRole, "rowId"},
            {NameRole, "name"},
            {AvatarRole, "avatar"},
            {EmailRole, "email"},
            {EmailLineRole, "emailLine"},
            {IsSelfRole, "isSelf"},
            {StatusPillRole, "statusPill"},
            {StatusTintRole, "statusTint"},
            {CanResendRole, "canResend"},
            {ShowsRoleMenuRole, "showsRoleMenu"},
            {RoleIndexRole, "roleIndex"},
            {RoleTextRole, "roleText"},
            {RoleIsManagerRole, "roleIsManager"},
            {CanRemoveRole, "canRemove"},
            {IsBusyRole, "isBusy"},
            {RemoveHelpRole, "removeHelp"},
            {RemoveTitleRole, "removeTitle"},
            {IsLastRole, "isLast"}};
}

#include "moc_MacTeamRosterModel.cpp"
