#pragma once

#include "models/Profile.h"
#include "services/domain/TaskUpdateFeedRow.h"
#include "viewmodels/tasks/TaskActivityListRow.h"
#include "viewmodels/tasks/TaskUpdateListRow.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

class RelativeTimeFormatter;

// The task feed (newest first) split into the rows the panel lists: status updates with their
// author as the directory knows them, and activity sentences, each with how long ago it happened.
struct TaskFeedListRows {
    QList<TaskUpdateListRow> updates;
    QList<TaskActivityListRow> activity;

    // `currentUserId` may change the updates they wrote; times are relative to `now`.
    static TaskFeedListRows build(const QList<TaskUpdateFeedRow> &feed, const QHash<QUuid, Profile> &profiles,
                                  const std::optional<QUuid> &currentUserId, const QDateTime &now,
                                  const RelativeTimeFormatter &relative);
};
