/*
 * Exposes task attachments to QML through the keyed list base. Rows are keyed by their upper-case
 * id without braces, and each role maps to one field of the attachment.
 */
#include "viewmodels/tasks/TaskAttachmentListModel.h"

TaskAttachmentListModel::TaskAttachmentListModel(QObject *parent) : KeyedListModel<TaskAttachment>(parent)
{
}

QString TaskAttachmentListModel::keyOf(const TaskAttachment &row) const
{
    // The same string is served under attachmentIdRole, so QML sees the key that the base matches
    // rows by.
    return row.id.toString(QUuid::WithoutBraces).toUpper();
}

QVariant TaskAttachmentListModel::data(const QModelIndex &index, int role) const
{
    // Only valid indexes of this flat list are answered; any other index yields an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskAttachment &row = rows().at(index.row());
    switch (role) {
    case attachmentIdRole:
        return keyOf(row);
    case Qt::DisplayRole:
    case nameRole:
        return row.originalName;
    case mimeTypeRole:
        return row.mimeType;
    case sizeBytesRole:
        return row.sizeBytes;
    case createdAtRole:
        // Converted to QDateTime so that QML receives a date value.
        return row.createdAt.toQDateTime();
    case attachmentRole:
        return QVariant::fromValue(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskAttachmentListModel::roleNames() const
{
    return {
        {attachmentIdRole, "attachmentId"}, {nameRole, "name"},           {mimeTypeRole, "mimeType"},
        {sizeBytesRole, "sizeBytes"},       {createdAtRole, "createdAt"}, {attachmentRole, "attachment"},
    };
}

#include "moc_TaskAttachmentListModel.cpp"
