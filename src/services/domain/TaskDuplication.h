#pragma once

#include "services/domain/TaskDuplicationError.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/domain/TaskDuplicationServices.h"

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

// The title with white space and line breaks trimmed; none when nothing is left.
std::optional<QString> trimmedNonEmptyTitle(const QString &title);

// The source's assignees that may still be assigned, in source order; none in a personal project.
QList<QUuid> duplicateAssigneeIds(const QList<QUuid> &sourceAssigneeIds, const QSet<QUuid> &assignableIds,
                                  bool isPersonalProject);

// Creates a copy of `source` in its project under the confirmed title. The session is checked
// before the insert (a change fails with sessionChangedBeforeCreate), after it and at the end (a
// change gives createdBeforeSessionChanged). The caller finds the project first and throws
// projectUnavailable itself when it has none. `services` must outlive the duplication.
QCoro::Task<TaskDuplicationOutcome> performTaskDuplication(TaskItem source, QString title, Project project,
                                                           TaskDuplicationServices &services);
