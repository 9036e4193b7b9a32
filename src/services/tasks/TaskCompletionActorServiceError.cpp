/*
 * Gives each error kind a fixed what() text naming the class and the kind, with the bare class
 * name for a value outside the enumeration.
 */
#include "services/tasks/TaskCompletionActorServiceError.h"

namespace {

const char *nameOf(TaskCompletionActorServiceError::Kind kind)
{
    switch (kind) {
    case TaskCompletionActorServiceError::Kind::tooManyActorIds:
        return "TaskCompletionActorServiceError.tooManyActorIds";
    case TaskCompletionActorServiceError::Kind::accountChanged:
        return "TaskCompletionActorServiceError.accountChanged";
    case TaskCompletionActorServiceError::Kind::invalidResponse:
        return "TaskCompletionActorServiceError.invalidResponse";
    }
    return "TaskCompletionActorServiceError";
}

} // namespace

TaskCompletionActorServiceError::TaskCompletionActorServiceError(Kind kind)
    : std::runtime_error(nameOf(kind)), m_kind(kind)
{
}
