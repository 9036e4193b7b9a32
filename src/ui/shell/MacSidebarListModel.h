#pragma once

#include "ui/shell/MacSidebarRow.h"
#include "viewmodels/common/KeyedListModel.h"

// The sidebar's rows for one ListView. setRows() brings the list to a new state by row id: rows
// that left are removed, new ones inserted, moved ones moved and changed ones announced. GUI
// thread only.
class MacSidebarListModel final : public KeyedListModel<MacSidebarRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        rowIdRole,
        surfaceIdRole,
        titleRole,
        symbolRole,
        badgeRole,
        groupIdRole,
        isExternalRole,
        isExpandedRole,
        openCountRole,
        overdueCountRole,
        helpRole,
        accessibilityLabelRole,
        accessibilityValueRole,
        accessibilityHintRole,
        projectIconRole,
        projectColorRole,
        overdueHelpRole,
        hasRouteIconRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    void setRows(const QList<MacSidebarRow> &next);

signals:
    void countChanged();

protected:
    QString keyOf(const MacSidebarRow &row) const override { return row.rowId; }
};
