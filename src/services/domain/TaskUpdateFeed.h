#pragma once

#include "services/domain/TaskUpdateFeedRow.h"

#include "models/ActivityEvent.h"
#include "models/Profile.h"
#include "models/StatusUpdate.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

// The feed under a task: sentences from the task's activity rows and its status updates, newest
// first; at equal times sentences come before status updates, each in input order.
QList<TaskUpdateFeedRow> buildTaskUpdateFeed(const QUuid &taskId, const QList<ActivityEvent> &activity,
                                             const QList<StatusUpdate> &statusUpdates,
                                             const QHash<QUuid, Profile> &profilesById);

// One stored action read back as a sentence about this task: the actor's name (or "Someone")
// followed by the phrase of the first matching rule, or by the action itself.
QString activitySentence(const ActivityEvent &event, const QHash<QUuid, Profile> &profilesById);
