#pragma once

#include "models/CalendarItem.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

// One thing the calendar can show: an event (with its project, if any) or a dated task (with its
// project and the day it shows on). Entries of one item share an id; equality compares every
// value, so a list of entries changes when any row in it does. The values are shared and never
// change, so a copy (each occurrence and each placed block holds one) costs one reference.
class CalendarEntry {
public:
    enum class Kind { item, task };

    CalendarEntry();

    static CalendarEntry forItem(CalendarItem item, std::optional<Project> project);
    static CalendarEntry forTask(TaskItem task, Project project, Timestamp day);

    Kind kind() const { return m_values->kind; }
    bool isItem() const { return m_values->kind == Kind::item; }
    // Meaningful for the entry's own kind only.
    const CalendarItem &item() const { return m_values->item; }
    const TaskItem &task() const { return m_values->task; }
    const std::optional<Project> &project() const { return m_values->project; }
    Timestamp day() const { return m_values->day; }

    // "ci-" or "task-" followed by the row id in upper case.
    QString id() const;
    QString title() const;

    friend bool operator==(const CalendarEntry &a, const CalendarEntry &b);

private:
    struct Values {
        Kind kind = Kind::item;
        CalendarItem item;
        TaskItem task;
        std::optional<Project> project;
        Timestamp day;
    };
    explicit CalendarEntry(Values values);

    std::shared_ptr<const Values> m_values; // never null
};

size_t qHash(const CalendarEntry &entry, size_t seed = 0);
