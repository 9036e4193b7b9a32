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
        if (task.isCompleted.value_or(false))
            continue;
        (task.recurrenceFrequency ? partition.recurring : partition.other).append(task);
    }
    return partition;
}

QList<MacProjectColumnItem> MacProjectColumn::build(const Inputs &inputs)
{
    static const QList<TaskItem> none;
    const QList<TaskItem> &active = inputs.activeTasks ? *inputs.activeTasks : none;
    const QList<TaskItem> &completed = inputs.completedTasks ? *inputs.completedTasks : none;
    using Kind = MacProjectColumnItem::Kind;

    QList<MacProjectColumnItem> items;
    items.reserve(active.size() + completed.size() + 5);
    items.append(band(Kind::tasksBand, QStringLiteral("tasks"), QStringLiteral("Tasks"), QStringLiteral("checklist"),
                      QStringLiteral("violet"), static_cast<int>(active.size()), inputs.tasksExpanded));
    if (!inputs.tasksExpanded)
        return items;

    if (active.isEmpty()) {
        items.append(emptyState(!completed.isEmpty()));
    } else {
        const Partition partition = partitionOpenTasksByRecurrence(active);
        if (partition.recurring.isEmpty()) {
            appendRows(items, partition.other, &MacListAnchor::task);
        } else {
            items.append(band(Kind::groupBand, QStringLiteral("recurring"), QStringLiteral("Recurring"),
                              QStringLiteral("repeat"), QStringLiteral("violet"),
                              static_cast<int>(partition.recurring.size()), true));
            appendRows(items, partition.recurring, &MacListAnchor::recurringTask);
            if (!partition.other.isEmpty()) {
                items.append(band(Kind::groupBand, QStringLiteral("other"), QStringLiteral("Other tasks"),
                                  QStringLiteral("checklist"), QStringLiteral("grey"),
                                  static_cast<int>(partition.other.size()), true));
                appendRows(items, partition.other, &MacListAnchor::task);
            }
        }
    }

    if (inputs.showsCompletedSection && !completed.isEmpty()) {
        items.append(band(Kind::completedBand, QStringLiteral("completed"), QStringLiteral("Completed"),
                          QStringLiteral("checkmark.circle"), QStringLiteral("grey"),
                          static_cast<int>(completed.size()), inputs.showCompleted));
        if (inputs.showCompleted)
            appendRows(items, completed, &MacListAnchor::completedTask);
    }
    return items;
}

std::optional<MacListAnchor> MacProjectColumn::anchorOf(const QUuid &taskId, const QList<TaskItem> &activeTasks,
                                                        const QList<TaskItem> &completedTasks)
{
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
    default:
        prefix = QStringLiteral("task:");
        break;
    }
    return prefix + UuidText::upper(anchor.id());
}
