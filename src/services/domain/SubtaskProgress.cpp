#include "services/domain/SubtaskProgress.h"

#include "services/domain/TaskListTexts.h"

#include <algorithm>

std::optional<SubtaskProgress> subtaskProgress(const std::optional<QString> &subtasksText)
{
    // Every unreadable text decodes as empty, which shows no progress either.
    const QList<Subtask> entries = decodeSubtasks(subtasksText);
    if (entries.isEmpty())
        return std::nullopt;
    const auto done = std::count_if(entries.cbegin(), entries.cend(), [](const Subtask &entry) { return entry.done; });
    return SubtaskProgress{qint64(done), qint64(entries.size())};
}
