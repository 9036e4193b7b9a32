/*
 * Converts one checklist entry to and from JSON and hashes it. The keys are camelCase field names
 * because the entries live inside the task's subtasks text rather than in backend columns.
 */
#include "models/Subtask.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

Subtask Subtask::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    Subtask subtask;
    subtask.text = r.required<QString>("text");
    // done is read as required, so an entry that lacks it is not quietly read as not done.
    subtask.done = r.required<bool>("done");
    subtask.completedByUserId = r.optional<QUuid>("completedByUserId");
    subtask.mentionedUserIds = r.optional<QList<QUuid>>("mentionedUserIds");
    return subtask;
}

Json Subtask::toJson(TimestampFormat format) const
{
    // The 4 equals the number of keys written below.
    JsonObjectWriter w(format, 4);
    w.required("text", text)
        .required("done", done)
        .optional("completedByUserId", completedByUserId)
        .optional("mentionedUserIds", mentionedUserIds);
    return std::move(w).finish();
}

size_t qHash(const Subtask &subtask, size_t seed)
{
    // All four fields feed the hash, matching the defaulted ==.
    return HashBuilder(seed)
        .add(subtask.text)
        .add(subtask.done)
        .add(subtask.completedByUserId)
        .add(subtask.mentionedUserIds)
        .result();
}
