/*
 * Turns the page's filter, load state and task lists into the strings, symbol names and content
 * choice the view shows. Every function is static and depends only on its arguments. content picks
 * what fills the page, and contentName and messageState turn that choice into the view's name and
 * its message. title feeds both the page heading and the error state's title.
 */
#include "ui/taskpages/MacTasksPageTexts.h"

#include <algorithm>

QString MacTasksPageTexts::title(const std::optional<SmartFilter> &filter)
{
    return filter ? filter->title() : QStringLiteral("All Tasks");
}

QString MacTasksPageTexts::countsLine(int taskCount, int groupCount)
{
    // Zero or negative task counts give an empty line rather than "0 tasks".
    if (taskCount < 1)
        return {};
    // Only a count of exactly one is singular: 3 tasks in 1 group read "3 tasks across 1 project",
    // and a group count of 0 reads "0 projects".
    const QString tasks = taskCount == 1 ? QStringLiteral("1 task") : QStringLiteral("%1 tasks").arg(taskCount);
    const QString projects =
        groupCount == 1 ? QStringLiteral("1 project") : QStringLiteral("%1 projects").arg(groupCount);
    return tasks + QStringLiteral(" across ") + projects;
}

MacTasksPageTexts::Content MacTasksPageTexts::content(const TaskViewLoadState &state, bool hasGroups)
{
    using Kind = TaskViewLoadState::Kind;
    // Groups already loaded win over the load state, so a reload or a failed refresh keeps the
    // list on screen. Without groups, idle and loading show the spinner, a finished load shows the
    // empty state, and a failure shows the error state.
    switch (state.kind) {
    case Kind::idle:
        return Content::spinner;
    case Kind::loading:
        return hasGroups ? Content::list : Content::spinner;
    case Kind::loaded:
        return hasGroups ? Content::list : Content::empty;
    case Kind::error:
        return hasGroups ? Content::list : Content::error;
    }
    // Reached only for a kind outside the enum's listed values.
    return Content::spinner;
}

QString MacTasksPageTexts::contentName(Content content)
{
    switch (content) {
    case Content::spinner:
        return QStringLiteral("spinner");
    case Content::list:
        return QStringLiteral("list");
    case Content::empty:
        return QStringLiteral("empty");
    case Content::error:
        // error falls through to the shared return below, which also covers any value outside the
        // enum.
        break;
    }
    return QStringLiteral("error");
}

MacTasksPageTexts::Message MacTasksPageTexts::messageState(Content content, const std::optional<SmartFilter> &filter,
                                                           const QString &loadError)
{
    // Only the error content uses loadError; every other content, including spinner and list, gets
    // the empty state.
    return content == Content::error ? errorState(filter, loadError) : emptyState(filter);
}

QString MacTasksPageTexts::selectButtonSymbol(bool isSelectMode)
{
    return isSelectMode ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checklist");
}

QString MacTasksPageTexts::selectButtonHelp(bool isSelectMode)
{
    return isSelectMode ? QStringLiteral("Stop selecting (Ctrl+Shift+S)")
                        : QStringLiteral("Select tasks (Ctrl+Shift+S)");
}

