#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>

#include <optional>

// What the task detail panel shows, top to bottom, and the counts its section bands announce.
class MacTaskDetailSections {
public:
    enum class Section { subtasks, notes, links, dueDate, assignees, attachments, updates };

    static constexpr int maximumPlaceholderRows = 25;

    // Every section in its place; the Assignees section only where the page allows assignment.
    static QList<Section> sections(bool allowsAssignment);

    // The number of done subtasks; none when the task has no subtasks.
    static std::optional<int> subtaskBandCount(const TaskItem &task);
    // Updates the panel expects before they load: none once an update row is shown, else the
    // directory's count for the task.
    static int expectedUpdateCount(int updateRows, std::optional<int> knownCount);
    static int placeholderRowCount(int expectedUpdates);
    // The Updates band's count: the rows shown or the known count, whichever is larger.
    static int updatesBandCount(int updateRows, int expectedUpdates);

    // Whether the signed-in user may add, edit and delete the task's subtasks, notes and links:
    // when nobody is known, when assigned, when the project is not (yet) known, and otherwise
    // when they may be assigned in the project.
    static bool canEditContent(const TaskItem &task, const std::optional<Profile> &currentProfile,
                               const QList<Project> &ownerProjects);
};
