/*
 * Exposes the sidebar rows to QML through named roles, while the KeyedListModel base stores the
 * rows and diffs them by key. data() maps each role to one field of a row, roleNames() gives QML
 * the property names it binds to, and setRows() hands the new list to the base and announces the
 * count only when the base reports a change.
 */
#include "ui/shell/MacSidebarListModel.h"

QVariant MacSidebarListModel::data(const QModelIndex &index, int role) const
{
    // An invalid or out-of-range index yields no row, and so an empty QVariant.
    const MacSidebarRow *found = rowAt(index);
    if (!found)
        return {};
    const MacSidebarRow &row = *found;
    // These names are indexed by the kind's integer value, so their order follows the kind
    // enumeration: value 0 gives "accountHeader" and 4 gives "project".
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
    case hasRouteIconRole:
        return row.hasRouteIcon;
    // Any role outside the enum, including Qt's built-in display role, gives an empty value.
    default:
        return {};
    }
}

QHash<int, QByteArray> MacSidebarListModel::roleNames() const
{
    // QML delegates bind to these names; a role left out here cannot be reached from QML even
    // though data() serves it.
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
        {hasRouteIconRole, "hasRouteIcon"},
    };
}

void MacSidebarListModel::setRows(const QList<MacSidebarRow> &next)
{
    // countChanged is emitted only when replaceRows returns true.
    if (replaceRows(next))
        emit countChanged();
}

#include "moc_MacSidebarListModel.cpp"
