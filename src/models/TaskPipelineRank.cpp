/*
 * Maps a task's rank in one person's pipeline to and from its backend JSON row, gives the rank a
 * text id built from task and user, and hashes it. position is required and compared as a double,
 * which is why hashing folds negative zero into zero.
 */
#include "models/TaskPipelineRank.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"
#include "platform/foundation/UuidText.h"

QString TaskPipelineRank::id() const
{
    // Upper-case text on both sides gives the same id however the UUID letters were cased in the
    // row.
    return UuidText::upper(taskId) + QStringLiteral("::") + UuidText::upper(userId);
}

TaskPipelineRank TaskPipelineRank::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskPipelineRank rank;
    rank.taskId = r.required<QUuid>("task_id");
    rank.userId = r.required<QUuid>("user_id");
    rank.position = r.required<double>("position");
    rank.setBy = r.optional<QUuid>("set_by");
    rank.setAt = r.optional<Timestamp>("set_at");
    return rank;
}

Json TaskPipelineRank::toJson(TimestampFormat format) const
{
    // The 5 equals the number of keys written below.
    JsonObjectWriter w(format, 5);
    w.required("task_id", taskId)
        .required("user_id", userId)
        .required("position", position)
        .optional("set_by", setBy)
        .optional("set_at", setAt);
    return std::move(w).finish();
}

size_t qHash(const TaskPipelineRank &rank, size_t seed)
{
    // Negative zero equals zero, so it must hash like zero.
    const double position = rank.position == 0 ? 0.0 : rank.position;
    // Hashes the same five fields that == compares, using the normalised position.
    return HashBuilder(seed).add(rank.taskId).add(rank.userId).add(position).add(rank.setBy).add(rank.setAt).result();
}
