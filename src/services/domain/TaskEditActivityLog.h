#pragma once

#include "services/domain/ActivityLogWriter.h"

#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"

#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// Leave one activity row per change of a stored task edit, for the task as it was before the
// edit. Without an actor (nobody signed in) nothing is computed or written. Rows are independent
// inserts and may be stored in any order.

void logTaskRename(ActivityLogWriter &writer, const TaskItem &task, const QString &newTitle,
                   const std::optional<QUuid> &actor);
void logSubtaskChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newSubtasks,
                       const std::optional<QUuid> &actor);
void logNoteChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newNotes,
                    const std::optional<QUuid> &actor);
void logLinkChanges(ActivityLogWriter &writer, const TaskItem &task, const std::optional<QString> &newDescription,
                    const std::optional<QUuid> &actor);
void logDueDateChange(ActivityLogWriter &writer, const TaskItem &task, const std::optional<Timestamp> &newDueDate,
                      const std::optional<QUuid> &actor);
void logRecurrenceChange(ActivityLogWriter &writer, const TaskItem &task,
                         const std::optional<TaskRecurrenceFrequency> &newFrequency, const std::optional<QUuid> &actor);

// One task row per text, with the task's title as target name; used by assignee editors.
void logTaskActivityTexts(ActivityLogWriter &writer, const QUuid &actor, const QUuid &taskId, const QString &targetName,
                          const QStringList &texts);
