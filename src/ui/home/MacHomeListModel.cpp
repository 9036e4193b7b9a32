/*
 * Serves My Home rows to QML by role, reading the matching field of the MacHomeListRow at an
 * index. Replacing the list goes through the keyed base, which matches rows by the key keyOf
 * returns. countChanged is emitted only when replaceRows reports true.
 */
#include "ui/home/MacHomeListModel.h"

namespace {

// Delegates get the kind as text; the trailing empty string covers any value outside the named
// kinds.
QString homeKindName(MacHomeListRow::Kind kind)
{
    switch (kind) {
    case MacHomeListRow::Kind::band:
        return QStringLiteral("band");
    case MacHomeListRow::Kind::tracker:
        return QStringLiteral("tracker");
    case MacHomeListRow::Kind::task:
        return QStringLiteral("task");
    case MacHomeListRow::Kind::project:
        return QStringLiteral("project");
    case MacHomeListRow::Kind::empty:
        return QStringLiteral("empty");
    case MacHomeListRow::Kind::loading:
        return QStringLiteral("loading");
    }
    return {};
}

} // namespace

void MacHomeListModel::setRows(const QList<MacHomeListRow> &rows)
{
    // No countChanged when replaceRows returns false.
    if (replaceRows(rows))
        emit countChanged();
}

QVariant MacHomeListModel::data(const QModelIndex &index, int role) const
{
    // rowAt gives null for an index it does not hold, and such an index reads as an empty
    // QVariant.
    const MacHomeListRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case keyRole:
        return row->key;
    case kindRole:
        return homeKindName(row->kind);
    case accentRole:
        return row->accent;
    case symbolRole:
        return row->symbol;
    case titleRole:
        return row->title;
    case countRole:
        return row->count;
    case messageRole:
        return row->message;
    case actionTitleRole:
        return row->actionTitle;
    case actionRole:
        return row->action;
    case showsEyeRole:
        return row->showsEye;
    case eyeSymbolRole:
        return row->eyeSymbol;
    case eyeHelpRole:
        return row->eyeHelp;
    case eyeActiveRole:
        return row->eyeActive;
    case addHelpRole:
        return row->addHelp;
    case addActionRole:
        return row->addAction;
    case addEnabledRole:
        return row->addEnabled;
    case isExpandableRole:
        return row->isExpandable;
    case isExpandedRole:
        return row->isExpanded;
    case bandHelpRole:
        return row->bandHelp;
    case itemIdRole:
        return row->itemId;
    case progressRole:
        return row->progress;
    case progressHelpRole:
        return row->progressHelp;
    case ratioRole:
        return row->ratio;
    case dueLineRole:
        return row->dueLine;
    case chipRole:
        return row->chip;
    case chipToneRole:
        return row->chipTone;
    case isHoveringRole:
        return row->isHovering;
    case canRemoveRole:
        return row->canRemove;
    case isCompletedRole:
        return row->isCompleted;
    case isPriorityRole:
        return row->isPriority;
    case colorRole:
        return row->color;
    case iconRole:
        return row->icon;
    case menuHelpRole:
        return row->menuHelp;
    case menuEnabledRole:
        return row->menuEnabled;
    case taskRole:
        // Absent optional fields give an empty QVariant rather than a default-built value.
        return row->task ? QVariant::fromValue(*row->task) : QVariant();
    case metaRole:
        return QVariant::fromValue(row->meta);
    case latestUpdatePreviewRole:
        return row->latestUpdatePreview ? QVariant::fromValue(*row->latestUpdatePreview) : QVariant();
    // A role not named here reads as empty.
    default:
        return {};
    }
}

QHash<int, QByteArray> MacHomeListModel::roleNames() const
{
    // Each name here pairs with a case in data(); a role listed here but missing there reads as
    // empty.
    return {
        {keyRole, "key"},
        {kindRole, "kind"},
        {accentRole, "accent"},
        {symbolRole, "symbol"},
        {titleRole, "title"},
        {countRole, "count"},
        {messageRole, "message"},
        {actionTitleRole, "actionTitle"},
        {actionRole, "action"},
        {showsEyeRole, "showsEye"},
        {eyeSymbolRole, "eyeSymbol"},
        {eyeHelpRole, "eyeHelp"},
        {eyeActiveRole, "eyeActive"},
        {addHelpRole, "addHelp"},
        {addActionRole, "addAction"},
        {addEnabledRole, "addEnabled"},
        {isExpandableRole, "isExpandable"},
        {isExpandedRole, "isExpanded"},
        {bandHelpRole, "bandHelp"},
        {itemIdRole, "itemId"},
        {progressRole, "progress"},
        {progressHelpRole, "progressHelp"},
        {ratioRole, "ratio"},
        {dueLineRole, "dueLine"},
        {chipRole, "chip"},
        {chipToneRole, "chipTone"},
        {isHoveringRole, "isHovering"},
        {canRemoveRole, "canRemove"},
        {isCompletedRole, "isCompleted"},
        {isPriorityRole, "isPriority"},
        {colorRole, "color"},
        {iconRole, "icon"},
        {menuHelpRole, "menuHelp"},
        {menuEnabledRole, "menuEnabled"},
        {taskRole, "task"},
        {metaRole, "meta"},
        {latestUpdatePreviewRole, "latestUpdatePreview"},
    };
}

#include "moc_MacHomeListModel.cpp"
