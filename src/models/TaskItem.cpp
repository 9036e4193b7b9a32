/*
 * Reads and writes a task as its backend JSON row, makes edited copies of it, and orders and
 * groups task lists. toJson sizes its writer from codingKeys. A new field therefore needs a
 * member, a key in codingKeys, and lines in fromJson, toJson and qHash. Each with-method copies
 * the whole task and changes only its own fields. withCompletion also clears related fields so
 * that completed tasks leave the pipeline.
 */
#include "models/TaskItem.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"
#include "platform/foundation/UuidText.h"

TaskItem TaskItem::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskItem task;
    // Only id, title, project_id and created_at are required; every other field stays absent when
    // its key is missing.
    task.id = r.required<QUuid>("id");
    task.title = r.required<QString>("title");
    task.position = r.optional<double>("position");
    task.description = r.optional<QString>("description");
    task.notes = r.optional<QString>("notes");
    task.subtasks = r.optional<QString>("subtasks");
    task.projectId = r.required<QUuid>("project_id");
    task.assigneeIds = r.optional<QList<QUuid>>("assignee_ids");
    task.isCompleted = r.optional<bool>("is_completed");
    task.isPriority = r.optional<bool>("is_priority");
    task.dueDate = r.optional<Timestamp>("due_date");
    task.recurrenceSeriesId = r.optional<QUuid>("recurrence_series_id");
    task.recurrenceFrequency = r.optional<TaskRecurrenceFrequency>("recurrence_frequency");
    // The anchor date stays backend text rather than being parsed as a Timestamp.
    task.recurrenceAnchorDate = r.optional<QString>("recurrence_anchor_date");
    task.recurrenceSourceTaskId = r.optional<QUuid>("recurrence_source_task_id");
    task.focusUntil = r.optional<Timestamp>("focus_until");
    task.createdAt = r.required<Timestamp>("created_at");
    task.completedAt = r.optional<Timestamp>("completed_at");
    task.completedBy = r.optional<QUuid>("completed_by");
    task.pipelinePosition = r.optional<double>("pipeline_position");
    task.pipelineAddedBy = r.optional<QUuid>("pipeline_added_by");
    task.pipelineAddedAt = r.optional<Timestamp>("pipeline_added_at");
    return task;
}

Json TaskItem::toJson(TimestampFormat format) const
{
    // codingKeys.size() is 22, one for each key written below; keep them in step.
    JsonObjectWriter w(format, codingKeys.size());
    w.required("id", id)
        .required("title", title)
        .optional("position", position)
        .optional("description", description)
        .optional("notes", notes)
        .optional("subtasks", subtasks)
        .required("project_id", projectId)
        .optional("assignee_ids", assigneeIds)
        .optional("is_completed", isCompleted)
        .optional("is_priority", isPriority)
        .optional("due_date", dueDate)
        .optional("recurrence_series_id", recurrenceSeriesId)
        .optional("recurrence_frequency", recurrenceFrequency)
        .optional("recurrence_anchor_date", recurrenceAnchorDate)
        .optional("recurrence_source_task_id", recurrenceSourceTaskId)
        .optional("focus_until", focusUntil)
        .required("created_at", createdAt)
        .optional("completed_at", completedAt)
        .optional("completed_by", completedBy)
        .optional("pipeline_position", pipelinePosition)
        .optional("pipeline_added_by", pipelineAddedBy)
        .optional("pipeline_added_at", pipelineAddedAt);
    return std::move(w).finish();
}

TaskItem TaskItem::withPriority(bool priority) const
{
    TaskItem copy = *this;
    copy.isPriority = priority;
    return copy;
}

TaskItem TaskItem::withSubtasks(const QString &subtasksText) const
{
    TaskItem copy = *this;
    copy.subtasks = subtasksText;
    return copy;
}

TaskItem TaskItem::withTitle(const QString &newTitle) const
{
    TaskItem copy = *this;
    copy.title = newTitle;
    return copy;
}

TaskItem TaskItem::withRecurrenceFrequency(std::optional<Timestamp> newDueDate,
                                           std::optional<TaskRecurrenceFrequency> frequency) const
{
    TaskItem copy = *this;
    copy.dueDate = newDueDate;
    copy.recurrenceFrequency = frequency;
    return copy;
}

// The list becomes present even when ids is empty, and an explicit empty list is still treated as
// unassigned by the unassigned filter.
TaskItem TaskItem::withAssigneeIds(const QList<QUuid> &ids) const
{
    TaskItem copy = *this;
    copy.assigneeIds = ids;
    return copy;
}

TaskItem TaskItem::withProjectId(const QUuid &newProjectId) const
{
    TaskItem copy = *this;
    copy.projectId = newProjectId;
    return copy;
}

// The notes become present even for empty text, which differs from leaving them absent.
TaskItem TaskItem::withNotes(const QString &notesText) const
{
    TaskItem copy = *this;
    copy.notes = notesText;
    return copy;
}

TaskItem TaskItem::withDescription(const QString &descriptionText) const
{
    TaskItem copy = *this;
    copy.description = descriptionText;
    return copy;
}

TaskItem TaskItem::withCompletion(bool completed, std::optional<Timestamp> at, const Clock &clock) const
{
    TaskItem copy = *this;
    copy.isCompleted = completed;
    if (completed) {
        // An explicit time wins; otherwise the clock is read once, here.
        copy.completedAt = at ? *at : clock.now();
        // A completed task leaves the pipeline.
        copy.pipelinePosition.reset();
        copy.pipelineAddedBy.reset();
        copy.pipelineAddedAt.reset();
    } else {
        // The pipeline fields were already cleared on completion, so a reopened task does not
        // return to the pipeline by itself.
        copy.completedAt.reset();
        copy.completedBy.reset();
    }
    return copy;
}

bool TaskItem::completedRecencyOrder(const TaskItem &a, const TaskItem &b)
{
    // A task without completedAt sorts by its creation time, so one created at 09:00 sits below
    // one completed at 10:00.
    const Timestamp aTime = a.completedAt.value_or(a.createdAt);
    const Timestamp bTime = b.completedAt.value_or(b.createdAt);
    if (aTime != bTime)
        return aTime > bTime;
    // Equal times fall back to the id text so the order stays strict; a compare result above zero
    // puts the larger id first.
    return UuidText::compare(a.id, b.id) > 0;
}

TaskItem::RecurrenceSplit TaskItem::splitOpenByRecurrence(const QList<TaskItem> &tasks)
{
    RecurrenceSplit split;
    for (const TaskItem &task : tasks) {
        // Completed tasks are dropped; an absent isCompleted counts as open.
        if (!task.isOpen())
            continue;
        (task.recurrenceFrequency ? split.recurring : split.other).push_back(task);
    }
    return split;
}

size_t qHash(const TaskItem &task, size_t seed)
{
    // Every field that == compares is hashed, so equal tasks hash equally.
    return HashBuilder(seed)
        .add(task.id)
        .add(task.title)
        .add(task.projectId)
        .add(task.assigneeIds)
        .add(task.isCompleted)
        .add(task.isPriority)
        .add(task.position)
        .add(task.description)
        .add(task.dueDate)
        .add(task.recurrenceSeriesId)
        .add(task.recurrenceFrequency)
        .add(task.recurrenceAnchorDate)
        .add(task.recurrenceSourceTaskId)
        .add(task.focusUntil)
        .add(task.subtasks)
        .add(task.notes)
        .add(task.createdAt)
        .add(task.completedAt)
        .add(task.completedBy)
        .add(task.pipelinePosition)
        .add(task.pipelineAddedBy)
        .add(task.pipelineAddedAt)
        .result();
}
