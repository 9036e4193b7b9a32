/*
 * Presents the activity rows to views through four named roles and a count property; countChanged
 * follows a row replacement only when replaceRows returns true.
 */
#pragma once

#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/tasks/TaskActivityListRow.h"

// The activity sentences of the task detail panel, newest first, by feed row id. GUI thread.
class TaskActivityListModel : public KeyedListModel<TaskActivityListRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Roles start past Qt::UserRole, clear of Qt's own roles.
    enum Role {
        activityIdRole = Qt::UserRole + 1,
        labelRole,
        createdAtRole,
        timeTextRole,
    };
    Q_ENUM(Role)

    explicit TaskActivityListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<TaskActivityListRow> &rows)
    {
        if (replaceRows(rows))
            emit countChanged();
    }

signals:
    void countChanged();

protected:
    // Rows with the same id count as the same row.
    QString keyOf(const TaskActivityListRow &row) const override { return row.id; }
};
