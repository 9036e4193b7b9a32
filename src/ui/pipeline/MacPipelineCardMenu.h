#pragma once

#include "models/Profile.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QString>

#include <optional>

class MacPipelineView;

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

    explicit MacPipelineCardMenu(MacPipelineView &page);

    // The menu of `card`, offering `roster` for assignment and `moveDestinations` for a move; its
    // choices come here from now on.
    MacTaskContextMenu menuFor(const Card &card, MacQuickAddPeople roster,
                               std::optional<QString> currentOrganizationName,
                               std::optional<QList<SidebarSection>> sections, QList<Project> moveDestinations);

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
    QString personText() const;

    MacPipelineView &m_page;
    std::optional<Card> m_card;
};
