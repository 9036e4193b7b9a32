/*
 * Keeps the Tasks page's ListView rows in step with two sources: the list of headings and task ids
 * that setItems() receives, and the view model's task rows, which are read live by task id.
 * setItems() turns a new list into row removals, insertions and per-row changes when the kept rows
 * stay in order, and resets only otherwise. followRows() turns the view model's row changes into
 * dataChanged for every list row showing those tasks, using a task-id-to-rows index that is
 * rebuilt lazily after rows come or go. Row state outside the view model is re-read through
 * refreshTaskRows().
 */
#include "ui/taskpages/MacTasksListModel.h"

#include "platform/foundation/UuidText.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "ui/taskpages/MacTasksPageTexts.h"
#include "viewmodels/tasks/TaskListRowModel.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

QString kindText(MacTasksListItem::Kind kind)
{
    // Task and any unmatched value fall through to the final return, so every kind yields a name.
    switch (kind) {
    case MacTasksListItem::Kind::section:
        return QStringLiteral("section");
    case MacTasksListItem::Kind::week:
        return QStringLiteral("week");
    case MacTasksListItem::Kind::project:
        return QStringLiteral("project");
    case MacTasksListItem::Kind::task:
        break;
    }
    return QStringLiteral("task");
}

QString toneText(TaskGroupTone tone)
{
    // Indexed by the enum's integer value, so this array's order must follow TaskGroupTone's
    // declaration order and cover every value.
    static const char *names[] = {"amber", "sky", "violet", "indigo", "emerald"};
    return QString::fromLatin1(names[static_cast<int>(tone)]);
}

QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

MacTasksListModel::MacTasksListModel(const TaskListRowModel &rows, const MacTasksListRowState &rowState,
                                     QObject *parent)
    : QAbstractListModel(parent), m_rows(rows), m_rowState(rowState)
{
    followRows();
}

void MacTasksListModel::followRows()
{
    // A task's own change reaches its row here; the list's shape changes with setItems().
    const auto announceSpan = [this](int first, int last) {
        QSet<QUuid> changed;
        // The bound on the source's row count keeps a stale range from reading past the end of the
        // rows.
        for (int row = first; row <= last && row < m_rows.rows().size(); ++row)
            changed.insert(m_rows.rows().at(row).task.id);
        announceTasks(changed);
    };
    connect(&m_rows, &QAbstractItemModel::dataChanged, this,
            [announceSpan](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                announceSpan(topLeft.row(), bottomRight.row());
            });
    connect(&m_rows, &QAbstractItemModel::rowsInserted, this,
            [announceSpan](const QModelIndex &, int first, int last) { announceSpan(first, last); });
    // A reset can change any task, so every task row is announced with all roles: empty `which`
    // and empty role list.
    connect(&m_rows, &QAbstractItemModel::modelReset, this, [this] { announceRows({}, {}); });
}

void MacTasksListModel::announceTasks(const QSet<QUuid> &taskIds)
{
    // The index is rebuilt after forgetTaskRows(). A multi-hash lets one task be listed in several
    // rows, each of which is announced.
    if (!m_taskRows) {
        QMultiHash<QUuid, int> rows;
        rows.reserve(m_items.size());
        for (int row = 0; row < count(); ++row) {
            if (!m_items[row].taskId.isNull())
                rows.insert(m_items[row].taskId, row);
        }
        m_taskRows = std::move(rows);
    }
    QList<int> changed;
    for (const QUuid &id : taskIds) {
        // Equal keys sit next to each other in a QMultiHash, so stepping from constFind until the
        // key differs visits every row of this task.
        for (auto at = m_taskRows->constFind(id); at != m_taskRows->cend() && at.key() == id; ++at)
            changed.append(at.value());
    }
    std::sort(changed.begin(), changed.end());
    // Neighbours share one announcement.
    for (qsizetype i = 0; i < changed.size();) {
        qsizetype j = i;
        while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1)
            ++j;
        emit dataChanged(index(changed[i]), index(changed[j]));
        i = j + 1;
    }
}

const TaskItem *MacTasksListModel::taskAt(const MacTasksListItem &item) const
{
    if (item.taskId.isNull())
        return nullptr;
    const int row = m_rows.rowOf(item.taskId);
    // Points into the view model's rows, so the pointer holds only until those rows change; it is
    // null for headings and for tasks no longer in the rows.
    return row < 0 ? nullptr : &m_rows.rows().at(row).task;
}

int MacTasksListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MacTasksListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacTasksListItem &item = m_items[index.row()];
    // A week item without a bucket is treated as a plain heading and uses its own title.
    const bool isWeek = item.kind == MacTasksListItem::Kind::week && item.bucket;
    switch (role) {
    case itemIdRole:
        return item.id;
    case kindRole:
        return kindText(item.kind);
    case isFirstRole:
        return item.isFirst;
    case titleRole:
        // A task row shows its live title from the view model, not the title stored in the list
        // item.
        if (const TaskItem *task = taskAt(item))
            return task->title;
        return isWeek ? MacTasksPageTexts::weekHeading(*item.bucket).title : item.title;
    case countRole:
        return item.count;
    case isExternalRole:
        return item.isExternal;
    case symbolRole:
        return isWeek ? MacTasksPageTexts::weekHeading(*item.bucket).symbol : QString();
    case toneRole:
        // Every row names a drawable tone: a reused delegate turns into a week heading (its kind
        // refreshed) a moment before its tone role is refreshed too.
        return toneText(isWeek ? MacTasksPageTexts::weekHeading(*item.bucket).tone : TaskGroupTone::amber);
    case projectIdRole:
        return item.projectId.isNull() ? QString() : UuidText::upper(item.projectId);
    case projectNameRole:
        return item.projectName;
    case projectIconRole:
        return optionalText(item.projectIcon);
    case projectColorRole:
        return optionalText(item.projectColor);
    case parentLabelRole:
        return item.parent ? QVariant(item.parent->label) : QVariant();
    case parentKindRole:
        return item.parent ? item.parent->kindName() : QString();
    default:
        break;
    }
    // Roles below need the task's source row; headings and tasks gone from the view model have
    // none.
    const int sourceRow = item.taskId.isNull() ? -1 : m_rows.rowOf(item.taskId);
    if (sourceRow < 0) {
        const bool isTaskFlag =
            role == isExpandedRole || role == isPickedRole || role == isRenamingRole || role == isInPipelineRole;
        // Flag roles answer false and taskId an empty string, so delegates bound to them never
        // read undefined.
        return isTaskFlag ? QVariant(false) : role == taskIdRole ? QVariant(QString()) : QVariant();
    }
    const TaskListRow &row = m_rows.rows().at(sourceRow);
    const TaskItem &task = row.task;
    switch (role) {
    case taskIdRole:
        return UuidText::upper(task.id);
    case taskRole:
        return QVariant::fromValue(task);
    case metaRole:
        return m_rows.data(m_rows.index(sourceRow), TaskListRowModel::metaRole);
    case isExpandedRole:
        return m_rowState.isShownExpanded(task);
    case isPickedRole:
        return row.isPicked;
    case isRenamingRole:
        return m_rowState.isRenaming(task);
    case isInPipelineRole:
        return m_rowState.isInPipeline(task);
    case latestUpdatePreviewRole:
        if (const auto preview = m_rowState.latestUpdatePreview(task))
            return QVariant::fromValue(*preview);
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> MacTasksListModel::roleNames() const
{
    return {
        {itemIdRole, "itemId"},
        {kindRole, "kind"},
        {isFirstRole, "isFirst"},
        {titleRole, "title"},
        {countRole, "count"},
        {isExternalRole, "isExternal"},
        {symbolRole, "symbol"},
        {toneRole, "tone"},
        {projectIdRole, "projectId"},
        {projectNameRole, "projectName"},
        {projectIconRole, "projectIcon"},
        {projectColorRole, "projectColor"},
        {parentLabelRole, "parentLabel"},
        {parentKindRole, "parentKind"},
        {taskIdRole, "taskId"},
        {taskRole, "task"},
        {metaRole, "meta"},
        {isExpandedRole, "isExpanded"},
        {isPickedRole, "isPicked"},
        {isRenamingRole, "isRenaming"},
        {isInPipelineRole, "isInPipeline"},
        {latestUpdatePreviewRole, "latestUpdatePreview"},
    };
}

int MacTasksListModel::rowOf(const QString &itemId) const
{
    // Linear in the list's length.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == itemId)
            return static_cast<int>(i);
    }
    return -1;
}

