/*
 * Feeds the Team page's external collaborator list to QML: setRows hands the new rows to the
 * base's keyed replacement, and data reads each role off the row, with isLast derived from the
 * row's position.
 */
#include "ui/settings/MacExternalMemberModel.h"

void MacExternalMemberModel::setRows(const QList<MacExternalMemberRow> &rows)
{
    // The count is announced only when the replacement call returns true, with IsLastRole passed
    // so the base knows which role carries the last-row flag.
    if (replaceRowsMarkingLast(rows, IsLastRole))
        emit countChanged();
}

QVariant MacExternalMemberModel::data(const QModelIndex &index, int role) const
{
    const MacExternalMemberRow *row = rowAt(index);
    // When rowAt finds no row for the index, every role reads as an empty value.
    if (!row)
        return {};
    switch (role) {
    case IdRole:
        return row->id;
    case NameRole:
        return row->name;
    case InitialRole:
        return row->initial;
    case AvatarRole:
        return row->avatar;
    case OrganizationPillRole:
        return row->organizationPill;
    case ShowsAwaitingResponseRole:
        return row->showsAwaitingResponse;
    case EmailRole:
        return row->email;
    case CanResendRole:
        return row->canResend;
    case IsBusyRole:
        return row->isBusy;
    case RevokeHelpRole:
        return row->revokeHelp;
    case RevokeTitleRole:
        return row->revokeTitle;
    case IsLastRole:
        // Computed from the position rather than stored in the row, so it follows rows added or
        // removed after it; with 3 rows only row 2 is last.
        return index.row() == rowCount() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacExternalMemberModel::roleNames() const
{
    // The QML delegates read these names; IdRole appears there as rowId.
    return {{IdRole, "rowId"},
            {NameRole, "name"},
            {InitialRole, "initial"},
            {AvatarRole, "avatar"},
            {OrganizationPillRole, "organizationPill"},
            {ShowsAwaitingResponseRole, "showsAwaitingResponse"},
            {EmailRole, "email"},
            {CanResendRole, "canResend"},
            {IsBusyRole, "isBusy"},
            {RevokeHelpRole, "revokeHelp"},
            {RevokeTitleRole, "revokeTitle"},
            {IsLastRole, "isLast"}};
}

#include "moc_MacExternalMemberModel.cpp"
