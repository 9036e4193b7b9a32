#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

class DirectoryStore;

// What a board card shows beside its task and whom it offers for assignment, from the people
// directory and the board's projects.
namespace PipelineCardMeta {

TaskRowMeta rowMeta(const TaskItem &task, const DirectoryStore &directory, const QHash<QUuid, Project> &projects);

} // namespace PipelineCardMeta
