/*
 * A list model of task rows that updates in place: setRows first removes, in runs, the rows
 * missing from the new list, then walks the new order inserting and moving rows up, and falls back
 * to a full reset past maximumMoves moves. Row lookups by task id go through an id-to-row index
 * built lazily and dropped on every insert, move or removal. People and counts come from a meta
 * provider asked on read; each read is remembered, so metaChanged asks again only for rows a view
 * has read and announces just those whose meta now differs.
 */
#include "viewmodels/tasks/TaskListRowModel.h"

#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/RawValueTraits.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>

#include <algorithm>

TaskListRowModel::TaskListRowModel(QObject *parent) : QAbstractListModel(parent)
{
}

void TaskListRowModel::setMetaProvider(std::function<TaskRowMeta(const TaskItem &)> provider)
{
    m_metaProvider = std::move(provider);
}

int TaskListRowModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

namespace {

QString personName(const Profile &profile)
{
    if (profile.name && !profile.name->trimmed().isEmpty())
        return profile.name->trimmed();
    return profile.email.value_or(QString());
}

} // namespace

QVariant TaskListRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskListRow &row = m_rows.at(index.row());
    const TaskItem &task = row.task;
    switch (role) {
    case taskIdRole:
        return task.id.toString(QUuid::WithoutBraces).toUpper();
    case Qt::DisplayRole:
    case titleRole:
        return task.title;
    case isCompletedRole:
        // Completed is derived from the task not being open, so any non-open state counts as
        // completed.
        return !task.isOpen();
    case isPriorityRole:
        return task.isPriority.value_or(false);
    case dueDateRole:
        return task.dueDate ? QVariant(task.dueDate->toQDateTime()) : QVariant();
    case recurrenceRole:
        // The recurrence is given as its raw value string, or an empty variant when the task does
        // not repeat.
        return task.recurrenceFrequency ? QVariant(QString::fromLatin1(rawValue(*task.recurrenceFrequency).data()))
                                        : QVariant();
    case projectIdRole:
        return row.project.id.toString(QUuid::WithoutBraces).toUpper();
    case projectNameRole:
        return row.project.name;
    case projectOrganizationRole:
        return row.project.organizationName.value_or(QString());
    case isPickedRole:
        return row.isPicked;
    case isExpandedRole:
        return row.isExpanded;
    case taskRole:
        return QVariant::fromValue(task);
    default:
        break;
    }
    // The roles after this point all depend on the provider; without one they read as empty.
    if (!m_metaProvider)
        return {};
    const TaskRowMeta meta = m_metaProvider(task);
    // The meta is recorded as shown for metaChanged; because data is const, the cache must be a
    // mutable member.
    m_shownMeta.insert(task.id, meta);
    switch (role) {
    case assigneeNamesRole: {
        QStringList names;
        for (const Profile &profile : meta.assignees)
            names.append(personName(profile));
        return names;
    }
    case statusUpdateCountRole:
        return meta.statusUpdateCount;
    case completedByNameRole:
        return meta.completionActor ? QVariant(meta.completionActor->name) : QVariant();
    case metaRole:
        return QVariant::fromValue(meta);
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskListRowModel::roleNames() const
{
    return {
        {taskIdRole, "taskId"},
        {titleRole, "title"},
        {isCompletedRole, "isCompleted"},
        {isPriorityRole, "isPriority"},
        {dueDateRole, "dueDate"},
        {recurrenceRole, "recurrence"},
        {projectIdRole, "projectId"},
        {projectNameRole, "projectName"},
        {projectOrganizationRole, "projectOrganization"},
        {isPickedRole, "isPicked"},
        {isExpandedRole, "isExpanded"},
        {assigneeNamesRole, "assigneeNames"},
        {statusUpdateCountRole, "statusUpdateCount"},
        {completedByNameRole, "completedByName"},
        {taskRole, "task"},
        {metaRole, "meta"},
    };
}

int TaskListRowModel::rowOf(const QUuid &taskId) const
{
    // The index is rebuilt from the rows on the first lookup after a change; should two rows share
    // a task id, the later one wins. An unknown id answers -1.
    if (!m_rowIndex) {
        QHash<QUuid, int> index;
        index.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            index.insert(m_rows[i].task.id, i);
        m_rowIndex = std::move(index);
    }
    return m_rowIndex->value(taskId, -1);
}

int TaskListRowModel::findFrom(int start, const QUuid &taskId) const
{
    for (int i = start; i < m_rows.size(); ++i) {
        if (m_rows[i].task.id == taskId)
            return i;
    }
    return -1;
}

void TaskListRowModel::setRows(QList<TaskListRow> next)
{
    const qsizetype before = m_rows.size();
    // Going to or from an empty list is a plain reset, and empty to empty does nothing. Otherwise
    // the diff runs, and if placeRows gives up, its half-updated rows are replaced by `next` in
    // one reset.
    if (m_rows.isEmpty() || next.isEmpty()) {
        if (!m_rows.isEmpty() || !next.isEmpty()) {
            beginResetModel();
            m_rows = std::move(next);
            forgetIndex();
            endResetModel();
        }
    } else {
        removeRowsMissingFrom(next);
        if (!placeRows(next)) {
            beginResetModel();
            m_rows = std::move(next);
            forgetIndex();
            endResetModel();
        }
    }
    // countChanged is emitted once here by comparing sizes, since the diff path itself does not
    // emit it.
    if (m_rows.size() != before)
        emit countChanged();
}

void TaskListRowModel::placeRow(int row, const TaskListRow &value)
{
    const int from = rowOf(value.task.id);
    if (from < 0) {
        beginInsertRows({}, row, row);
        m_rows.insert(row, value);
        forgetIndex();
        endInsertRows();
        emit countChanged();
        return;
    }
    if (from != row) {
        // Qt's move destination is given in the positions before the move, so moving down needs
        // one past the target: moving row 2 to 5 passes destination 6 while QList::move takes 5.
        beginMoveRows({}, from, from, {}, row > from ? row + 1 : row);
        m_rows.move(from, row);
        forgetIndex();
        endMoveRows();
    }
    if (!(m_rows[row] == value)) {
        m_rows[row] = value;
        emit dataChanged(index(row), index(row));
    }
}

void TaskListRowModel::replaceRow(int row, const TaskListRow &value)
{
    // The given row is only a hint; when it is out of range or holds another task, the row is
    // found by id, and an unknown id or an unchanged row does nothing.
    if (row < 0 || row >= m_rows.size() || m_rows[row].task.id != value.task.id)
        row = rowOf(value.task.id);
    if (row < 0 || m_rows[row] == value)
        return;
    m_rows[row] = value;
    emit dataChanged(index(row), index(row));
}

void TaskListRowModel::removeRowOf(const QUuid &taskId)
{
    const int row = rowOf(taskId);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    forgetIndex();
    endRemoveRows();
    emit countChanged();
}

void TaskListRowModel::removeRowsMissingFrom(const QList<TaskListRow> &next)
{
    QSet<QUuid> kept;
    kept.reserve(next.size());
    for (const TaskListRow &row : next)
        kept.insert(row.task.id);
    // The walk goes from the end so earlier indexes stay valid, and each run of missing rows goes
    // in one removal. Example: rows A B C D with only A and D kept: D is skipped, C starts a run
    // that grows back to B and stops at A, so rows 1 to 2 are removed together.
    int end = static_cast<int>(m_rows.size()) - 1;
    while (end >= 0) {
        if (kept.contains(m_rows[end].task.id)) {
            --end;
            continue;
        }
        int start = end;
        while (start > 0 && !kept.contains(m_rows[start - 1].task.id))
            --start;
        beginRemoveRows({}, start, end);
        m_rows.remove(start, end - start + 1);
        forgetIndex();
        endRemoveRows();
        end = start - 1;
    }
}

bool TaskListRowModel::placeRows(const QList<TaskListRow> &next)
{
    QList<int> changed;
    int moves = 0;
    for (int i = 0; i < next.size(); ++i) {
        const TaskListRow &wanted = next[i];
        // After the removals every current row also appears in `next`, so a row not found further
        // down is new and is inserted at this position.
        if (i < m_rows.size() && m_rows[i].task.id == wanted.task.id) {
            if (!(m_rows[i] == wanted)) {
                m_rows[i] = wanted;
                changed.append(i);
            }
            continue;
        }
        const int from = findFrom(i + 1, wanted.task.id);
        if (from < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, wanted);
            forgetIndex();
            endInsertRows();
            continue;
        }
        if (++moves > maximumMoves)
            return false;
        // `from` is always after `i`, so the row moves up and the destination needs no adjustment.
        beginMoveRows({}, from, from, {}, i);
        m_rows.move(from, i);
        forgetIndex();
        endMoveRows();
        if (!(m_rows[i] == wanted)) {
            m_rows[i] = wanted;
            changed.append(i);
        }
    }
    // Changes are announced once at the end; the indexes were appended in walk order, so they
    // ascend.
    announceChanged(changed);
    return true;
}

