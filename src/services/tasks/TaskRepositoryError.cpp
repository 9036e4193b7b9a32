/*
 * Maps each TaskRepositoryError kind to the message given to std::runtime_error, so what() is the
 * user-facing text and kind() tells callers which check failed; unknown values get an empty
 * message.
 */
#include "services/tasks/TaskRepositoryError.h"

namespace {

const char *messageFor(TaskRepositoryError::Kind kind)
{
    switch (kind) {
    case TaskRepositoryError::Kind::projectIdentityUnavailable:
        return "The task project is unavailable. Refresh and try again.";
    case TaskRepositoryError::Kind::writeRefused:
        return "You do not have permission to change this task.";
    case TaskRepositoryError::Kind::writeUnconfirmed:
        return "We could not confirm that change was saved. Please try again.";
    }
    return "";
}

} // namespace

TaskRepositoryError::TaskRepositoryError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
