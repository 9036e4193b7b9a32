#pragma once

#include "ui/pipeline/MacPipelineLaneRow.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

// What one lane shows, from the lane and who is looking: its header, its list (sections, cards
// with their actions, notes) and its pool's cards.
namespace MacPipelineLaneRows {

struct Viewer {
    bool isManager = false;
    bool isViewersLane = false;
    // The person may be given a new task from this lane (the "Add" chip).
    bool canAddTask = false;
    // Somebody in the workspace has ranked something.
    bool workspaceHasRanks = false;
};

struct Reorder {
    bool isReordering = false;
    QList<PipelineEntry> shown; // the reorder rows' order
    std::optional<QUuid> draggedTaskId;
};

struct Header {
    QString name;
    QString roleLabel;
    bool showsAdd = false;
    bool showsReorder = false;
    bool reorderIsOn = false;
    QString reorderTitle;
    QString reorderHelp;
    bool needsAttention = false;
    int poolCount = 0;
    QString poolTooltip;
    QString removalLabel;
    QString addLabel;

    friend bool operator==(const Header &, const Header &) = default;
};

using MetaOf = std::function<TaskRowMeta(const TaskItem &)>;

// Assigned work, but nothing placed, in a workspace that uses the pipeline.
bool needsAttention(const PersonPipeline &lane, bool workspaceHasRanks);
Header header(const PersonPipeline &lane, const Viewer &viewer, bool isReordering);
QList<MacPipelineLaneRow> rows(const PersonPipeline &lane, const Viewer &viewer, const Reorder &reorder,
                               const MetaOf &meta);
QList<MacPipelineLaneRow> poolRows(const PersonPipeline &lane, const Viewer &viewer, const MetaOf &meta);

} // namespace MacPipelineLaneRows
