/*
 * Exposes quick-add rows to QML as a keyed list model, with one role per row field and a count
 * property that reads the current number of rows.
 */
#pragma once

#include "ui/quickadd/MacQuickAddRow.h"
#include "viewmodels/common/KeyedListModel.h"

// The rows of one quick-add list, changed row by row by key.
class MacQuickAddRowModel : public KeyedListModel<MacQuickAddRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        // Roles start above Qt::UserRole so none collides with Qt's built-in roles, and each later
        // role takes the next number in turn.
        KeyRole = Qt::UserRole + 1,
        TextRole,
        DetailRole,
        SymbolRole,
        BadgeRole,
        DotColorRole,
        SectionRole,
        IsFirstInSectionRole,
        IsSelectedRole,
        IsInteractiveRole,
        UsesRouteGlyphRole,
        ShowsFullLabelRole,
        IsPersonRole,
        PersonNameRole,
        PersonEmailRole,
        PersonAvatarRole,
    };

    using KeyedListModel::KeyedListModel;

    int count() const { return int(rows().size()); }
    void setRows(const QList<MacQuickAddRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacQuickAddRow &row) const override { return row.key; }
};
