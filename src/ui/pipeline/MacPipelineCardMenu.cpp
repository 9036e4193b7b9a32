#include "ui/pipeline/MacPipelineCardMenu.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/pipeline/MacPipelineLane.h"
#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

#include <QtCore/QPointer>

MacPipelineCardMenu::MacPipelineCardMenu(MacPipelineView &page, const MacPipelineView::Parts &parts,
                                         MacTasksPageToast &toast)
    : m_page(page), m_parts(parts), m_toast(toast)
{
}

std::optional<MacTaskContextMenu> MacPipelineCardMenu::menuFor(const MacPipelineRowKey &key, const PersonPipeline *lane,
                                                               const MacPipelineLane *state, bool isExpanded)
{
    if (!lane || !state)
        return std::nullopt;
    std::optional<Card> card;
    for (const MacPipelineLaneRowsModel *rows : {state->rows(), state->poolRows()}) {
        for (const MacPipelineLaneRow &row : rows->rows()) {
            if (row.kind == MacPipelineLaneRow::Kind::card && row.task.id == key.taskId && !card)
                card = Card{key,
                            row.task,
                            lane->person,
                            row.slot == MacPipelineSlot::pool,
                            isExpanded,
                            row.hasWorkingAction,
                            row.workingIsActive,
                            row.pipelineActionLabel};
        }
    }
    if (!card)
        return std::nullopt;
    const TeamPipelineViewModel &board = *m_parts.model;
    const auto &profile = m_parts.directory ? m_parts.directory->currentUserProfile() : std::nullopt;
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    MacQuickAddPeople roster = splitPeopleByOrganization(board.assigneeChoices(card->task), organization,
                                                         board.projectOrganizationName(card->task));
    QList<Project> destinations;
    if (m_parts.store && m_parts.moveWriter && m_parts.activityLog)
        destinations =
            MacTaskPageActions::taskMoveDestinations(m_parts.store->projectsForOwner(m_parts.userId), card->task);
    return menuOf(*card, std::move(roster), organization, board.sidebarSections(), std::move(destinations));
}

MacTaskContextMenu MacPipelineCardMenu::menuOf(const Card &card, MacQuickAddPeople roster,
                                               std::optional<QString> currentOrganizationName,
                                               std::optional<QList<SidebarSection>> sections,
                                               QList<Project> moveDestinations)
{
    m_card = card;
    MacTaskContextMenu menu;
    menu.targets = {card.task};
    menu.allowsAssignment = true;
    menu.isExpanded = card.isExpanded;
    if (card.hasWorkingAction)
        menu.workingAction = MacTaskContextMenu::WorkingAction{card.workingIsActive};
    if (!card.pipelineActionLabel.isEmpty())
        menu.pipelineActions.append({card.pipelineActionLabel, card.lanePerson, !card.isPoolCard});
    menu.roster = std::move(roster);
    menu.currentOrganizationName = std::move(currentOrganizationName);
    menu.moveDestinations = std::move(moveDestinations);
    menu.projectPickerSections = std::move(sections);
    return menu;
}

QString MacPipelineCardMenu::personText() const
{
    return m_card ? UuidText::upper(m_card->key.personId) : QString();
}

void MacPipelineCardMenu::toggleExpanded(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.toggleCardExpansion(personText(), UuidText::upper(tasks.first().id));
}

void MacPipelineCardMenu::rename(const TaskItem &task)
{
    m_page.beginRename(personText(), UuidText::upper(task.id));
}

void MacPipelineCardMenu::copyTitle(const TaskItem &task)
{
    m_page.copyTaskTitle(UuidText::upper(task.id));
}

void MacPipelineCardMenu::requestDuplicate(const TaskItem &task)
{
    m_page.requestDuplicate(task);
}

void MacPipelineCardMenu::toggleComplete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.toggleCardCompleted(UuidText::upper(tasks.first().id));
}

void MacPipelineCardMenu::togglePriority(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.toggleCardPriority(UuidText::upper(tasks.first().id));
}

void MacPipelineCardMenu::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    zelvor::async::runInBackground(
        m_parts.model->setDueDate(task, MacTaskMenuWrites::quickDueDate(pick), task.recurrenceFrequency));
}

void MacPipelineCardMenu::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    zelvor::async::runInBackground(m_parts.model->setAssignees(task, assigneeIds));
}

void MacPipelineCardMenu::ping(const TaskItem &task)
{
    // The ping keeps the row operations it runs on; its outcome is dropped once the page is gone.
    zelvor::async::runInBackground(
        MacTaskMenuWrites::reportPing(m_parts.model->pingAssignees(task), QPointer<MacTasksPageToast>(&m_toast)));
}

void MacPipelineCardMenu::requestDelete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.requestDelete(UuidText::upper(tasks.first().id));
}

void MacPipelineCardMenu::moveToProject(const TaskItem &task, const Project &project)
{
    // The outcome, "Moved to <name>" or the move's error, goes to the page's status line.
    MacTaskMenuWrites::moveTask(task, project, {m_parts.userId, m_parts.moveWriter, m_parts.activityLog, m_parts.store},
                                &m_toast);
}

void MacPipelineCardMenu::toggleWorking()
{
    if (!m_card || !m_card->hasWorkingAction)
        return;
    const QString task = UuidText::upper(m_card->task.id);
    if (m_card->workingIsActive)
        m_page.clearWorking(personText(), task);
    else
        m_page.markWorking(personText(), task);
}

void MacPipelineCardMenu::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    const QString person = UuidText::upper(action.person.id);
    if (action.isInPipeline)
        m_page.removeFromPipeline(person, UuidText::upper(task.id));
    else
        m_page.addToPipeline(person, UuidText::upper(task.id));
}
