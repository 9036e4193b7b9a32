/*
 * Answers QML's reads of suggestion blocks: each role maps to one field of the block at the index,
 * and roleNames gives QML the property names for those same roles.
 */
#include "ui/quickadd/MacQuickAddSuggestionBlockModel.h"

#include "ui/quickadd/MacQuickAddRowModel.h"

QVariant MacQuickAddSuggestionBlockModel::data(const QModelIndex &index, int role) const
{
    // When rowAt gives no block for the index, the read answers with an empty QVariant, just as an
    // unknown role does.
    const MacQuickAddSuggestionBlock *block = rowAt(index);
    if (!block)
        return {};
    switch (role) {
    case HeadingRole:
        return block->heading;
    case ShowsReturnHintRole:
        return block->showsReturnHint;
    case IsPeopleRole:
        return block->isPeople;
    case RowsRole:
        // Handed over as a QObject pointer so QML can bind the block's chips as a nested model;
        // the row model itself stays owned by the composer.
        return QVariant::fromValue<QObject *>(block->rows);
    default:
        return {};
    }
}

QHash<int, QByteArray> MacQuickAddSuggestionBlockModel::roleNames() const
{
    return {
        {HeadingRole, "heading"},
        {ShowsReturnHintRole, "showsReturnHint"},
        {IsPeopleRole, "isPeople"},
        {RowsRole, "rows"},
    };
}

#include "moc_MacQuickAddSuggestionBlockModel.cpp"
