/*
 * Holds the sidebar's rows and hands each row's fields to the view under named roles. setRows
 * brings the current rows to a new list by row id in two passes. The first pass removes every row
 * whose id is absent from the new list. The second walks the new list front to back and, at each
 * position, keeps, updates, moves up or inserts a row, searching ahead with findFrom. Each step is
 * announced with the matching begin/end or dataChanged call, and countChanged fires only when the
 * row count ends up different.
 */
#include "mac/shell/MacSidebarListModel.h"

#include <QtCore/QSet>

int MacSidebarListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root has rows, so any valid parent reports zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MacSidebarListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex turns away indexes from other models, rows out of range and child indexes, which
    // all get an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacSidebarRow &row = m_rows[index.row()];
    // A kind's name is found by casting row.kind to int and indexing this array, so the array's
    // order must match the kind's enumerator values.
    static const char *const kinds[] = {"accountHeader", "workspaceLabel", "surface", "sectionHeader", "project"};
    switch (role) {
    case kindRole:
        return QString::fromLatin1(kinds[static_cast<int>(row.kind)]);
    case rowIdRole:
        return row.rowId;
    case surfaceIdRole:
        return row.surfaceId;
    case titleRole:
        return row.title;
    case symbolRole:
        return row.symbol;
    case badgeRole:
        return row.badge;
    case groupIdRole:
        return row.groupId;
    case isExternalRole:
        return row.isExternal;
    case isExpandedRole:
        return row.isExpanded;
    case openCountRole:
        return row.openCount;
    case overdueCountRole:
        return row.overdueCount;
    case helpRole:
        return row.help;
    case accessibilityLabelRole:
        return row.accessibilityLabel;
    case accessibilityValueRole:
        return row.accessibilityValue;
    case accessibilityHintRole:
        return row.accessibilityHint;
    case projectIconRole:
        return row.projectIcon;
    case projectColorRole:
        return row.projectColor;
    case overdueHelpRole:
        return row.overdueHelp;
    // Any role not listed, including Qt's built-in display role, gives an empty QVariant.
    default:
        return {};
    }
}

// These names become the delegate's properties in QML; each one has a matching case in data().
QHash<int, QByteArray> MacSidebarListModel::roleNames() const
{
    return {
        {kindRole, "kind"},
        {rowIdRole, "rowId"},
        {surfaceIdRole, "surfaceId"},
        {titleRole, "title"},
        {symbolRole, "symbol"},
        {badgeRole, "badge"},
        {groupIdRole, "groupId"},
        {isExternalRole, "isExternal"},
        {isExpandedRole, "isExpanded"},
        {openCountRole, "openCount"},
        {overdueCountRole, "overdueCount"},
        {helpRole, "help"},
        {accessibilityLabelRole, "accessibilityLabel"},
        {accessibilityValueRole, "accessibilityValue"},
        {accessibilityHintRole, "accessibilityHint"},
        {projectIconRole, "projectIcon"},
        {projectColorRole, "projectColor"},
        {overdueHelpRole, "overdueHelp"},
    };
}

void MacSidebarListModel::setRows(const QList<MacSidebarRow> &next)
{
    // The count is kept so that countChanged fires only when the total differs; a pure move or an
    // in-place update emits none.
    const int before = count();
    QSet<QString> wanted;
    for (const MacSidebarRow &row : next)
        wanted.insert(row.rowId);
    // Removal runs from the end so that removing row i does not shift rows still to be checked.
    // Example: rows A,B,C and next C,A: B at index 1 is removed, leaving A,C.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(m_rows[i].rowId)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // After removal every remaining id is in next, so each position either matches already, is
    // moved up from later in the list, or gets a new row. Trace A,C to C,A: at i=0,
    // findFrom(1,"C") returns 1 and the row moves to 0, giving C,A; at i=1, A matches.
    for (int i = 0; i < next.size(); ++i) {
        const MacSidebarRow &row = next[i];
        // A matching rowId only locates the row; the full comparison decides whether the view is
        // told its data changed.
        if (i < m_rows.size() && m_rows[i].rowId == row.rowId) {
            if (!(m_rows[i] == row)) {
                m_rows[i] = row;
                emit dataChanged(index(i), index(i));
            }
            continue;
        }
        // The search starts at i + 1 because rows before i already match next, so from is always
        // greater than i. That is why i is the right destination for beginMoveRows, which for a
        // move down would need i + 1.
        const int from = findFrom(i + 1, row.rowId);
        if (from < 0) {
            // The id is nowhere in the list: the row is inserted at i and later rows shift down by
            // one.
            beginInsertRows({}, i, i);
            m_rows.insert(i, row);
            endInsertRows();
            continue;
        }
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        endMoveRows();
        // A moved row may also carry new content, so it is compared again after the move.
        if (!(m_rows[i] == row)) {
            m_rows[i] = row;
            emit dataChanged(index(i), index(i));
        }
    }
    if (count() != before)
        emit countChanged();
}

// A linear scan that returns -1 when the id is absent. setRows calls it once for each out-of-place
// row, so a full reorder costs quadratic time.
int MacSidebarListModel::findFrom(int start, const QString &rowId) const
{
    for (int i = start; i < m_rows.size(); ++i) {
        if (m_rows[i].rowId == rowId)
            return i;
    }
    return -1;
}
