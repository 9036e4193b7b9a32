/*
 * Exposes the assignee picker rows to QML through the keyed list base, with person id as the key.
 * data maps each role to a field of the row, and roleNames gives the names QML reads. setRows
 * replaces the rows through the base class and emits countChanged when that reports a change.
 */
#include "MacAssigneePickerModel.h"

MacAssigneePickerModel::MacAssigneePickerModel(QObject *parent) : KeyedListModel<MacAssigneePickerRow, QUuid>(parent)
{
}

QVariant MacAssigneePickerModel::data(const QModelIndex &index, int role) const
{
    const MacAssigneePickerRow *row = rowAt(index);
    // An index the base class cannot resolve gives an empty QVariant for every role.
    if (!row)
        return {};
    switch (role) {
    case personIdRole:
        // The id is written without braces and in upper case.
        return row->person.id.toString(QUuid::WithoutBraces).toUpper();
    case nameRole:
        return row->name;
    case emailRole:
        // Missing optional fields read as empty strings rather than as undefined.
        return row->person.email.value_or(QString());
    case avatarRole:
        return row->person.avatar.value_or(QString());
    case organizationRole:
        return row->person.organizationName.value_or(QString());
    case isSelectedRole:
        return row->isSelected;
    case isExternalRole:
        return row->isExternal;
    case startsExternalRole:
        return row->startsExternal;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacAssigneePickerModel::roleNames() const
{
    return {
        {personIdRole, "personId"},
        {nameRole, "name"},
        {emailRole, "email"},
        {avatarRole, "avatar"},
        {organizationRole, "organization"},
        {isSelectedRole, "isSelected"},
        {isExternalRole, "isExternal"},
        {startsExternalRole, "startsExternal"},
    };
}

void MacAssigneePickerModel::setRows(const QList<MacAssigneePickerRow> &rows)
{
    // countChanged is emitted only when replaceRows returns true.
    if (replaceRows(rows))
        emit countChanged();
}
