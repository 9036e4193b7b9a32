/*
 * Pure static rules for the task detail panel: the order of its sections, the counts its subtask
 * and updates bands show, how many placeholder rows stand in for updates not yet loaded, and
 * whether the signed-in user may change a task's content. Each result depends only on the
 * arguments, so the panel can recompute them on any change.
 */
#include "ui/taskdetail/MacTaskDetailSections.h"

#include "services/domain/ProjectAssignment.h"
#include "services/domain/TaskListTexts.h"

#include <algorithm>

QList<MacTaskDetailSections::Section> MacTaskDetailSections::sections(bool allowsAssignment)
{
    // Assignees, when allowed, goes between the due date and attachments: seven sections with
    // assignment, six without.
    QList<Section> shown{Section::subtasks, Section::notes, Section::links, Section::dueDate};
    if (allowsAssignment)
        shown.append(Section::assignees);
    shown.append({Section::attachments, Section::updates});
    return shown;
}

std::optional<int> MacTaskDetailSections::subtaskBandCount(const TaskItem &task)
{
    const QList<Subtask> subtasks = decodeSubtasks(task.subtasks);
    if (subtasks.isEmpty())
        return std::nullopt;
    // Counts done subtasks only; for example three subtasks with two done gives 2, while a task
    // with no subtasks gives no count at all rather than 0.
    return static_cast<int>(std::count_if(subtasks.cbegin(), subtasks.cend(), [](const Subtask &s) { return s.done; }));
}

int MacTaskDetailSections::expectedUpdateCount(int updateRows, std::optional<int> knownCount)
{
    // Once any update row is shown nothing more is expected; before that a negative known count is
    // read as 0, so (0 rows, 4 known) gives 4 and (2 rows, 4 known) gives 0.
    return updateRows > 0 ? 0 : std::max(0, knownCount.value_or(0));
}

int MacTaskDetailSections::placeholderRowCount(int expectedUpdates)
{
    // Limits the skeleton rows to 0 through maximumPlaceholderRows, so 40 expected updates show 25
    // placeholders.
    return std::clamp(expectedUpdates, 0, maximumPlaceholderRows);
}

int MacTaskDetailSections::updatesBandCount(int updateRows, int expectedUpdates)
{
    return std::max(updateRows, expectedUpdates);
}

bool MacTaskDetailSections::canEditContent(const TaskItem &task, const std::optional<Profile> &currentProfile,
                                           const QList<Project> &ownerProjects)
{
    // The checks run in order and the first one that holds returns true; only a known profile that
    // is not assigned, in a known project, is left to projectAllowsAssignment.
    if (!currentProfile)
        return true;
    const QList<QUuid> assignees = task.assigneeIds.value_or(QList<QUuid>());
    if (assignees.contains(currentProfile->id))
        return true;
    const auto project = std::find_if(ownerProjects.cbegin(), ownerProjects.cend(),
                                      [&](const Project &candidate) { return candidate.id == task.projectId; });
    if (project == ownerProjects.cend())
        return true;
    return projectAllowsAssignment(*project, currentProfile->id, currentProfile);
}
