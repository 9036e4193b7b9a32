#pragma once

#include "ui/shell/MacListAnchor.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One element of a project page's task column: the "Tasks" band, a "Recurring" or "Other tasks"
// band, the empty state, the "Completed" band or a task row. Its id is stable across rebuilds and
// unique in the column; a task row's id names its group, so a task moving from the open to the
// completed list is a new row. A task row keeps only its anchor: the task itself is read from the
// page's view model when the row is drawn.
struct MacProjectColumnItem {
    enum class Kind { tasksBand, groupBand, emptyState, completedBand, task };

    Kind kind = Kind::task;
    QString id;
    // Bands and the empty state.
    QString title;
    QString message;
    QString symbol;
    // "violet" or "grey".
    QString accent;
    int count = 0;
    // The tasks band and the completed band: whether they are open.
    bool isExpanded = false;
    std::optional<MacListAnchor> anchor;

    friend bool operator==(const MacProjectColumnItem &, const MacProjectColumnItem &) = default;
};
