#pragma once

#include <QtCore/QList>
#include <QtCore/QUuid>

// The reorder drag under way: the lane, the dragged card's task, the lane's up-next ids when the
// drag began, and the pointer's latest position down the lane's reorder rows.
struct MacPipelineReorderDrag {
    QUuid personId;
    QUuid taskId;
    QList<QUuid> baselineTaskIds;
    double location = 0;

    friend bool operator==(const MacPipelineReorderDrag &, const MacPipelineReorderDrag &) = default;
};
