/*
 * Chooses the words the Status Updates page shows. It picks which content state to display from
 * the load state and builds the subtitle and confirmation texts from a task count or a task. It
 * also names the day buckets. Each function reads only its arguments.
 */
#include "ui/statusupdates/MacStatusUpdatesPageTexts.h"

#include "models/TaskItem.h"

namespace MacStatusUpdatesPageTexts {

QString content(const TaskViewLoadState &state, bool hasGroups)
{
    // Idle comes before groups, so an idle state shows the spinner even when groups are at hand.
    if (state.is(TaskViewLoadState::Kind::idle))
        return QStringLiteral("spinner");
    // Any other kind with groups shows the list, so a reload or an error keeps the rows on screen.
    if (hasGroups)
        return QStringLiteral("list");
    switch (state.kind) {
    case TaskViewLoadState::Kind::loading:
        return QStringLiteral("spinner");
    case TaskViewLoadState::Kind::loaded:
        return QStringLiteral("empty");
    case TaskViewLoadState::Kind::error:
        return QStringLiteral("error");
    // Idle was handled above; this case only completes the switch and falls through to the spinner
    // below.
    case TaskViewLoadState::Kind::idle:
        break;
    }
    // Reached for idle and for any value outside the enumerators.
    return QStringLiteral("spinner");
}

QString subtitle(int taskCount)
{
    // Zero and negative counts give an empty string.
    if (taskCount < 1)
        return {};
    if (taskCount == 1)
        return QStringLiteral("1 task with new updates");
    return QString::number(taskCount) + QStringLiteral(" tasks with new updates");
}

QString markAllConfirmationMessage(int taskCount)
{
    if (taskCount == 1)
        return QStringLiteral("This task will leave Status Updates until somebody posts again.");
    // Every count other than 1, zero included, takes the plural; for example 3 gives "These 3
    // tasks will leave Status Updates until somebody posts again."
    return QStringLiteral("These ") + QString::number(taskCount)
        + QStringLiteral(" tasks will leave Status Updates until somebody posts again.");
}

QString deleteConfirmationTitle(const std::optional<TaskItem> &target)
{
    if (!target)
        return QStringLiteral("Delete task?");
    // Curly quotes go around the title; a task titled Report gives Delete “Report”?
    return QStringLiteral("Delete \u201C") + target->title + QStringLiteral("\u201D?");
}

QString deleteConfirmationMessage(const std::optional<TaskItem> &target)
{
    // The longer warning needs a target with a recurrence frequency that is not known to be
    // completed; an unknown completion state counts as active.
    if (target && target->recurrenceFrequency && !target->isCompleted.value_or(false))
        return QStringLiteral("Deleting an active recurring task stops its future occurrences. Completed occurrences "
                              "stay in history. This cannot be undone.");
    return QStringLiteral("This cannot be undone.");
}

QString bucketTitle(MacUpdatesBucket bucket)
{
    switch (bucket) {
    case MacUpdatesBucket::today:
        return QStringLiteral("Today");
    case MacUpdatesBucket::yesterday:
        return QStringLiteral("Yesterday");
    case MacUpdatesBucket::thisWeek:
        return QStringLiteral("This Week");
    // Older breaks out so that the final return also covers values outside the enumerators.
    case MacUpdatesBucket::older:
        break;
    }
    return QStringLiteral("Older");
}

} // namespace MacStatusUpdatesPageTexts
