/*
 * Implements the right-click menu of a Status Updates row on top of the shared task menu actions.
 * menuFor assembles the menu for one listed task from the view model, the store and the directory.
 * Each action override then does one of three things: it starts a write through the model in the
 * background, passes the work to the shared row-menu helper m_shared, or emits a request signal
 * that the page answers. Actions that take a list use only its first task. Copy, complete and
 * priority first look the task up again in the model, so a row that has left the page is ignored.
 */
#include "ui/statusupdates/MacStatusUpdatesRowMenu.h"

#include "platform/async/RunToEnd.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/TaskQuickDueDate.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <QtCore/QPointer>

#include <algorithm>

MacStatusUpdatesRowMenu::MacStatusUpdatesRowMenu(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(parts.model), m_toast(parts.toast), m_services(parts.services),
      m_shared(parts.userId, parts.services)
{
}

std::optional<TaskItem> MacStatusUpdatesRowMenu::listedTask(const TaskItem &task) const
{
    // Looks up by id only; the passed task's other fields are ignored and the model's current copy
    // is returned.
    return m_model.taskWithId(task.id);
}

std::optional<MacTaskContextMenu>
MacStatusUpdatesRowMenu::menuFor(const QUuid &taskId, const std::optional<QList<SidebarSection>> &sections) const
{
    // Binding a const reference means only the model's const members are called in this method.
    const StatusUpdatesViewModel &model = m_model;
    const std::optional<TaskItem> task = model.taskWithId(taskId);
    if (!task)
        return std::nullopt;
    MacTaskContextMenu menu;
    menu.targets = {*task};
    menu.allowsAssignment = true;
    // Marked expanded only when it is the one task the model has expanded.
    menu.isExpanded = model.expandedTaskId() == task->id;
    menu.pipelineActions = pipelineActionsFor(*task);
    menu.currentOrganizationName = m_shared.ownOrganizationName();
    // Without a directory, the roster is split from an empty list, so the menu offers nobody to
    // assign.
    menu.roster =
        splitPeopleByOrganization(model.environment().directory ? model.assigneeChoices(*task) : QList<Profile>(),
                                  menu.currentOrganizationName, model.projectOrganizationName(*task));
    // Without a store, the move destinations keep their default.
    if (m_services.store)
        menu.moveDestinations =
            MacTaskPageActions::taskMoveDestinations(m_services.store->projectsForOwner(m_userId), *task);
    // The sections pass through unchanged; they are none when the caller has none.
    menu.projectPickerSections = sections;
    return menu;
}

// The task's assignees whose pipelines the signed-in user may fill for its project, each with
// whether the task is in that pipeline now.
QList<MacTaskPipelineAction> MacStatusUpdatesRowMenu::pipelineActionsFor(const TaskItem &task) const
{
    // No pipeline entries when the task's project is not among the page's groups or there is no
    // directory.
    const std::optional<Project> project = m_model.groupProject(task.projectId);
    if (!project || !m_services.directory)
        return {};
    // Without a store the ranks are empty, so every target reads as not in the pipeline.
    const QList<TaskPipelineRank> ranks =
        m_services.store ? m_services.store->ranksForOwner(m_userId).toList() : QList<TaskPipelineRank>();
    QList<MacTaskPipelineAction> actions;
    for (const Profile &person :
         MacTaskPageActions::pipelineActionTargets(task, m_services.directory->pipelineTargets(*project))) {
        // Matches on both task and person: a rank of the signed-in user holding {task T, person P}
        // makes P's entry for T read as in the pipeline.
        const bool inPipeline = std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
            return rank.taskId == task.id && rank.userId == person.id;
        });
        actions.append({MacTaskPageActions::pipelineActionLabel(person, inPipeline, m_userId), person, inPipeline});
    }
    return actions;
}

void MacStatusUpdatesRowMenu::toggleExpanded(const QList<TaskItem> &tasks)
{
    // An empty list does nothing; otherwise only the first task is sent for expansion.
    if (!tasks.isEmpty())
        emit expansionRequested(tasks.first());
}

void MacStatusUpdatesRowMenu::rename(const TaskItem &task)
{
    emit renameRequested(task);
}

void MacStatusUpdatesRowMenu::copyTitle(const TaskItem &task)
{
    // Copies the model's current title, so an edit made since the menu opened is what gets copied;
    // a task no longer listed copies nothing.
    if (const std::optional<TaskItem> listed = listedTask(task))
        MacTaskMenuWrites::copyTitle(listed->title, m_toast);
}

void MacStatusUpdatesRowMenu::requestDuplicate(const TaskItem &task)
{
    emit duplicationRequested(task);
}

void MacStatusUpdatesRowMenu::toggleComplete(const QList<TaskItem> &tasks)
{
    // Toggles the model's current copy of the first task; the coroutine is started in the
    // background and nothing here waits for it.
    if (const std::optional<TaskItem> listed = tasks.isEmpty() ? std::nullopt : listedTask(tasks.first()))
        zelvor::async::runInBackground(m_model.toggleCompleted(*listed));
}

void MacStatusUpdatesRowMenu::togglePriority(const QList<TaskItem> &tasks)
{
    if (const std::optional<TaskItem> listed = tasks.isEmpty() ? std::nullopt : listedTask(tasks.first()))
        zelvor::async::runInBackground(m_model.togglePriority(*listed));
}

void MacStatusUpdatesRowMenu::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    // The day the choice names is the user's, in the calendar the page shows.
    const CalendarContext &calendar = m_model.environment().calendar;
    const Timestamp due = dueDate(pick, calendar.now(), calendar);
    // The task is used as passed, not looked up again, and its recurrence frequency is sent back
    // unchanged alongside the new due date.
    zelvor::async::runInBackground(m_model.setDueDate(task, due, task.recurrenceFrequency));
}

void MacStatusUpdatesRowMenu::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    // Started in the background like the other writes; nothing here waits for the result.
    zelvor::async::runInBackground(m_model.setAssignees(task, assigneeIds));
}

void MacStatusUpdatesRowMenu::ping(const TaskItem &task)
{
    // QPointers let the coroutine check, after the ping, whether the toast was destroyed while the
    // ping was in flight.
    QPointer<StatusUpdatesViewModel> model(&m_model);
    QPointer<MacTasksPageToast> toast(&m_toast);
    zelvor::async::runInBackground(
        [](QPointer<StatusUpdatesViewModel> model, QPointer<MacTasksPageToast> toast, TaskItem task) -> QCoro::Task<> {
            const PingOutcome outcome = co_await model->pingAssignees(std::move(task));
            // The outcome decides both the message and whether it shows as an error.
            if (toast)
                toast->show(NotificationAPIService::pingOutcomeMessage(outcome), outcome.showsAsError());
        }(model, toast, task));
}

void MacStatusUpdatesRowMenu::requestDelete(const QList<TaskItem> &tasks)
{
    // Only the first task is offered for deletion; the page shows the confirmation.
    if (!tasks.isEmpty())
        emit deletionRequested(tasks.first());
}

void MacStatusUpdatesRowMenu::moveToProject(const TaskItem &task, const Project &project)
{
    // The shared helper performs the move and reports to this page's toast.
    m_shared.moveTask(task, project, &m_toast);
}

void MacStatusUpdatesRowMenu::toggleWorking()
{
    // Status Updates rows offer no working-on-it entry.
}

void MacStatusUpdatesRowMenu::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    // The shared helper runs the pipeline entry and reports to this page's toast as well.
    m_shared.runPipelineEntry(task, action, &m_toast);
}

#include "moc_MacStatusUpdatesRowMenu.cpp"
