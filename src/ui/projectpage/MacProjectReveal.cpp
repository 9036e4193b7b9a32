/*
 * Decides, from a reveal request and a snapshot of the project page, what the page must do to show
 * a task: expand sections, fetch completed tasks, scroll to an anchor or resolve a notification's
 * task. It returns plain decisions and leaves acting on them to the caller. afterCompletedFetch
 * decides how a pending reveal goes on once a completed fetch ends.
 */
#include "ui/projectpage/MacProjectReveal.h"

#include "ui/projectpage/MacProjectColumn.h"

namespace {

std::optional<TaskItem> findTask(const QUuid &taskId, const QList<TaskItem> &active, const QList<TaskItem> &completed)
{
    // Active tasks are searched before completed ones, so the first match wins.
    for (const QList<TaskItem> *list : {&active, &completed}) {
        for (const TaskItem &task : *list) {
            if (task.id == taskId)
                return task;
        }
    }
    return std::nullopt;
}

} // namespace

MacProjectReveal::Attempt MacProjectReveal::attempt(const std::optional<MacTaskReveal> &request, const Page &page)
{
    Attempt attempt;
    // No request, or a request for another project, returns the attempt untouched.
    if (!request || request->projectId != page.projectId)
        return attempt;
    static const QList<TaskItem> none;
    const QList<TaskItem> &active = page.activeTasks ? *page.activeTasks : none;
    const QList<TaskItem> &completed = page.completedTasks ? *page.completedTasks : none;
    attempt.handled = true;
    attempt.expandTasks = page.tasksCollapsed;
    // requested limits each reveal to one completed fetch, and a notification lookup is skipped
    // once a fetch has been asked for.
    bool requested = page.didRequestCompletedForReveal;
    if (request->isCompleted) {
        attempt.openCompletedSection = !page.showsCompletedSection;
        attempt.unfoldCompleted = !page.showCompleted;
        if (completed.isEmpty() && !requested) {
            attempt.fetchCompleted = true;
            requested = true;
        }
    }
    attempt.found = findTask(request->taskId, active, completed);
    if (attempt.found) {
        attempt.anchor = MacProjectColumn::anchorOf(request->taskId, active, completed);
        return attempt;
    }
    // Not held: a plain request waits for the next change of the lists; a notification's asks
    // the store for its task once.
    if (request->notificationActivationId && !requested)
        attempt.resolveNotificationTask = true;
    return attempt;
}

MacProjectReveal::AfterFetch MacProjectReveal::afterCompletedFetch(const MacTaskReveal &fetchedFor,
                                                                   const std::optional<MacTaskReveal> &current,
                                                                   bool completedKnown)
{
    // A fetch that finishes after the request moved to another task stops without acting.
    if (!current || current->taskId != fetchedFor.taskId)
        return AfterFetch::stop;
    if (!fetchedFor.notificationActivationId)
        return completedKnown ? AfterFetch::dropAsGone : AfterFetch::keepAsUnloaded;
    return completedKnown ? AfterFetch::resolveNotificationTask : AfterFetch::keepPending;
}

QString MacProjectReveal::goneMessage(const QString &projectName)
{
    return QStringLiteral("That task is no longer in %1.").arg(projectName);
}

QString MacProjectReveal::unloadedMessage()
{
    return QStringLiteral("Completed tasks could not be loaded. Try again.");
}

QString MacProjectReveal::unavailableMessage()
{
    return QStringLiteral("That task is no longer available.");
}
