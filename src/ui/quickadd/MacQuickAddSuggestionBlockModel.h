#pragma once

#include "ui/quickadd/MacQuickAddSuggestionBlock.h"
#include "viewmodels/common/KeyedListModel.h"

// The suggestion list's blocks in the order their sections first appear, changed block by block.
class MacQuickAddSuggestionBlockModel : public KeyedListModel<MacQuickAddSuggestionBlock> {
    Q_OBJECT

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        ShowsReturnHintRole,
        IsPeopleRole,
        RowsRole,
    };

    using KeyedListModel::KeyedListModel;

    void setBlocks(const QList<MacQuickAddSuggestionBlock> &blocks) { replaceRows(blocks); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const MacQuickAddSuggestionBlock &block) const override { return block.heading; }
};
