/*
 * Serves each status update row to views by role, with the update id and author id as upper-case
 * text without braces, the message as empty text when it has none, the creation time as a
 * QDateTime, and flags for edited, modifiable and known author. The row key is the same id text
 * the updateId role answers.
 */
#include "viewmodels/tasks/TaskUpdateListModel.h"

TaskUpdateListModel::TaskUpdateListModel(QObject *parent) : KeyedListModel<TaskUpdateListRow>(parent)
{
}

QString TaskUpdateListModel::keyOf(const TaskUpdateListRow &row) const
{
    return row.update.id.toString(QUuid::WithoutBraces).toUpper();
}

QVariant TaskUpdateListModel::data(const QModelIndex &index, int role) const
{
    // An invalid or child index answers an empty QVariant, so rows().at() only ever reads a row
    // that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskUpdateListRow &row = rows().at(index.row());
    switch (role) {
    case updateIdRole:
        return keyOf(row);
    case Qt::DisplayRole:
    // Display falls through to the message, so a plain delegate shows the update's text.
    case messageRole:
        return row.update.message.value_or(QString());
    case authorIdRole:
        return row.update.userId.toString(QUuid::WithoutBraces).toUpper();
    case authorNameRole:
        return row.authorName;
    case authorAvatarRole:
        return row.authorAvatar;
    case createdAtRole:
        // A missing creation time answers an invalid QVariant rather than a null date.
        return row.update.createdAt ? QVariant(row.update.createdAt->toQDateTime()) : QVariant();
    case timeTextRole:
        return row.timeText;
    case isEditedRole:
        // Edited only asks whether updatedAt is present; its value is not looked at.
        return row.update.updatedAt.has_value();
    case canModifyRole:
        return row.canModify;
    case isAuthorKnownRole:
        return row.isAuthorKnown;
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskUpdateListModel::roleNames() const
{
    return {
        {updateIdRole, "updateId"},           {messageRole, "message"},           {authorIdRole, "authorId"},
        {authorNameRole, "authorName"},       {authorAvatarRole, "authorAvatar"}, {createdAtRole, "createdAt"},
        {timeTextRole, "timeText"},           {isEditedRole, "isEdited"},         {canModifyRole, "canModify"},
        {isAuthorKnownRole, "isAuthorKnown"},
    };
}

#include "moc_TaskUpdateListModel.cpp"