void MacTasksListModel::setItems(QList<MacTasksListItem> next)
{
    const int before = count();
    // The first fill inserts all rows at once instead of matching ids against an empty list.
    if (m_items.isEmpty()) {
        fill(std::move(next));
        return;
    }
    removeRowsMissingFrom(next);
    // Example: current a, b, c and next a, d, c. Removing b leaves a, c, which keeps next's order,
    // so d is inserted at row 1 and changed rows are announced. With next c, a, the kept rows a, c
    // are out of order and the model resets.
    if (keepsOrderOf(next)) {
        insertRowsNewIn(next);
        announceChangedRows(next);
    } else {
        beginResetModel();
        m_items = std::move(next);
        forgetTaskRows();
        endResetModel();
    }
    // fill() emits its own countChanged and returns early, so only the incremental and reset paths
    // reach here.
    if (count() != before)
        emit countChanged();
}

void MacTasksListModel::fill(QList<MacTasksListItem> items)
{
    // The first rows of a page: nothing to match up, and thousands of rows not to copy.
    if (items.isEmpty())
        return;
    beginInsertRows({}, 0, static_cast<int>(items.size()) - 1);
    m_items = std::move(items);
    forgetTaskRows();
    endInsertRows();
    emit countChanged();
}

void MacTasksListModel::refreshTaskRows(const std::function<bool(const MacTasksListItem &row)> &which)
{
    announceRows(which, {isExpandedRole, isRenamingRole, isInPipelineRole, latestUpdatePreviewRole});
}

// Neighbouring task rows matching `which` (all when none) share one announcement of `roles`
// (every role when empty).
void MacTasksListModel::announceRows(const std::function<bool(const MacTasksListItem &row)> &which,
                                     const QList<int> &roles)
{
    int first = -1;
    // Runs one step past the last row, so a matching run that reaches the end is still announced
    // by that final non-matching step.
    for (int row = 0; row <= count(); ++row) {
        const bool matches = row < count() && !m_items[row].taskId.isNull() && (!which || which(m_items[row]));
        if (matches && first < 0)
            first = row;
        if (!matches && first >= 0) {
            emit dataChanged(index(first), index(row - 1), roles);
            first = -1;
        }
    }
}

void MacTasksListModel::removeRowsMissingFrom(const QList<MacTasksListItem> &next)
{
    QSet<QString> kept;
    for (const MacTasksListItem &item : next)
        kept.insert(item.id);
    // Walks from the end so a removal never shifts rows not yet visited. Each contiguous run of
    // missing rows goes in one removal: for a, x, y, b with x and y dropped, rows 1–2 are removed
    // together.
    for (int row = count() - 1; row >= 0;) {
        if (kept.contains(m_items[row].id)) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !kept.contains(m_items[first - 1].id))
            --first;
        beginRemoveRows({}, first, row);
        m_items.remove(first, row - first + 1);
        forgetTaskRows();
        endRemoveRows();
        row = first - 1;
    }
}

bool MacTasksListModel::keepsOrderOf(const QList<MacTasksListItem> &next) const
{
    qsizetype current = 0;
    for (const MacTasksListItem &item : next) {
        // Counts how many current rows appear in next in the same order; all of them must match
        // for the incremental path.
        if (current < m_items.size() && m_items[current].id == item.id)
            ++current;
    }
    return current == m_items.size();
}

void MacTasksListModel::insertRowsNewIn(const QList<MacTasksListItem> &next)
{
    // The kept rows are in `next`'s order, so every gap before a kept row is a run of new rows.
    m_items.reserve(next.size());
    for (int row = 0; row < next.size();) {
        // The anchor is the current row at this index, or none past the end, in which case every
        // remaining item of next is new.
        const std::optional<QString> anchor = row < count() ? std::optional(m_items[row].id) : std::nullopt;
        if (anchor == next[row].id) {
            ++row;
            continue;
        }
        int last = row;
        // Extends the run until the next item is the anchor. For current a, c and next a, d, e, c,
        // row 1's anchor is c, so d and e are inserted as rows 1–2.
        while (last + 1 < next.size() && anchor != next[last + 1].id)
            ++last;
        beginInsertRows({}, row, last);
        for (int i = row; i <= last; ++i)
            m_items.insert(i, next[i]);
        forgetTaskRows();
        endInsertRows();
        row = last + 1;
    }
}

void MacTasksListModel::announceChangedRows(const QList<MacTasksListItem> &next)
{
    // After the removals and insertions, m_items and next hold the same ids row for row, so a
    // row-by-row comparison finds only changed contents.
    for (int row = 0; row < count(); ++row) {
        if (m_items[row] == next[row])
            continue;
        m_items[row] = next[row];
        emit dataChanged(index(row), index(row));
    }
}

#include "moc_MacTasksListModel.cpp"
