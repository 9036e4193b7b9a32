/*
 * Builds each StatusUpdateRepositoryError's user-facing text from its kind and passes it to
 * std::runtime_error, so what() returns it, while the kind stays available for branching and
 * comparison.
 */
#include "services/tasks/StatusUpdateRepositoryError.h"

namespace {

const char *messageFor(StatusUpdateRepositoryError::Kind kind)
{
    switch (kind) {
    case StatusUpdateRepositoryError::Kind::updateAlreadyGone:
        return "That update was already deleted.";
    case StatusUpdateRepositoryError::Kind::deleteUnconfirmed:
        return "We could not confirm that the update was deleted. Please try again.";
    case StatusUpdateRepositoryError::Kind::emptyMessage:
        return "An update cannot be empty.";
    case StatusUpdateRepositoryError::Kind::editMatchedNothing:
        return "That update could not be saved. It may have been deleted.";
    }
    return "";
}

} // namespace

StatusUpdateRepositoryError::StatusUpdateRepositoryError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
