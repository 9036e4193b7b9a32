/*
 * Serves one roster's chips to QML. setChips hands the whole list to KeyedListModel::replaceRows,
 * keyed by profileId, and data maps each role to one field of MacRosterChipItem.
 */
#include "ui/checkins/MacCheckInRosterModel.h"

void MacCheckInRosterModel::setChips(const QList<MacRosterChipItem> &chips)
{
    // countChanged fires only when replaceRows returns true.
    if (replaceRows(chips))
        emit countChanged();
}

QVariant MacCheckInRosterModel::data(const QModelIndex &index, int role) const
{
    const MacRosterChipItem *chip = rowAt(index);
    // An index for which rowAt finds no chip gives an invalid QVariant for every role.
    if (!chip)
        return {};
    switch (role) {
    case profileIdRole:
        return chip->profileId;
    case nameRole:
        return chip->name;
    case rawNameRole:
        return chip->rawName;
    case emailRole:
        return chip->email;
    case avatarRole:
        return chip->avatar;
    case hasTimeRole:
        return chip->hasTime;
    case timeTextRole:
        return chip->timeText;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacCheckInRosterModel::roleNames() const
{
    // These are the property names QML delegates read; each one must stay paired with its Role
    // value.
    return {{profileIdRole, "profileId"}, {nameRole, "name"},       {rawNameRole, "rawName"},  {emailRole, "email"},
            {avatarRole, "avatar"},       {hasTimeRole, "hasTime"}, {timeTextRole, "timeText"}};
}

#include "moc_MacCheckInRosterModel.cpp"
