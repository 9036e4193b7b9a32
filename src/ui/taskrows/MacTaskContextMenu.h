#pragma once

#include "models/SidebarSection.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "ui/taskrows/MacTaskMenuActions.h"
#include "ui/taskrows/MacTaskMenuEntry.h"
#include "ui/taskrows/MacTaskPipelineAction.h"

#include <QtCore/QStringList>

#include <optional>

// The right-click menu of a task row: which entries show, with which titles, symbols and enabled
// states, for the tasks it acts on; and what choosing an entry asks of the page. The roster and
// the move destinations are read when the menu is built; every toggle's state is the task's as
// it was then.
class MacTaskContextMenu {
public:
    struct WorkingAction {
        bool isActive = false;
    };

    QList<TaskItem> targets;
    bool allowsAssignment = false;
    bool isExpanded = false;
    std::optional<WorkingAction> workingAction;
    QList<MacTaskPipelineAction> pipelineActions; // in display order
    MacQuickAddPeople roster;
    std::optional<QString> currentOrganizationName;
    QList<Project> moveDestinations;
    std::optional<QList<SidebarSection>> projectPickerSections;

    QList<MacTaskMenuEntry> entries() const;
    // Runs the entry `id` of entries() against `actions`; an unknown or disabled id does nothing.
    void choose(const QString &id, MacTaskMenuActions &actions) const;

private:
    const TaskItem &single() const { return targets.first(); }
    bool allCompleted() const;
    QList<MacTaskMenuEntry> assignEntries() const;
    QList<MacTaskMenuEntry> moveEntries() const;
    void choosePipeline(const QString &id, MacTaskMenuActions &actions) const;
    bool chooseAssignment(const QString &id, MacTaskMenuActions &actions) const;
    bool chooseMove(const QString &id, MacTaskMenuActions &actions) const;
};