MacTasksPageTexts::Message MacTasksPageTexts::emptyState(const std::optional<SmartFilter> &filter)
{
    // The unfiltered page has its own symbol and wording.
    if (!filter)
        return {QStringLiteral("checkmark.circle"), QStringLiteral("All clear"),
                QStringLiteral("There are no active tasks in any of your projects.")};
    // Every filtered case, including the placeholders, takes its symbol from the filter.
    const QString symbol = filter->emptyStateSymbolName();
    switch (*filter) {
    case SmartFilter::important:
        return {symbol, QStringLiteral("No high priority tasks"),
                QStringLiteral("Mark tasks as important using the star icon next to each task.")};
    case SmartFilter::assigned:
        return {symbol, QStringLiteral("No assignments"), QStringLiteral("Tasks assigned to you will appear here.")};
    case SmartFilter::unassigned:
        return {symbol, QStringLiteral("Nothing unassigned"),
                QStringLiteral("Every active team task has an assignee.")};
    case SmartFilter::overdue:
        return {symbol, QStringLiteral("Nothing overdue"), QStringLiteral("Every team task is on time. Nice.")};
    case SmartFilter::thisWeek:
        return {symbol, QStringLiteral("Nothing to show for this week"),
                QStringLiteral("Team tasks with due dates and completions this week appear here. Personal tasks stay "
                               "on Home.")};
    case SmartFilter::stale:
        return {symbol, QStringLiteral("Nothing stale"),
                QStringLiteral("All tasks have been touched within the last 7 days.")};
    case SmartFilter::pipeline:
        return {symbol, QStringLiteral("Nothing added yet"),
                QStringLiteral("A PM decides what each person does next. Open a pipeline and add something from "
                               "their assigned list.")};
    // These filters share the generic "Coming soon" message below.
    case SmartFilter::statusUpdates:
    case SmartFilter::calendar:
    case SmartFilter::trackers:
    case SmartFilter::activity:
    case SmartFilter::notifications:
        break;
    }
    return {symbol, QStringLiteral("Nothing here"), QStringLiteral("Coming soon.")};
}

MacTasksPageTexts::Message MacTasksPageTexts::errorState(const std::optional<SmartFilter> &filter,
                                                         const QString &message)
{
    // The title reuses the page title, for example "Could not load All Tasks" without a filter.
    return {QStringLiteral("exclamationmark.triangle"), QStringLiteral("Could not load ") + title(filter), message};
}

MacTasksPageTexts::WeekHeading MacTasksPageTexts::weekHeading(ThisWeekTaskBucket bucket)
{
    switch (bucket) {
    case ThisWeekTaskBucket::today:
        return {QStringLiteral("Today"), QStringLiteral("calendar"), TaskGroupTone::amber};
    case ThisWeekTaskBucket::tomorrow:
        return {QStringLiteral("Tomorrow"), QStringLiteral("calendar.badge.clock"), TaskGroupTone::sky};
    case ThisWeekTaskBucket::thisWeek:
        return {QStringLiteral("This Week"), QStringLiteral("calendar.day.timeline.left"), TaskGroupTone::violet};
    case ThisWeekTaskBucket::nextWeek:
        return {QStringLiteral("Next Week"), QStringLiteral("calendar.badge.plus"), TaskGroupTone::indigo};
    case ThisWeekTaskBucket::completedThisWeek:
        // completedThisWeek and any unlisted value share the emerald heading below.
        break;
    }
    return {QStringLiteral("Completed this week"), QStringLiteral("checkmark.circle"), TaskGroupTone::emerald};
}

QString MacTasksPageTexts::deleteTitle(const QList<TaskItem> &targets)
{
    // A single target is named in curly quotes; any other count, including zero, reads "Delete N
    // tasks?".
    if (targets.size() == 1)
        return QStringLiteral("Delete \u201C") + targets.first().title + QStringLiteral("\u201D?");
    return QStringLiteral("Delete %1 tasks?").arg(targets.size());
}

QString MacTasksPageTexts::deleteMessage(const QList<TaskItem> &targets)
{
    // The stronger warning applies if any target repeats and is not known to be completed; a
    // missing completion flag counts as not completed.
    const bool stopsRepeats = std::any_of(targets.cbegin(), targets.cend(), [](const TaskItem &task) {
        return task.recurrenceFrequency.has_value() && !task.isCompleted.value_or(false);
    });
    if (stopsRepeats)
        return QStringLiteral("Deleting an active recurring task stops its future occurrences. Completed occurrences "
                              "stay in history. This cannot be undone.");
    return QStringLiteral("This cannot be undone.");
}

QString MacTasksPageTexts::filterKey(const std::optional<SmartFilter> &filter)
{
    // Filters are keyed by their id, and the unfiltered page uses "all".
    return filter ? filter->id() : QStringLiteral("all");
}
