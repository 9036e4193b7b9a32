#pragma once

#include "models/Profile.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/pipeline/MacPipelineView.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QString>

#include <optional>

class MacPipelineLane;
class MacTasksPageToast;
struct PersonPipeline;

// The right-click menu of a pipeline card: the task's actions, with the working and pipeline
// actions its lane gave the card, and what each choice does on the page. The menu acts on the
// card it was last built for. GUI thread.
class MacPipelineCardMenu final : public MacTaskMenuActions {
public:
    // The card as its lane shows it.
    struct Card {
        MacPipelineRowKey key;
        TaskItem task;
        Profile lanePerson;
        bool isPoolCard = false;
        bool isExpanded = false;
        bool hasWorkingAction = false;
        bool workingIsActive = false;
        QString pipelineActionLabel; // empty: the lane offers no pipeline action
    };

    // `parts` are the page's; they and `toast` outlive this.
    MacPipelineCardMenu(MacPipelineView &page, const MacPipelineView::Parts &parts, MacTasksPageToast &toast);

    // The menu of the card `key` as `state` shows it in `lane`; its choices come here from now on.
    // None when the lane shows no such card.
    std::optional<MacTaskContextMenu> menuFor(const MacPipelineRowKey &key, const PersonPipeline *lane,
                                              const MacPipelineLane *state, bool isExpanded);

    void toggleExpanded(const QList<TaskItem> &tasks) override;
    void rename(const TaskItem &task) override;
    void copyTitle(const TaskItem &task) override;
    void requestDuplicate(const TaskItem &task) override;
    void toggleComplete(const QList<TaskItem> &tasks) override;
    void togglePriority(const QList<TaskItem> &tasks) override;
    void setDueDate(const TaskItem &task, TaskQuickDueDate pick) override;
    void assign(const TaskItem &task, const QList<QUuid> &assigneeIds) override;
    void ping(const TaskItem &task) override;
    void requestDelete(const QList<TaskItem> &tasks) override;
    void moveToProject(const TaskItem &task, const Project &project) override;
    void toggleWorking() override;
    void runPipelineAction(const TaskItem &task, const MacTaskPipelineAction &action) override;

private:
    // The menu of `card`, offering `roster` for assignment and `moveDestinations` for a move.
    MacTaskContextMenu menuOf(const Card &card, MacQuickAddPeople roster,
                              std::optional<QString> currentOrganizationName,
                              std::optional<QList<SidebarSection>> sections, QList<Project> moveDestinations);
    QString personText() const;

    MacPipelineView &m_page;
    const MacPipelineView::Parts &m_parts;
    MacTasksPageToast &m_toast;
    std::optional<Card> m_card;
};
