/*
 * Exposes the fields of each MacPanelItemRow to views through roles, on top of the keyed row
 * storage of KeyedListModel.
 */
#include "ui/taskdetail/MacPanelItemListModel.h"

MacPanelItemListModel::MacPanelItemListModel(QObject *parent) : KeyedListModel<MacPanelItemRow>(parent)
{
}

QVariant MacPanelItemListModel::data(const QModelIndex &index, int role) const
{
    // Only valid indices of this flat list, with no parent, are answered; anything else gets an
    // empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacPanelItemRow &row = rows().at(index.row());
    switch (role) {
    case itemIndexRole:
        return row.index;
    case Qt::DisplayRole:
    // DisplayRole shares the row's text, so plain views show it too.
    case textRole:
        return row.text;
    case doneRole:
        return row.done;
    case urlRole:
        return row.url;
    case openableUrlRole:
        return row.openableUrl;
    case titleDraftRole:
        return row.titleDraft;
    case hasRuleRole:
        return row.hasRule;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacPanelItemListModel::roleNames() const
{
    // These are the names QML delegates use for each role.
    return {
        {itemIndexRole, "itemIndex"},
        {textRole, "text"},
        {doneRole, "done"},
        {urlRole, "url"},
        {openableUrlRole, "openableUrl"},
        {titleDraftRole, "titleDraft"},
        {hasRuleRole, "hasRule"},
    };
}

#include "moc_MacPanelItemListModel.cpp"