void TaskListRowModel::announceChanged(const QList<int> &changedRows, const QList<int> &roles)
{
    // Indexes were collected in ascending order; neighbours share one announcement.
    for (int i = 0; i < changedRows.size();) {
        int j = i;
        while (j + 1 < changedRows.size() && changedRows[j + 1] == changedRows[j] + 1)
            ++j;
        // Runs of neighbouring rows share one signal: rows 2, 3, 4 and 7 give two signals, 2 to 4
        // and 7 to 7. An empty role list announces every role.
        emit dataChanged(index(changedRows[i]), index(changedRows[j]), roles);
        i = j + 1;
    }
}

// Only rows a view has read people or counts of can show stale ones, and of those only the rows
// whose people or counts differ now are announced: a directory that learnt of one completion
// does not redraw the page.
void TaskListRowModel::metaChanged()
{
    // Nothing a view has read means nothing can be stale.
    if (!m_metaProvider || m_shownMeta.isEmpty())
        return;
    QList<int> changed;
    QHash<QUuid, TaskRowMeta> shown;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QUuid &id = m_rows[i].task.id;
        const auto held = m_shownMeta.constFind(id);
        if (held == m_shownMeta.cend())
            continue;
        TaskRowMeta now = m_metaProvider(m_rows[i].task);
        if (!(now == *held))
            changed.append(i);
        // The cache is rebuilt from the current rows only, so entries for rows that have left the
        // list drop out, and the stored meta is the newly asked one.
        shown.insert(id, std::move(now));
    }
    m_shownMeta = std::move(shown);
    announceChanged(changed, {assigneeNamesRole, statusUpdateCountRole, completedByNameRole, metaRole});
}

#include "moc_TaskListRowModel.cpp"
