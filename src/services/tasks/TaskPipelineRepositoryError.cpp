/*
 * Maps each TaskPipelineRepositoryError kind to the text handed to std::runtime_error, so what()
 * carries the user-facing message while kind() keeps the reason callers branch on.
 */
#include "services/tasks/TaskPipelineRepositoryError.h"

namespace {

const char *messageFor(TaskPipelineRepositoryError::Kind kind)
{
    // Rank and working mismatches share one message; a value outside the enum leaves the switch
    // and gets the empty string below.
    switch (kind) {
    case TaskPipelineRepositoryError::Kind::mismatchedLaneCreation:
        return "The new Pipeline task could not be verified. Refresh and try again.";
    case TaskPipelineRepositoryError::Kind::mismatchedRankWrite:
    case TaskPipelineRepositoryError::Kind::mismatchedWorkingWrite:
        return "The Pipeline change could not be verified. Refresh and try again.";
    case TaskPipelineRepositoryError::Kind::unauthenticated:
        return "Sign in again to update Working on it.";
    case TaskPipelineRepositoryError::Kind::writeMatchedNothing:
        return "That Pipeline change was not saved. Refresh and try again.";
    case TaskPipelineRepositoryError::Kind::writeUnconfirmed:
        return "We could not confirm that Pipeline change was saved. Please try again.";
    }
    return "";
}

} // namespace

TaskPipelineRepositoryError::TaskPipelineRepositoryError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
