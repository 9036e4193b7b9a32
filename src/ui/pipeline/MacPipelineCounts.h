#pragma once

#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QList>

// The board's counts. `placements` counts a task once for each pipeline that ranks it and is what
// the summary and the toolbar show; `cards` adds the pools and is what the Task menu counts.
struct MacPipelineCounts {
    int placements = 0;
    int distinctTasks = 0;
    int cards = 0;

    static MacPipelineCounts of(const QList<PersonPipeline> &lanes);
    friend bool operator==(const MacPipelineCounts &, const MacPipelineCounts &) = default;
};
