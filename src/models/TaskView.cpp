/*
 * Converts a task-view row to and from JSON under its snake_case column names, and hashes all
 * three fields.
 */
#include "models/TaskView.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

TaskView TaskView::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskView view;
    view.userId = r.required<QUuid>("user_id");
    view.taskId = r.required<QUuid>("task_id");
    view.lastReadAt = r.required<Timestamp>("last_read_at");
    return view;
}

Json TaskView::toJson(TimestampFormat format) const
{
    // Sized for the three keys written below; keep the count in step when a column is added.
    JsonObjectWriter w(format, 3);
    w.required("user_id", userId).required("task_id", taskId).required("last_read_at", lastReadAt);
    return std::move(w).finish();
}

size_t qHash(const TaskView &view, size_t seed)
{
    // Hashes the same fields that operator== compares, so equal views hash equal.
    return HashBuilder(seed).add(view.userId).add(view.taskId).add(view.lastReadAt).result();
}
