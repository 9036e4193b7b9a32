#pragma once

#include "viewmodels/statusupdates/MacUpdatesBucket.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QString>

#include <optional>

struct TaskItem;

// What the Status Updates page says and which of its states it shows.
namespace MacStatusUpdatesPageTexts {

// "spinner", "list", "empty" or "error": idle always spins; with groups the list shows.
QString content(const TaskViewLoadState &state, bool hasGroups);
// Empty below 1, "1 task with new updates", "N tasks with new updates".
QString subtitle(int taskCount);
QString markAllConfirmationMessage(int taskCount);
QString deleteConfirmationTitle(const std::optional<TaskItem> &target);
QString deleteConfirmationMessage(const std::optional<TaskItem> &target);
// "Today", "Yesterday", "This Week" or "Older".
QString bucketTitle(MacUpdatesBucket bucket);

} // namespace MacStatusUpdatesPageTexts
