#pragma once

#include "mac/shell/MacSidebarRow.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

// The sidebar's rows for one ListView. setRows() brings the list to a new state by row id: rows
// that left are removed, new ones inserted, moved ones moved and changed ones announced. GUI
// thread only.
class MacSidebarListModel final : public QAbstractListModel {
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
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<MacSidebarRow> &rows() const { return m_rows; }
    void setRows(const QList<MacSidebarRow> &next);

signals:
    void countChanged();

private:
    int findFrom(int start, const QString &rowId) const;

    QList<MacSidebarRow> m_rows;
};
