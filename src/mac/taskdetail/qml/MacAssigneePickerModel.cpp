/*
 * Serves the assignee picker's people to QML and brings them up to date in one of two ways.
 * setRows asks samePeopleInOrder whether the new list names the same people in the same order with
 * the same external flags. If not, the model is reset. If so, only the rows that differ are
 * replaced and announced.
 */
#include "MacAssigneePickerModel.h"

MacAssigneePickerModel::MacAssigneePickerModel(QObject *parent) : QAbstractListModel(parent)
{
}

int MacAssigneePickerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant MacAssigneePickerModel::data(const QModelIndex &index, int role) const
{
    // Indexes from other models, out-of-range rows and child indexes give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacAssigneePickerRow &row = m_rows.at(index.row());
    switch (role) {
    case personIdRole:
        // The id goes out as text without braces, in upper case.
        return row.person.id.toString(QUuid::WithoutBraces).toUpper();
    case nameRole:
        return row.name;
    case emailRole:
        // Absent optional fields become empty strings, so QML bindings get a string rather than an
        // undefined value.
        return row.person.email.value_or(QString());
    case avatarRole:
        return row.person.avatar.value_or(QString());
    case organizationRole:
        return row.person.organizationName.value_or(QString());
    case isSelectedRole:
        return row.isSelected;
    case isExternalRole:
        return row.isExternal;
    case startsExternalRole:
        return row.startsExternal;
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

// Only the person id and the external flag are compared at each position. Names, selection marks
// and other fields may differ and the list still counts as the same people.
bool MacAssigneePickerModel::samePeopleInOrder(const QList<MacAssigneePickerRow> &next) const
{
    if (next.size() != m_rows.size())
        return false;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next.at(i).person.id != m_rows.at(i).person.id || next.at(i).isExternal != m_rows.at(i).isExternal)
            return false;
    }
    return true;
}

void MacAssigneePickerModel::setRows(QList<MacAssigneePickerRow> rows)
{
    // A change in membership, order or external flag resets the whole model. countChanged follows
    // only when the size moved.
    if (!samePeopleInOrder(rows)) {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    // The same people in the same order: only rows whose full value differs are replaced, each
    // with its own dataChanged, so delegates and the scroll position survive.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        const QModelIndex changed = index(static_cast<int>(i));
        emit dataChanged(changed, changed);
    }
}
