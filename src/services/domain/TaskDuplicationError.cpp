/*
 * Builds each error's what() text from its kind at construction, so kind() and the message always
 * agree.
 */
#include "services/domain/TaskDuplicationError.h"

namespace {

const char *messageFor(TaskDuplicationError::Kind kind)
{
    switch (kind) {
    case TaskDuplicationError::Kind::emptyTitle:
        return "Enter a task title.";
    case TaskDuplicationError::Kind::signedOut:
        return "Sign in again to duplicate this task.";
    case TaskDuplicationError::Kind::projectUnavailable:
        return "This task\u2019s project is no longer available.";
    case TaskDuplicationError::Kind::sessionChangedBeforeCreate:
        return "Your session changed before the task was created.";
    }
    // Reached only for a value outside the enum's named kinds, which gives an empty message.
    return "";
}

} // namespace

TaskDuplicationError::TaskDuplicationError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
