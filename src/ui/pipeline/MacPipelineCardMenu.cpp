/*
 * Builds a pipeline card's context menu from the lane's row models and the board, and routes the
 * menu's choices either to the board writes or out as signals the page answers. menuFor finds the
 * card, gathers the roster and move destinations and hands them to menuOf, which remembers the
 * card; cardOf and toggleWorking read that remembered card, so they follow the last menu built.
 * The choices taking a list act on its first task only.
 */
#include "ui/pipeline/MacPipelineCardMenu.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/pipeline/MacPipelineBoardWrites.h"
#include "ui/pipeline/MacPipelineLane.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"

MacPipelineCardMenu::MacPipelineCardMenu(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

std::optional<MacTaskContextMenu> MacPipelineCardMenu::menuFor(const MacPipelineRowKey &key, const PersonPipeline *lane,
                                                               const MacPipelineLane *state, bool isExpanded)
{
    // Without a lane or its shown state there is nothing to look the card up in.
    if (!lane || !state)
        return std::nullopt;
    std::optional<Card> card;
    // Ranked rows are searched before pool rows and only the first matching card row is kept, so a
    // task in both places gives the ranked card.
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
    // The key's task is a card in neither list, so no menu is offered.
    if (!card)
        return std::nullopt;
    const TeamPipelineViewModel &board = m_parts.board;
    // The organization stays empty when there is no directory or no current profile, and is passed
    // on so to the roster split and the menu.
    const auto &profile = m_parts.directory ? m_parts.directory->currentUserProfile() : std::nullopt;
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    MacQuickAddPeople roster = splitPeopleByOrganization(board.assigneeChoices(card->task), organization,
                                                         board.projectOrganizationName(card->task));
    QList<Project> destinations;
    // Destinations are looked up only when the board writes can move tasks; otherwise the list
    // stays empty.
    if (m_parts.writes.canMoveTasks())
        destinations =
            MacTaskPageActions::taskMoveDestinations(m_parts.store->projectsForOwner(m_parts.userId), card->task);
    return menuOf(*card, std::move(roster), organization, board.sidebarSections(), std::move(destinations));
}

MacTaskContextMenu MacPipelineCardMenu::menuOf(const Card &card, MacQuickAddPeople roster,
                                               std::optional<QString> currentOrganizationName,
                                               std::optional<QList<SidebarSection>> sections,
                                               QList<Project> moveDestinations)
{
    // Remembered so later choices, which may arrive after the lanes change, act on the card this
    // menu was built for.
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

MacPipelineRowKey MacPipelineCardMenu::cardOf(const TaskItem &task) const
{
    // Before any menu was built the person id is the null uuid.
    return {m_card ? m_card->key.personId : QUuid(), task.id};
}

void MacPipelineCardMenu::toggleExpanded(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        emit expansionRequested(cardOf(tasks.first()));
}

void MacPipelineCardMenu::rename(const TaskItem &task)
{
    emit renameRequested(cardOf(task));
}

void MacPipelineCardMenu::copyTitle(const TaskItem &task)
{
    m_parts.writes.copyTitle(task.id);
}

void MacPipelineCardMenu::requestDuplicate(const TaskItem &task)
{
    emit duplicationRequested(task);
}

void MacPipelineCardMenu::toggleComplete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_parts.writes.toggleCompleted(tasks.first().id);
}

void MacPipelineCardMenu::togglePriority(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_parts.writes.togglePriority(tasks.first().id);
}

void MacPipelineCardMenu::setDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    m_parts.writes.setDueDate(task, pick);
}

void MacPipelineCardMenu::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    m_parts.writes.assign(task, assigneeIds);
}

void MacPipelineCardMenu::ping(const TaskItem &task)
{
    m_parts.writes.ping(task);
}

void MacPipelineCardMenu::requestDelete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        emit deletionRequested(tasks.first().id);
}

void MacPipelineCardMenu::moveToProject(const TaskItem &task, const Project &project)
{
    m_parts.writes.moveToProject(task, project);
}

void MacPipelineCardMenu::toggleWorking()
{
    // Reads the remembered card rather than a task argument; without one, or without a working
    // action, nothing happens.
    if (!m_card || !m_card->hasWorkingAction)
        return;
    if (m_card->workingIsActive)
        m_parts.writes.clearWorking(m_card->task.id, m_card->key.personId);
    else
        m_parts.writes.markWorking(m_card->task.id, m_card->key.personId);
}

void MacPipelineCardMenu::runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action)
{
    // E.g. from a pool card isInPipeline is false, so the task is added to that person's pipeline.
    if (action.isInPipeline)
        m_parts.writes.removeFromPipeline(task.id, action.person.id);
    else
        m_parts.writes.addToPipeline(task.id, action.person.id);
}

#include "moc_MacPipelineCardMenu.cpp"
