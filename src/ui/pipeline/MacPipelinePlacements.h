#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "ui/pipeline/MacPipelinePlacement.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>

// The presence list of a task: every pipeline that holds it with its place, in lane order, then
// each assignee whose pipeline does not hold it and whom the directory knows, without a place.
// A person is listed once: a stored assignee list that names someone twice gives one row, since
// a placement is identified by its person.
QList<MacPipelinePlacement> pipelinePlacements(const QList<QPair<Profile, int>> &placed, const TaskItem &task,
                                               const QHash<QUuid, Profile> &profilesById);
