#pragma once

#include "models/LinkEntry.h"
#include "models/Subtask.h"
#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What an edit or deletion of one subtask, note or link of the panel makes of the task's list.
// Each answers the whole new list, or none when nothing is to be written: an index the task no
// longer has, or a text equal to the stored one. Typed text is trimmed; an edit to blank deletes.
class TaskContentEdits {
public:
    static std::optional<QList<Subtask>> subtasksAfterEdit(const TaskItem &task, int index, const QString &text);
    static std::optional<QList<Subtask>> subtasksAfterDeletion(const TaskItem &task, int index);
    // Typed line breaks fold the note into one line.
    static std::optional<QStringList> notesAfterEdit(const TaskItem &task, int index, const QString &text);
    static std::optional<QStringList> notesAfterDeletion(const TaskItem &task, int index);
    // An address without a scheme gets "https://"; a blank title means none.
    static std::optional<QList<LinkEntry>> linksAfterEdit(const TaskItem &task, int index, const QString &url,
                                                          const std::optional<QString> &title);
    static std::optional<QList<LinkEntry>> linksAfterDeletion(const TaskItem &task, int index);
};
