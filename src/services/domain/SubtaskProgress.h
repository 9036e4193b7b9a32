#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

// A checklist's progress for a task row: ticked entries out of all entries.
struct SubtaskProgress {
    qint64 done = 0;
    qint64 total = 0;

    bool operator==(const SubtaskProgress &) const = default;
};

// None for an absent, blank, unreadable or empty checklist, so such tasks show no progress.
std::optional<SubtaskProgress> subtaskProgress(const std::optional<QString> &subtasksText);
