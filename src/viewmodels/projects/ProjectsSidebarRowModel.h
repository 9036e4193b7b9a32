#pragma once

#include "viewmodels/projects/ProjectsSidebarRow.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

// The sidebar's project groups as one list of headings and project lines, so that a group left
// without projects still shows. setRows() brings the list to a new state by key: lines that left
// are removed, new ones inserted, moved ones moved and changed ones announced. GUI thread.
class ProjectsSidebarRowModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        isHeadingRole,
        groupIdRole,
        groupLabelRole,
        isExternalRole,
        groupProjectCountRole,
        projectIdRole,
        nameRole,
        iconRole,
        colorRole,
        activeTaskCountRole,
        overdueTaskCountRole,
    };
    Q_ENUM(Role)

    explicit ProjectsSidebarRowModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ProjectsSidebarRow> &rows() const { return m_rows; }
    int rowCountValue() const { return static_cast<int>(m_rows.size()); }

    void setRows(QList<ProjectsSidebarRow> next);

signals:
    void countChanged();

private:
    void removeRowsMissingFrom(const QList<ProjectsSidebarRow> &next);
    void placeRows(const QList<ProjectsSidebarRow> &next);
    int findFrom(int start, const QString &key) const;

    QList<ProjectsSidebarRow> m_rows;
};
