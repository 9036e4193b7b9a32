#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Timestamp.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>
#include <string_view>

// The core of one user's workspace as the disk cache stores it, sealed inside "workspace.cache".
// Every date, the rows' own included, is written as seconds since 1970. Absent optionals are
// left out of the JSON; an absent key and a null both read as absent. Keys the record does not
// know are ignored on reading.
struct MacDataCachePayload {
    static constexpr qint64 currentVersion = 1;

    qint64 version = currentVersion;
    QUuid ownerId; // whose workspace this is; the cache itself never checks it
    Timestamp savedAt;
    std::optional<QString> orgName;
    QList<Project> projects;
    QList<TaskItem> activeTasks;
    QList<TaskItem> focusTasks;
    std::optional<QList<TaskItem>> recentlyCompletedTasks; // absent: none were loaded
    QList<TaskPipelineRank> ranks;
    std::optional<QList<TaskPipelineWorking>> pipelineWorking; // absent: none were loaded
    std::optional<bool> checkInsEnabled;
    std::optional<QString> checkInsPageNote;
    std::optional<QMap<QString, bool>> smartFilterVisibility;
    std::optional<QUuid> organizationOwnerId;
    // Both present only when the personal lists had been loaded.
    std::optional<QList<TaskItem>> personalActiveTasks;
    std::optional<QList<TaskItem>> personalFocusTasks;

    // Throws JsonDecodingError naming the key: a required key absent or null, or any value of
    // the wrong type, makes the whole payload undecodable.
    static MacDataCachePayload fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::cacheSeconds);
    // Parses the payload's JSON text and decodes it; text that is not JSON throws
    // JsonDecodingError (malformed) as well.
    static MacDataCachePayload fromJsonText(std::string_view text,
                                            TimestampFormat format = TimestampFormat::cacheSeconds);
    Json toJson(TimestampFormat format = TimestampFormat::cacheSeconds) const;

    friend bool operator==(const MacDataCachePayload &, const MacDataCachePayload &) = default;
};
