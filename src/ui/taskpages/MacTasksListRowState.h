#pragma once

#include "models/TaskItem.h"
#include "store/MacStatusUpdatePreview.h"

#include <optional>

// What a task row of the Tasks page shows beyond its row of the view model, read from the page's
// view state whenever the row is drawn: expansion, renaming, pipeline membership and the latest
// update.
class MacTasksListRowState {
public:
    virtual ~MacTasksListRowState() = default;

    virtual bool isShownExpanded(const TaskItem &task) const = 0;
    virtual bool isRenaming(const TaskItem &task) const = 0;
    virtual bool isInPipeline(const TaskItem &task) const = 0;
    virtual std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const = 0;
};
