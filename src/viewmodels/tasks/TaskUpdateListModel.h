/*
 * A keyed list model over status update rows that exposes its row count as a property. setRows
 * hands the whole list to the base class's replaceRows and announces the count only when that call
 * answers true.
 */
#pragma once

#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/tasks/TaskUpdateListRow.h"

// The status updates of the task detail panel, newest first, by update id. GUI thread.
class TaskUpdateListModel : public KeyedListModel<TaskUpdateListRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        // Roles start above Qt::UserRole so they cannot clash with Qt's own roles; roleNames gives
        // each one its delegate name.
        updateIdRole = Qt::UserRole + 1,
        messageRole,
        authorIdRole,
        authorNameRole,
        authorAvatarRole,
        createdAtRole,
        timeTextRole,
        isEditedRole,
        canModifyRole,
        isAuthorKnownRole,
    };
    Q_ENUM(Role)

    explicit TaskUpdateListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<TaskUpdateListRow> &rows)
    {
        // No countChanged is emitted when replaceRows answers false.
        if (replaceRows(rows))
            emit countChanged();
    }

signals:
    void countChanged();

protected:
    QString keyOf(const TaskUpdateListRow &row) const override;
};
