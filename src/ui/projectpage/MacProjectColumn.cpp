/*
 * Lays out a project's task column as a flat list of bands, an empty state and task rows. `build`
 * makes every item. `frame` gives only the non-task items with the rows `build` would give them,
 * and `taskRow` works out a single task's row with the same arithmetic. These three must stay in
 * step, because the model checks incremental updates against them. A row's anchor kind decides
 * both its group and the prefix of its item id.
 */
#include "ui/projectpage/MacProjectColumn.h"

#include "platform/foundation/UuidText.h"

namespace {

MacProjectColumnItem band(MacProjectColumnItem::Kind kind, QString id, QString title, QString symbol, QString accent,
                          int count, bool isExpanded)
{
    MacProjectColumnItem item;
    item.kind = kind;
    item.id = std::move(id);
    item.title = std::move(title);
    item.symbol = std::move(symbol);
    item.accent = std::move(accent);
    item.count = count;
    item.isExpanded = isExpanded;
    return item;
}

// The anchor factory picks the row's group, and the id is derived from it, so one task gets a
// different id in each group.
void appendRows(QList<MacProjectColumnItem> &items, const QList<TaskItem> &tasks,
                MacListAnchor (*anchor)(const QUuid &))
{
    for (const TaskItem &task : tasks) {
        MacProjectColumnItem row;
        row.kind = MacProjectColumnItem::Kind::task;
        row.anchor = anchor(task.id);
        row.id = MacProjectColumn::itemId(*row.anchor);
        items.append(std::move(row));
    }
}

// With completed tasks but no open ones, the message says all are done rather than that there are
// none.
MacProjectColumnItem emptyState(bool hasCompleted)
{
    MacProjectColumnItem item;
    item.kind = MacProjectColumnItem::Kind::emptyState;
    item.id = QStringLiteral("empty");
    item.symbol = QStringLiteral("checkmark.circle");
    if (hasCompleted) {
        item.title = QStringLiteral("Nothing left to do");
        item.message = QStringLiteral("Every task in this project is complete.");
    } else {
        item.title = QStringLiteral("No tasks yet");
        // It names the phone, not this computer: that is where the other clients run.
        item.message = QStringLiteral("Tasks added to this project on the web or on your iPhone will show up here.");
    }
    return item;
}

} // namespace

MacProjectColumn::Partition MacProjectColumn::partitionOpenTasksByRecurrence(const QList<TaskItem> &tasks)
{
    Partition partition;
    for (const TaskItem &task : tasks) {
        // A task whose completion flag is unset counts as open.
        if (task.isCompleted.value_or(false))
            continue;
        (task.recurrenceFrequency ? partition.recurring : partition.other).append(task);
    }
    return partition;
}

