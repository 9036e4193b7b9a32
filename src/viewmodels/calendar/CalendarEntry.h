#pragma once

#include "models/CalendarItem.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>

// One thing the calendar can show: an event (with its project, if any) or a dated task (with its
// project and the day it shows on). Entries of one item share an id; equality compares every
// value, so a list of entries changes when any row in it does.
class CalendarEntry {
public:
    enum class Kind { item, task };

    static CalendarEntry forItem(CalendarItem item, std::optional<Project> project);
    static CalendarEntry forTask(TaskItem task, Project project, Timestamp day);

    Kind kind() const { return m_kind; }
    bool isItem() const { return m_kind == Kind::item; }
    // Meaningful for the entry's own kind only.
    const CalendarItem &item() const { return m_item; }
    const TaskItem &task() const { return m_task; }
    const std::optional<Project> &project() const { return m_project; }
    Timestamp day() const { return m_day; }

    // "ci-" or "task-" followed by the row id in upper case.
    QString id() const;
    QString title() const;

    friend bool operator==(const CalendarEntry &a, const CalendarEntry &b);

private:
    Kind m_kind = Kind::item;
    CalendarItem m_item;
    TaskItem m_task;
    std::optional<Project> m_project;
    Timestamp m_day;
};

size_t qHash(const CalendarEntry &entry, size_t seed = 0);
