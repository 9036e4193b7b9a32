/*
 * Serves the viewed day's check-in rows to QML. setRows passes the full list to
 * KeyedListModel::replaceRows, keyed by checkInId, so a row whose key is kept is matched by that
 * key. data hands each role one field of MacCheckInRowItem unchanged.
 */
#include "ui/checkins/MacCheckInRowsModel.h"

void MacCheckInRowsModel::setRows(const QList<MacCheckInRowItem> &rows)
{
    // count is rowCount, so countChanged is emitted only when replaceRows returns true.
    if (replaceRows(rows))
        emit countChanged();
}

QVariant MacCheckInRowsModel::data(const QModelIndex &index, int role) const
{
    const MacCheckInRowItem *row = rowAt(index);
    // rowAt returns null for an index it cannot map. Every role then reads as an invalid QVariant,
    // as does any role not listed below.
    if (!row)
        return {};
    switch (role) {
    case checkInIdRole:
        return row->checkInId;
    case hasAuthorRole:
        return row->hasAuthor;
    case authorNameRole:
        return row->authorName;
    case authorEmailRole:
        return row->authorEmail;
    case authorAvatarRole:
        return row->authorAvatar;
    case showsNameRole:
        return row->showsName;
    case messageRole:
        return row->message;
    case clockTextRole:
        return row->clockText;
    case periodTextRole:
        return row->periodText;
    case timeAccessibleNameRole:
        return row->timeAccessibleName;
    case timeTooltipRole:
        return row->timeTooltip;
    case footerDateRole:
        return row->footerDate;
    case canDeleteRole:
        return row->canDelete;
    // updates goes out as the QVariantList of {id, time, message} maps that showRows built, so QML
    // reads each follow-up by key.
    case updatesRole:
        return row->updates;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacCheckInRowsModel::roleNames() const
{
    // Each name here is the property a delegate binds to. Adding a role needs an enum value, a
    // case in data and an entry here.
    return {{checkInIdRole, "checkInId"},       {hasAuthorRole, "hasAuthor"},
            {authorNameRole, "authorName"},     {authorEmailRole, "authorEmail"},
            {authorAvatarRole, "authorAvatar"}, {showsNameRole, "showsName"},
            {messageRole, "message"},           {clockTextRole, "clockText"},
            {periodTextRole, "periodText"},     {timeAccessibleNameRole, "timeAccessibleName"},
            {timeTooltipRole, "timeTooltip"},   {footerDateRole, "footerDate"},
            {canDeleteRole, "canDelete"},       {updatesRole, "updates"}};
}

#include "moc_MacCheckInRowsModel.cpp"
