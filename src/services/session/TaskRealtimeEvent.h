/*
 * A tagged value in which kind says whether task or deletedId is meaningful; the factories fill
 * exactly the field their kind uses.
 */
#pragma once

#include "models/TaskItem.h"

#include <QUuid>
#include <optional>

// What the workspace realtime channel publishes about tasks and the workspace.
struct TaskRealtimeEvent {
    enum class Kind { upserted, deleted, authorizationInvalidated, reconcileRequested };

    // A default-constructed event is a reconcile request with no payload.
    Kind kind = Kind::reconcileRequested;
    std::optional<TaskItem> task; // upserted
    // A null QUuid for every kind except deleted.
    QUuid deletedId;              // deleted

    static TaskRealtimeEvent upserted(TaskItem task) { return {Kind::upserted, std::move(task), {}}; }
    static TaskRealtimeEvent deleted(const QUuid &id) { return {Kind::deleted, std::nullopt, id}; }
    static TaskRealtimeEvent authorizationInvalidated() { return {Kind::authorizationInvalidated, std::nullopt, {}}; }
    static TaskRealtimeEvent reconcileRequested() { return {Kind::reconcileRequested, std::nullopt, {}}; }
};
