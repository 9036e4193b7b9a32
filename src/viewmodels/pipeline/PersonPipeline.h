#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "viewmodels/pipeline/PipelineEntry.h"

#include <QtCore/QList>

// One person's lane: every open task they rank, split into what they are working on now and
// what is up next (both in rank order), and the open tasks assigned to them they have not ranked.
struct PersonPipeline {
    Profile person;
    QList<PipelineEntry> ranked;
    QList<PipelineEntry> working;
    QList<PipelineEntry> upNext;
    QList<TaskItem> pool;

    const QUuid &id() const { return person.id; }

    friend bool operator==(const PersonPipeline &, const PersonPipeline &) = default;
};
