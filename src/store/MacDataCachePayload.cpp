#include "store/MacDataCachePayload.h"

#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

// The smart-filter visibility map: a JSON object whose every value is a Boolean.
QMap<QString, bool> decodeVisibility(const Json &value, TimestampFormat format)
{
    if (!value.is_object())
        jsonvalue_detail::throwWrongType(value, "object");
    QMap<QString, bool> visibility;
    for (const auto &[key, flag] : value.items()) {
        try {
            visibility.insert(QString::fromStdString(key), JsonValue<bool>::decode(flag, format));
        } catch (const JsonDecodingError &error) {
            throw error.insideKey(key);
        }
    }
    return visibility;
}

Json encodeVisibility(const QMap<QString, bool> &visibility)
{
    Json object = Json::object();
    for (auto it = visibility.cbegin(); it != visibility.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    return object;
}

constexpr std::string_view visibilityKey = "smartFilterVisibility";

} // namespace

MacDataCachePayload MacDataCachePayload::fromJson(const Json &json, TimestampFormat format)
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
    if (const Json *visibility = r.find(visibilityKey); visibility != nullptr && !visibility->is_null()) {
        try {
            payload.smartFilterVisibility = decodeVisibility(*visibility, format);
        } catch (const JsonDecodingError &error) {
            throw error.insideKey(visibilityKey);
        }
    }
    payload.organizationOwnerId = r.optional<QUuid>("organizationOwnerId");
    payload.personalActiveTasks = r.optional<QList<TaskItem>>("personalActiveTasks");
    payload.personalFocusTasks = r.optional<QList<TaskItem>>("personalFocusTasks");
    return payload;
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
    if (smartFilterVisibility)
        w.required(visibilityKey, encodeVisibility(*smartFilterVisibility));
    w.optional("organizationOwnerId", organizationOwnerId)
        .optional("personalActiveTasks", personalActiveTasks)
        .optional("personalFocusTasks", personalFocusTasks);
    return std::move(w).finish();
}
