/*
 * Answers a view's reads of the activity rows: each role maps to one field of the row at the
 * index.
 */
#include "viewmodels/tasks/TaskActivityListModel.h"

TaskActivityListModel::TaskActivityListModel(QObject *parent) : KeyedListModel<TaskActivityListRow>(parent)
{
}

QVariant TaskActivityListModel::data(const QModelIndex &index, int role) const
{
    // An index from another model, out of range, or with a valid parent yields an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskActivityListRow &row = rows().at(index.row());
    switch (role) {
    case activityIdRole:
        return row.id;
    // Plain views and QML read the same sentence.
    case Qt::DisplayRole:
    case labelRole:
        return row.label;
    case createdAtRole:
        return row.createdAt;
    case timeTextRole:
        return row.timeText;
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskActivityListModel::roleNames() const
{
    return {
        {activityIdRole, "activityId"},
        {labelRole, "label"},
        {createdAtRole, "createdAt"},
        {timeTextRole, "timeText"},
    };
}

#include "moc_TaskActivityListModel.cpp"
