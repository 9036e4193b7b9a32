#pragma once

#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"

#include <optional>

// What a Status Updates task row shows beyond the task itself, read when the list is built:
// its meta, whether it sits in an assignee's pipeline and the latest update.
class MacStatusUpdatesRowDetails {
public:
    virtual ~MacStatusUpdatesRowDetails() = default;

    virtual TaskRowMeta rowMeta(const TaskItem &task) const = 0;
    virtual bool isInPipeline(const TaskItem &task) const = 0;
    virtual std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const = 0;
};
