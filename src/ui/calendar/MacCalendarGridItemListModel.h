#pragma once

#include "ui/calendar/MacCalendarGridItem.h"
#include "viewmodels/common/KeyedListModel.h"

// The drawn occurrences of one layer of a calendar grid, by occurrence id: a new layout moves,
// adds and removes only the pieces that changed. GUI thread.
class MacCalendarGridItemListModel : public KeyedListModel<MacCalendarGridItem> {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        occurrenceIdRole = Qt::UserRole + 1,
        xRole,
        yRole,
        widthRole,
        heightRole,
        leadingInsetRole,
        trailingInsetRole,
        titleRole,
        symbolRole,
        colorLightRole,
        colorDarkRole,
        timeTextRole,
        projectNameRole,
        helpRole,
        showsTimeRole,
        showsAccentRole,
        showsSecondLineRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int rowCountValue() const { return rowCount(); }

    void setItems(const QList<MacCalendarGridItem> &items);

signals:
    void countChanged();

protected:
    QString keyOf(const MacCalendarGridItem &item) const override { return item.occurrenceId; }
};
