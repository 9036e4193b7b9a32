#include "store/MacDataCachePayload.h"

#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

constexpr std::string_view visibilityKey = "smartFilterVisibility";

} // namespace

MacDataCachePayload MacDataCachePayload::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    MacDataCachePayload payload;
    payload.version = r.required<qint64>("version");
    payload.ownerId = r.required<QUuid>("ownerId");
    payload.savedAt = r.required<Timestamp>("savedAt");
    payload.orgName = r.optional<QString>("orgName");
    payload.projects = r.required<QList<Project>>("projects");
    payload.activeTasks = r.required<QList<TaskItem>>("activeTasks");
    payload.focusTasks = r.required<QList<TaskItem>>("focusTasks");
    payload.recentlyCompletedTasks = r.optional<QList<TaskItem>>("recentlyCompletedTasks");
    payload.ranks = r.required<QList<TaskPipelineRank>>("ranks");
    payload.pipelineWorking = r.optional<QList<TaskPipelineWorking>>("pipelineWorking");
    payload.checkInsEnabled = r.optional<bool>("checkInsEnabled");
    payload.checkInsPageNote = r.optional<QString>("checkInsPageNote");
    payload.smartFilterVisibility = r.optional<QMap<QString, bool>>(visibilityKey);
    payload.organizationOwnerId = r.optional<QUuid>("organizationOwnerId");
    payload.personalActiveTasks = r.optional<QList<TaskItem>>("personalActiveTasks");
    payload.personalFocusTasks = r.optional<QList<TaskItem>>("personalFocusTasks");
    return payload;
}

MacDataCachePayload MacDataCachePayload::fromJsonText(std::string_view text, TimestampFormat format)
{
    const JsonDocument document = JsonDocument::parse(text);
    return fromJson(document.root(), format);
}

Json MacDataCachePayload::toJson(TimestampFormat format) const
{
    JsonObjectWriter w(format, 16);
    w.required("version", version)
        .required("ownerId", ownerId)
        .required("savedAt", savedAt)
        .optional("orgName", orgName)
        .required("projects", projects)
        .required("activeTasks", activeTasks)
        .required("focusTasks", focusTasks)
        .optional("recentlyCompletedTasks", recentlyCompletedTasks)
        .required("ranks", ranks)
        .optional("pipelineWorking", pipelineWorking)
        .optional("checkInsEnabled", checkInsEnabled)
        .optional("checkInsPageNote", checkInsPageNote);
    w.optional(visibilityKey, smartFilterVisibility);
    w.optional("organizationOwnerId", organizationOwnerId)
        .optional("personalActiveTasks", personalActiveTasks)
        .optional("personalFocusTasks", personalFocusTasks);
    return std::move(w).finish();
}
