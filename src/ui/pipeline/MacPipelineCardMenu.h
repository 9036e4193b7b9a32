#pragma once

#include "models/Profile.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "ui/taskrows/MacTaskMenuActions.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class DirectoryStore;
class MacDataStore;
class MacPipelineBoardWrites;
class MacPipelineLane;
class TeamPipelineViewModel;
struct PersonPipeline;

// The right-click menu of a pipeline card: the task's actions, with the working and pipeline
// actions its lane gave the card. Writes go to the board writes; the choices that change what the
// page shows (expansion, rename, duplicate sheet, delete confirmation) are requests the page
// answers. The menu acts on the card it was last built for. GUI thread.
class MacPipelineCardMenu final : public QObject, public MacTaskMenuActions {
    Q_OBJECT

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

    // All outlive this.
    struct Parts {
        QUuid userId;
        const TeamPipelineViewModel &board;
        MacPipelineBoardWrites &writes;
        MacDataStore *store = nullptr;       // none: no move destinations
        DirectoryStore *directory = nullptr; // none: no organisation split of the roster
    };

    explicit MacPipelineCardMenu(Parts parts, QObject *parent = nullptr);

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

signals:
    // Each names the card in the lane the menu was built for.
    void expansionRequested(const MacPipelineRowKey &card);
    void renameRequested(const MacPipelineRowKey &card);
    void duplicationRequested(const TaskItem &task);
    void deletionRequested(const QUuid &taskId);

private:
    // The menu of `card`, offering `roster` for assignment and `moveDestinations` for a move.
    MacTaskContextMenu menuOf(const Card &card, MacQuickAddPeople roster,
                              std::optional<QString> currentOrganizationName,
                              std::optional<QList<SidebarSection>> sections, QList<Project> moveDestinations);
    // The card of `task` in the lane the menu was built for.
    MacPipelineRowKey cardOf(const TaskItem &task) const;

    Parts m_parts;
    std::optional<Card> m_card;
};
