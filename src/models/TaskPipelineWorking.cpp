/*
 * Maps a row that records, for one task and one user, a working_until time and when it was set, to
 * and from its backend JSON row. It also builds the row's text id from task and user and hashes
 * it. All four fields are required in both directions.
 */
#include "models/TaskPipelineWorking.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"
#include "platform/foundation/UuidText.h"

QString TaskPipelineWorking::id() const
{
    // Uses the same upper-case "<TASK>::<USER>" form as TaskPipelineRank, so rows of both kinds
    // for one task and user get identical ids.
    return UuidText::upper(taskId) + QStringLiteral("::") + UuidText::upper(userId);
}

TaskPipelineWorking TaskPipelineWorking::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskPipelineWorking working;
    working.taskId = r.required<QUuid>("task_id");
    working.userId = r.required<QUuid>("user_id");
    // There is no optional field here; both times are read as required.
    working.workingUntil = r.required<Timestamp>("working_until");
    working.setAt = r.required<Timestamp>("set_at");
    return working;
}

Json TaskPipelineWorking::toJson(TimestampFormat format) const
{
    // The 4 equals the number of keys written below.
    JsonObjectWriter w(format, 4);
    w.required("task_id", taskId)
        .required("user_id", userId)
        .required("working_until", workingUntil)
        .required("set_at", setAt);
    return std::move(w).finish();
}

size_t qHash(const TaskPipelineWorking &working, size_t seed)
{
    // Hashes all four fields that == compares.
    return HashBuilder(seed)
        .add(working.taskId)
        .add(working.userId)
        .add(working.workingUntil)
        .add(working.setAt)
        .result();
}
