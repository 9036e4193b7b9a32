#include "ui/pipeline/MacPipelineCardMenu.h"

#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineView.h"

MacPipelineCardMenu::MacPipelineCardMenu(MacPipelineView &page) : m_page(page)
{
}

MacTaskContextMenu MacPipelineCardMenu::menuFor(const Card &card, MacQuickAddPeople roster,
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
    m_page.setCardDueDate(task, pick);
}

void MacPipelineCardMenu::assign(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    m_page.assignCard(task, assigneeIds);
}

void MacPipelineCardMenu::ping(const TaskItem &task)
{
    m_page.pingCard(task);
}

void MacPipelineCardMenu::requestDelete(const QList<TaskItem> &tasks)
{
    if (!tasks.isEmpty())
        m_page.requestDelete(UuidText::upper(tasks.first().id));
}

void MacPipelineCardMenu::moveToProject(const TaskItem &task, const Project &project)
{
    m_page.moveCard(task, project);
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
