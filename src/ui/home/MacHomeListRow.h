#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"

#include <QtCore/QString>

#include <optional>

// One line of My Home's list: a section band, a tracker row, a task row, a personal project's
// title bar, a placeholder of an empty section, or the line shown while completed tasks load.
// Everything a line shows is worked out here; the view only lays it out.
struct MacHomeListRow {
    enum class Kind { band, tracker, task, project, empty, loading };

    Kind kind = Kind::band;
    QString key;
    // "personalTrackers", "personalTasks", "neutral" or "personalProjects": a Theme.sectionAccent.
    QString accent;
    QString symbol;
    QString title;
    // Band count (-1 shows none), tracker target, or project task count.
    int count = -1;
    // Empty states: the message and the action ("addTask", "addProject" or none).
    QString message;
    QString actionTitle;
    QString action;
    // Bands: the eye toggle of the completed tasks, the add button and the disclosure.
    bool showsEye = false;
    QString eyeSymbol;
    QString eyeHelp;
    bool eyeActive = false;
    QString addHelp;
    QString addAction;
    bool addEnabled = true;
    bool isExpandable = false;
    bool isExpanded = false;
    QString bandHelp;
    // Trackers, tasks and projects: the row's id.
    QString itemId;
    // Trackers.
    QString progress;
    QString progressHelp;
    double ratio = 0;
    QString dueLine;
    QString chip;
    QString chipTone;
    bool isHovering = false;
    bool canRemove = false;
    // Tasks.
    bool isCompleted = false;
    bool isPriority = false;
    QString color;
    // Tasks, as the shared task row shows them.
    std::optional<TaskItem> task;
    TaskRowMeta meta;
    std::optional<MacStatusUpdatePreview> latestUpdatePreview;
    // Projects.
    QString icon;
    QString menuHelp;
    bool menuEnabled = true;

    friend bool operator==(const MacHomeListRow &, const MacHomeListRow &) = default;
};
