/*
 * Converts the cache payload to and from JSON. fromJson reads each field by key. The four task
 * lists go through a parallel list decoder that still reports errors under the list's key. toJson
 * writes the same keys and leaves out absent optionals. Decoding stops at the first failing key
 * with a JsonDecodingError.
 */
#include "store/MacDataCachePayload.h"

#include "platform/backend/ParallelListDecode.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

// Reading and writing both use this one constant, so the key cannot differ between them.
constexpr std::string_view visibilityKey = "smartFilterVisibility";

// The task lists are most of a payload's rows: they decode on several threads at once. Read as
// the object reader reads a list (absent and null alike, errors named by the key).
std::optional<QList<TaskItem>> optionalTasks(const JsonObjectReader &r, std::string_view key)
{
    const std::optional<JsonView> value = r.find(key);
    // Absent and null both give nullopt, as the object reader does for its own optional lists.
    if (!value || value->isNull())
        return std::nullopt;
    try {
        // The reader's timestamp format is passed on, so task dates decode in the same format as
        // the rest of the payload.
        return zelvor::backend::decodeJsonListInParallel<TaskItem>(*value, r.format());
    } catch (const JsonDecodingError &error) {
        // insideKey rewraps the decoder's error so its path starts at this key, as errors from the
        // reader's own fields do.
        throw error.insideKey(key);
    }
}

QList<TaskItem> requiredTasks(const JsonObjectReader &r, std::string_view key)
{
    std::optional<QList<TaskItem>> tasks = optionalTasks(r, key);
    if (!tasks) {
        // The two failures are told apart: "activeTasks": null reports nullValue, while no
        // activeTasks key at all reports missingKey.
        const auto kind = r.find(key) ? JsonDecodingErrorKind::nullValue : JsonDecodingErrorKind::missingKey;
        throw JsonDecodingError(kind, std::string(key), {});
    }
    return std::move(*tasks);
}

} // namespace

MacDataCachePayload MacDataCachePayload::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    MacDataCachePayload payload;
    // The version is only read here; comparing it with currentVersion is left to whoever loads the
    // payload, so an old version still decodes.
    payload.version = r.required<qint64>("version");
    payload.ownerId = r.required<QUuid>("ownerId");
    payload.savedAt = r.required<Timestamp>("savedAt");
    payload.orgName = r.optional<QString>("orgName");
    payload.projects = r.required<QList<Project>>("projects");
    // Active and focus lists are required, so a payload missing either one fails whole instead of
    // loading with empty lists.
    payload.activeTasks = requiredTasks(r, "activeTasks");
    payload.focusTasks = requiredTasks(r, "focusTasks");
    // The recently completed and personal lists stay nullopt when absent, keeping "never loaded"
    // distinct from an empty list.
    payload.recentlyCompletedTasks = optionalTasks(r, "recentlyCompletedTasks");
    payload.ranks = r.required<QList<TaskPipelineRank>>("ranks");
    payload.pipelineWorking = r.optional<QList<TaskPipelineWorking>>("pipelineWorking");
    payload.checkInsEnabled = r.optional<bool>("checkInsEnabled");
    payload.checkInsPageNote = r.optional<QString>("checkInsPageNote");
    payload.smartFilterVisibility = r.optional<QMap<QString, bool>>(visibilityKey);
    payload.organizationOwnerId = r.optional<QUuid>("organizationOwnerId");
    payload.personalActiveTasks = optionalTasks(r, "personalActiveTasks");
    payload.personalFocusTasks = optionalTasks(r, "personalFocusTasks");
    return payload;
}

MacDataCachePayload MacDataCachePayload::fromJsonText(std::string_view text, TimestampFormat format)
{
    // Parsing throws before any field is read, so malformed text never yields a partly filled
    // payload.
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
    // The chain is broken only to pass the named key; keys are still written in the same order as
    // fromJson reads them.
    w.optional(visibilityKey, smartFilterVisibility);
    w.optional("organizationOwnerId", organizationOwnerId)
        .optional("personalActiveTasks", personalActiveTasks)
        .optional("personalFocusTasks", personalFocusTasks);
    // finish is called on an rvalue, so the writer is consumed and cannot be used afterwards.
    return std::move(w).finish();
}
