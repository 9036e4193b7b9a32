#pragma once

#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/projects/ProjectsSidebarRow.h"

// The sidebar's project groups as one list of headings and project lines, so that a group left
// without projects still shows. setRows() brings the list to a new state by key: lines that left
// are removed, new ones inserted, moved ones moved and changed ones announced. GUI thread.
class ProjectsSidebarRowModel final : public KeyedListModel<ProjectsSidebarRow> {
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

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int rowCountValue() const { return rowCount(); }

    void setRows(const QList<ProjectsSidebarRow> &next);

signals:
    void countChanged();

protected:
    QString keyOf(const ProjectsSidebarRow &row) const override { return row.key; }
};