namespace {

using Kind = MacProjectColumnItem::Kind;

const QList<TaskItem> &activeOf(const MacProjectColumn::Inputs &inputs)
{
    static const QList<TaskItem> none;
    // A null list pointer in `Inputs` reads as empty; the function-local static outlives every
    // caller, so the returned reference stays valid.
    return inputs.activeTasks ? *inputs.activeTasks : none;
}

const QList<TaskItem> &completedOf(const MacProjectColumn::Inputs &inputs)
{
    static const QList<TaskItem> none;
    return inputs.completedTasks ? *inputs.completedTasks : none;
}

MacProjectColumnItem tasksBand(const MacProjectColumn::Inputs &inputs)
{
    // The count is the length of the whole active list, while the group bands count only its open
    // entries.
    return band(Kind::tasksBand, QStringLiteral("tasks"), QStringLiteral("Tasks"), QStringLiteral("checklist"),
                QStringLiteral("violet"), static_cast<int>(activeOf(inputs).size()), inputs.tasksExpanded);
}

MacProjectColumnItem recurringBand(int count)
{
    // Group bands have no fold state and are always marked as expanded.
    return band(Kind::groupBand, QStringLiteral("recurring"), QStringLiteral("Recurring"), QStringLiteral("repeat"),
                QStringLiteral("violet"), count, true);
}

MacProjectColumnItem otherBand(int count)
{
    return band(Kind::groupBand, QStringLiteral("other"), QStringLiteral("Other tasks"), QStringLiteral("checklist"),
                QStringLiteral("grey"), count, true);
}

MacProjectColumnItem completedBand(const MacProjectColumn::Inputs &inputs)
{
    return band(Kind::completedBand, QStringLiteral("completed"), QStringLiteral("Completed"),
                QStringLiteral("checkmark.circle"), QStringLiteral("grey"),
                static_cast<int>(completedOf(inputs).size()), inputs.showCompleted);
}

// How many open tasks each group shows, counted without copying them.
struct GroupCounts {
    int recurring = 0;
    int other = 0;
};

GroupCounts countGroups(const QList<TaskItem> &active)
{
    GroupCounts counts;
    for (const TaskItem &task : active) {
        // Uses the same open and recurring tests as `partitionOpenTasksByRecurrence`; if one
        // changes, the rows from `frame` and `taskRow` drift from `build`.
        if (!task.isCompleted.value_or(false))
            ++(task.recurrenceFrequency ? counts.recurring : counts.other);
    }
    return counts;
}

MacProjectColumnItem taskItem(const MacListAnchor &anchor)
{
    MacProjectColumnItem row;
    row.kind = Kind::task;
    row.anchor = anchor;
    row.id = MacProjectColumn::itemId(anchor);
    return row;
}

} // namespace

QList<MacProjectColumnItem> MacProjectColumn::build(const Inputs &inputs)
{
    const QList<TaskItem> &active = activeOf(inputs);
    const QList<TaskItem> &completed = completedOf(inputs);

    QList<MacProjectColumnItem> items;
    // Besides the task rows there are at most four bands or an empty state, so five extra slots
    // are enough.
    items.reserve(active.size() + completed.size() + 5);
    items.append(tasksBand(inputs));
    // A collapsed column is only the tasks band, and the completed section is hidden with it.
    if (!inputs.tasksExpanded)
        return items;

    if (active.isEmpty()) {
        items.append(emptyState(!completed.isEmpty()));
    } else {
        const Partition partition = partitionOpenTasksByRecurrence(active);
        // Without recurring tasks the open tasks are listed with no group bands at all.
        if (partition.recurring.isEmpty()) {
            appendRows(items, partition.other, &MacListAnchor::task);
        } else {
            items.append(recurringBand(static_cast<int>(partition.recurring.size())));
            appendRows(items, partition.recurring, &MacListAnchor::recurringTask);
            if (!partition.other.isEmpty()) {
                items.append(otherBand(static_cast<int>(partition.other.size())));
                appendRows(items, partition.other, &MacListAnchor::task);
            }
        }
    }

    // The completed band shows even when folded; its rows follow only while `showCompleted` is
    // set.
    if (inputs.showsCompletedSection && !completed.isEmpty()) {
        items.append(completedBand(inputs));
        if (inputs.showCompleted)
            appendRows(items, completed, &MacListAnchor::completedTask);
    }
    return items;
}

QList<MacProjectColumn::Placed> MacProjectColumn::frame(const Inputs &inputs)
{
    const QList<TaskItem> &active = activeOf(inputs);
    const QList<TaskItem> &completed = completedOf(inputs);
    // The tasks band always sits at row 0.
    QList<Placed> placed{{0, tasksBand(inputs)}};
    if (!inputs.tasksExpanded)
        return placed;
    int row = 1;
    if (active.isEmpty()) {
        placed.append({row++, emptyState(!completed.isEmpty())});
    } else {
        const GroupCounts counts = countGroups(active);
        if (counts.recurring == 0) {
            // With no recurring tasks and 3 other tasks, the rows run 1 to 3 and the completed
            // band lands at row 4.
            row += counts.other;
        } else {
            placed.append({row, recurringBand(counts.recurring)});
            // With 2 recurring and 3 other tasks: recurring band 1, its rows 2 to 3, other band 4,
            // rows 5 to 7, and the completed band at 8, just as `build` gives.
            row += 1 + counts.recurring;
            if (counts.other > 0) {
                placed.append({row, otherBand(counts.other)});
                row += 1 + counts.other;
            }
        }
    }
    if (inputs.showsCompletedSection && !completed.isEmpty())
        placed.append({row, completedBand(inputs)});
    return placed;
}

