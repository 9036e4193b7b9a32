#pragma once

#include "models/TaskItem.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

// Tells people that they were given or taken off a task. The notification service implements
// it; it reports its own failures and never throws, and sends nothing for an empty new list.
class AssignmentChangeNotifier {
public:
    virtual ~AssignmentChangeNotifier() = default;

    virtual QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds,
                                                  QList<QUuid> newAssigneeIds, std::optional<QUuid> actorId,
                                                  bool isRecurring) = 0;
};
