/*
 * Turns a stored task edit into activity rows. Each public function returns early when there is no
 * actor, asks the TaskEditActivityTexts builders for the change texts between the task's current
 * field and the new value, and passes them to logTaskActivityTexts, which writes one task-targeted
 * row per text through the writer. Due date and recurrence yield at most one text and go through
 * logOptional, while subtask, note and link edits can yield any number of rows, including none.
 */
#include "services/domain/TaskEditActivityLog.h"

#include "services/domain/TaskEditActivityTexts.h"
#include "services/domain/TextTrimming.h"

// An empty list writes nothing; otherwise each text becomes its own writer.log call, in list
// order.
void logTaskActivityTexts(ActivityLogWriter &writer, const QUuid &actor, const QUuid &taskId, const QString &targetName,
                          const QStringList &texts)
{
    for (const QString &text : texts)
        writer.log(actor, text, ActivityEvent::TargetType::task, taskId, targetName);
}

namespace {

void logOptional(ActivityLogWriter &writer, const TaskItem &task, const QUuid &actor,
                 const std::optional<QString> &text)
{
    if (text)
        logTaskActivityTexts(writer, actor, task.id, task.title, {*text});
}

} // namespace

// The rename row's target name is the new trimmed title, while every other function here uses the
// task's old title.
void logTaskRename(ActivityLogWriter &writer, const TaskItem &task, const QString &newTitle,
                   const std::optional<QUuid> &actor)
{
    if (!actor)
        return;
    // taskRenameText gives none for a blank or unchanged title, so such a rename writes no row.
    if (const std::optional<QString> text = taskRenameText(task.title, newTitle))
        logTaskActivityTexts(writer, *actor, task.id, fullyTrimmed(newTitle), {*text});
}

// The list-valued changes may produce several texts, and each one becomes a separate row.
void logSubtaskChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newSubtasks,
                       const std::optional<QUuid> &actor)
{
    if (actor)
        logTaskActivityTexts(writer, *actor, task.id, task.title, subtaskChangeTexts(task.subtasks, newSubtasks));
}

void logNoteChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newNotes,
                    const std::optional<QUuid> &actor)
{
    if (actor)
        logTaskActivityTexts(writer, *actor, task.id, task.title, noteChangeTexts(task.notes, newNotes));
}

void logLinkChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newDescription,
                    const std::optional<QUuid> &actor)
{
    if (actor)
        logTaskActivityTexts(writer, *actor, task.id, task.title, linkChangeTexts(task.description, newDescription));
}

// Only the new due date is passed on; the old one is read from the task as it was before the edit.
void logDueDateChange(ActivityLogWriter &writer, const TaskItem &task, const std::optional<Timestamp> &newDueDate,
                      const std::optional<QUuid> &actor)
{
    if (actor)
        logOptional(writer, task, *actor, dueDateChangeText(task.dueDate, newDueDate));
}

void logRecurrenceChange(ActivityLogWriter &writer, const TaskItem &task,
                         const std::optional<TaskRecurrenceFrequency> &newFrequency, const std::optional<QUuid> &actor)
{
    if (actor)
        logOptional(writer, task, *actor, recurrenceChangeText(task.recurrenceFrequency, newFrequency));
}
