/*
 * Decodes the completion answer; "task" and "next_task_created" must be present, while "next_task"
 * may be absent.
 */
#include "services/tasks/TaskCompletionResult.h"

#include "platform/foundation/JsonObjectReader.h"

TaskCompletionResult TaskCompletionResult::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    TaskCompletionResult result;
    result.task = r.required<TaskItem>("task");
    result.nextTask = r.optional<TaskItem>("next_task");
    result.nextTaskCreated = r.required<bool>("next_task_created");
    return result;
}
