#pragma once

#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>
#include <optional>
#include <string_view>

// One row of the backend table "tasks", identified by `id`. Only id, title, project and
// creation time are required; an absent optional is distinct from every value (an absent
// `isCompleted` is not `false`, though the rules here treat it as open).
//
// A task value is edited through the with-copies below, which leave the original unchanged;
// only the recurrence fields and `completedBy` are also assigned in place.
struct TaskItem {
    QUuid id;
    QString title;
    QUuid projectId;
    std::optional<QList<QUuid>> assigneeIds;
    std::optional<bool> isCompleted;
    std::optional<bool> isPriority;
    std::optional<double> position;
    std::optional<QString> description; // the task's links (task-link text)
    std::optional<Timestamp> dueDate;
    std::optional<QUuid> recurrenceSeriesId;
    std::optional<TaskRecurrenceFrequency> recurrenceFrequency;
    std::optional<QString> recurrenceAnchorDate; // as the backend stores it
    std::optional<QUuid> recurrenceSourceTaskId;
    std::optional<Timestamp> focusUntil;
    std::optional<QString> subtasks; // the checklist as JSON text
    std::optional<QString> notes;    // one note per line
    Timestamp createdAt;
    std::optional<Timestamp> completedAt;
    std::optional<QUuid> completedBy;
    std::optional<double> pipelinePosition; // present: the task is in the pipeline
    std::optional<QUuid> pipelineAddedBy;
    std::optional<Timestamp> pipelineAddedAt;

    // The JSON keys in the order decoding reads and encoding writes them.
    static constexpr std::array<std::string_view, 22> codingKeys{
        "id",
        "title",
        "position",
        "description",
        "notes",
        "subtasks",
        "project_id",
        "assignee_ids",
        "is_completed",
        "is_priority",
        "due_date",
        "recurrence_series_id",
        "recurrence_frequency",
        "recurrence_anchor_date",
        "recurrence_source_task_id",
        "focus_until",
        "created_at",
        "completed_at",
        "completed_by",
        "pipeline_position",
        "pipeline_added_by",
        "pipeline_added_at",
    };

    // Throws JsonDecodingError naming the key; nothing is defaulted or repaired.
    static TaskItem fromJson(const JsonView &json, TimestampFormat format);
    // The required fields always, the optional ones only when present, never a null.
    Json toJson(TimestampFormat format) const;

    TaskItem withPriority(bool priority) const;
    TaskItem withSubtasks(const QString &subtasksText) const;
    TaskItem withTitle(const QString &newTitle) const;
    // Sets both the due date and the repeat; absent values clear them.
    TaskItem withRecurrenceFrequency(std::optional<Timestamp> newDueDate,
                                     std::optional<TaskRecurrenceFrequency> frequency) const;
    TaskItem withAssigneeIds(const QList<QUuid> &ids) const;
    TaskItem withProjectId(const QUuid &newProjectId) const;
    TaskItem withNotes(const QString &notesText) const;
    TaskItem withDescription(const QString &descriptionText) const;
    // Completing stamps `completedAt` (the given time, else the clock's now), keeps `completedBy`
    // and takes the task out of the pipeline; reopening clears `completedAt` and `completedBy`
    // and keeps the pipeline fields.
    TaskItem withCompletion(bool completed, std::optional<Timestamp> at, const Clock &clock) const;

    bool isOpen() const { return !isCompleted.value_or(false); }

    // Newest completion first (creation time when there is none), then id text descending:
    // the order completed tasks are read from the backend. Strict.
    static bool completedRecencyOrder(const TaskItem &a, const TaskItem &b);

    struct RecurrenceSplit {
        QList<TaskItem> recurring;
        QList<TaskItem> other;
    };
    // The open tasks, repeating ones apart from the rest, each in input order.
    static RecurrenceSplit splitOpenByRecurrence(const QList<TaskItem> &tasks);

    friend bool operator==(const TaskItem &, const TaskItem &) = default;
};

size_t qHash(const TaskItem &task, size_t seed = 0);
