#pragma once

#include "models/TaskCompletionActor.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

// Resolves the people behind completers' user ids, for the user expected to be signed in.
class TaskCompletionActorFetching {
public:
    virtual ~TaskCompletionActorFetching() = default;

    virtual QCoro::Task<QList<TaskCompletionActor>> fetchActors(QList<QUuid> actorIds, QUuid userId) = 0;
};
