#pragma once

#include "models/TaskAttachment.h"
#include "viewmodels/common/KeyedListModel.h"

// The attachments of the task detail panel, oldest first, by attachment id. GUI thread.
class TaskAttachmentListModel : public KeyedListModel<TaskAttachment> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        attachmentIdRole = Qt::UserRole + 1,
        nameRole,
        mimeTypeRole,
        sizeBytesRole,
        createdAtRole,
        // The whole row, for the attachment presenter.
        attachmentRole,
    };
    Q_ENUM(Role)

    explicit TaskAttachmentListModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<TaskAttachment> &rows)
    {
        if (replaceRows(rows))
            emit countChanged();
    }

signals:
    void countChanged();

protected:
    QString keyOf(const TaskAttachment &row) const override;
};
