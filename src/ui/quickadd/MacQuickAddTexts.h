#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The texts the quick-add composer shows and logs, computed from the draft.
namespace MacQuickAddTexts {

// "Ann and Bob are not on this Northwind project and were removed."; empty for nobody.
QString removedPeopleNotice(const QList<Profile> &people, const std::optional<Project> &selectedProject);
// "Assign", "1 assigned", "2 assigned".
QString assigneeSummary(qsizetype count);
// "Due", or the due day as an abbreviated month and day.
QString dueLabel(const std::optional<Timestamp> &dueDate, const CalendarContext &calendar);
bool hasNote(const QString &notes);
// The first line of the note that has text, or "Add a note to this task".
QString noteSummary(const QString &notes);
QString repeatTitle(TaskRecurrenceFrequency frequency);
QString repeatLabel(const std::optional<TaskRecurrenceFrequency> &frequency);
QString projectChipHelp(const std::optional<QString> &lockedPersonalLabel,
                        const std::optional<QString> &externalOrganization);
QString assigneeChipHelp(bool laneLocked, bool hasProject);
QString repeatHelp(bool hasDueDate);
// A lane chip's label: "My Pipeline" for the viewer, else the first word of the name.
QString laneChipLabel(const Profile &person, bool isViewer);
QString laneChipHelp(const Profile &person, bool isViewer, bool isLockOwner);
QString projectSuggestionDetail(const Project &project, const std::optional<QString> &externalOrganization);
QString failedPlacements(int count);
// The debug line written when the composer created a task.
QString createdLogLine(const TaskItem &task, const CalendarContext &calendar);

} // namespace MacQuickAddTexts
