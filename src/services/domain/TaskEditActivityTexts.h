#pragma once

#include "models/Profile.h"
#include "models/TaskRecurrenceFrequency.h"

#include "platform/foundation/Timestamp.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

// The activity texts of task edits. The task's update feed reads them back as sentences, so their
// wording, separators, shortening and order are shared with that reader.

// "renamed task to: " + the trimmed title shortened; none when the trimmed title is empty or equal
// to the old title.
std::optional<QString> taskRenameText(const QString &oldTitle, const QString &newTitle);

// Checklist entries compared by position: added, removed, renamed, then completed or reopened.
QStringList subtaskChangeTexts(const std::optional<QString> &oldSubtasks, const std::optional<QString> &newSubtasks);

// Note lines compared as multisets: added lines in new order, then removed lines in old order.
QStringList noteChangeTexts(const std::optional<QString> &oldNotes, const std::optional<QString> &newNotes);

// Links keyed by their lower-cased normalised URL: added links, then removed links.
QStringList linkChangeTexts(const std::optional<QString> &oldLinks, const std::optional<QString> &newLinks);

// "set due date on", "removed due date from", or none when the due date did not change.
std::optional<QString> dueDateChangeText(const std::optional<Timestamp> &oldDueDate,
                                         const std::optional<Timestamp> &newDueDate);

// "set recurrence to " + the raw value, "removed recurrence from", or none when unchanged.
std::optional<QString> recurrenceChangeText(const std::optional<TaskRecurrenceFrequency> &oldFrequency,
                                            const std::optional<TaskRecurrenceFrequency> &newFrequency);

// Assignment texts for added ids (new-list order), then removal texts for removed ids (old-list
// order); the actor is "themselves", everyone else is named from the directory's profiles.
QStringList assigneeChangeTexts(const QList<QUuid> &oldAssigneeIds, const QList<QUuid> &newAssigneeIds,
                                const QUuid &actorId, const QHash<QUuid, Profile> &profilesById);

// A person's trimmed name from the directory, "Someone" when unknown or blank.
QString activityPersonName(const QUuid &userId, const QHash<QUuid, Profile> &profilesById);