std::optional<MacProjectColumn::Placed> MacProjectColumn::taskRow(const Inputs &inputs, const QUuid &taskId)
{
    if (!inputs.tasksExpanded)
        return std::nullopt;
    const QList<TaskItem> &active = activeOf(inputs);
    const GroupCounts counts = countGroups(active);
    GroupCounts before;
    for (const TaskItem &task : active) {
        if (task.isCompleted.value_or(false)) {
            // A completed entry found in the active list has no row.
            if (task.id == taskId)
                return std::nullopt;
            continue;
        }
        const bool recurring = task.recurrenceFrequency.has_value();
        if (task.id == taskId) {
            if (counts.recurring == 0)
                return Placed{1 + before.other, taskItem(MacListAnchor::task(taskId))};
            if (recurring)
                return Placed{2 + before.recurring, taskItem(MacListAnchor::recurringTask(taskId))};
            // Past the tasks band, the recurring band, every recurring row and the other band:
            // with 2 recurring tasks, the third other task lands at 3 + 2 + 2 = 7.
            return Placed{3 + counts.recurring + before.other, taskItem(MacListAnchor::task(taskId))};
        }
        ++(recurring ? before.recurring : before.other);
    }
    // Completed rows exist only while the section is shown and unfolded.
    if (!inputs.showsCompletedSection || !inputs.showCompleted)
        return std::nullopt;
    const QList<TaskItem> &completed = completedOf(inputs);
    for (int i = 0; i < completed.size(); ++i) {
        if (completed[i].id == taskId)
            return Placed{frame(inputs).constLast().row + 1 + i, taskItem(MacListAnchor::completedTask(taskId))};
    }
    return std::nullopt;
}

std::optional<MacListAnchor> MacProjectColumn::anchorOf(const QUuid &taskId, const QList<TaskItem> &activeTasks,
                                                        const QList<TaskItem> &completedTasks)
{
    // The completed list is searched first, so a task found in both lists gets the completed
    // anchor.
    for (const TaskItem &task : completedTasks) {
        if (task.id == taskId)
            return MacListAnchor::completedTask(taskId);
    }
    for (const TaskItem &task : activeTasks) {
        if (task.id == taskId)
            return task.recurrenceFrequency ? MacListAnchor::recurringTask(taskId) : MacListAnchor::task(taskId);
    }
    return std::nullopt;
}

QString MacProjectColumn::groupBandAccessibleName(const QString &title, int count)
{
    // One task reads "Recurring, 1 task"; any other count takes the plural, as in "Other tasks, 3
    // tasks".
    return QStringLiteral("%1, %2 %3")
        .arg(title)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("task") : QStringLiteral("tasks"));
}

QString MacProjectColumn::itemId(const MacListAnchor &anchor)
{
    QString prefix;
    switch (anchor.kind()) {
    case MacListAnchor::Kind::recurringTask:
        prefix = QStringLiteral("recurringTask:");
        break;
    case MacListAnchor::Kind::completedTask:
        prefix = QStringLiteral("completedTask:");
        break;
    // Every other anchor kind gets the plain "task:" prefix.
    default:
        prefix = QStringLiteral("task:");
        break;
    }
    return prefix + UuidText::upper(anchor.id());
}
