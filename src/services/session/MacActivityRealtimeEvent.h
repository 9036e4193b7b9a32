#pragma once

#include "models/ActivityEvent.h"

#include <QUuid>
#include <optional>

// An activity row was inserted or updated (the whole new row) or deleted (its id).
struct MacActivityRealtimeEvent {
    enum class Kind { upserted, deleted };

    Kind kind = Kind::upserted;
    std::optional<ActivityEvent> event; // upserted
    QUuid deletedId;                    // deleted

    static MacActivityRealtimeEvent upserted(ActivityEvent row) { return {Kind::upserted, std::move(row), {}}; }
    static MacActivityRealtimeEvent deleted(const QUuid &id) { return {Kind::deleted, std::nullopt, id}; }
};
