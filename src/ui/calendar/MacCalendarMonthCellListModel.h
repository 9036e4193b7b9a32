#pragma once

#include "ui/calendar/MacCalendarMonthCell.h"
#include "viewmodels/common/KeyedListModel.h"

// The month grid's day cells by place in the grid: another month, size or count changes the
// cells' values in place, so the view keeps its cell items. GUI thread.
class MacCalendarMonthCellListModel : public KeyedListModel<MacCalendarMonthCell, int> {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        dateRole = Qt::UserRole + 1,
        dayNumberRole,
        inMonthRole,
        isTodayRole,
        hiddenCountRole,
        overflowTextRole,
        xRole,
        yRole,
        widthRole,
        heightRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int rowCountValue() const { return rowCount(); }

    void setCells(const QList<MacCalendarMonthCell> &cells);

signals:
    void countChanged();

protected:
    int keyOf(const MacCalendarMonthCell &cell) const override { return cell.position; }
};
