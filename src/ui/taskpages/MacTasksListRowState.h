#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"

#include <optional>

// What a task row of the Tasks page shows beyond the task itself, read from the page whenever the
// row is drawn: expansion, selection, renaming, pipeline membership, people and the latest update.
class MacTasksListRowState {
public:
    virtual ~MacTasksListRowState() = default;

    virtual bool isShownExpanded(const TaskItem &task) const = 0;
    virtual bool isPicked(const TaskItem &task) const = 0;
    virtual bool isRenaming(const TaskItem &task) const = 0;
    virtual bool isInPipeline(const TaskItem &task) const = 0;
    virtual TaskRowMeta rowMeta(const TaskItem &task) const = 0;
    virtual std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const = 0;
};
