#pragma once

#include "models/Project.h"
#include "viewmodels/tasks/TaskViewLoadState.h"
#include "viewmodels/trackers/TrackerAttention.h"

#include <QtCore/QString>

#include <optional>

// The texts and choices of the My Home page that depend only on their inputs.
namespace MacHomePageTexts {

// "spinner", "error" or "page".
QString content(const TaskViewLoadState &state, bool hasContent);
// The phrase for the hour (0 to 23), with the first word of the profile name when there is one.
QString greeting(int hour, const std::optional<QString> &profileName);
// The page header's subtitle: open personal tasks, then personal projects when there are any.
QString countLine(int openTasks, int projects);
QString taskNoun(int count);
QString deletionTitle(const std::optional<Project> &project);
QString deletionMessage(const std::optional<Project> &project);
// The tracker's count against its target, "3 / 5 posts".
QString trackerProgress(qint64 count, qint64 target, const QString &unitLabel);
// The attention chip of a tracker row: "OVERDUE", "BEHIND PACE BY 2", … "ON TRACK".
QString attentionChip(const TrackerAttention &attention);
// The chip's colour: "danger" for the theme's danger colour, otherwise a fixed hex colour.
QString attentionTone(const TrackerAttention &attention);

} // namespace MacHomePageTexts
