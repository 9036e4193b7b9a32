/*
 * Builds a WorkspaceWriteError whose what() text is chosen by its kind. The kind is also kept, so
 * callers and the equality operator can tell refusals apart.
 */
#include "services/workspace/WorkspaceWriteError.h"

namespace {

const char *messageFor(WorkspaceWriteError::Kind kind)
{
    switch (kind) {
    case WorkspaceWriteError::Kind::calendarItemDeletion:
        return "Zelvor could not delete this event. Refresh and try again.";
    case WorkspaceWriteError::Kind::checkInDeletion:
        return "Zelvor could not delete this check-in. Refresh and try again.";
    case WorkspaceWriteError::Kind::sectionChange:
        return "Zelvor could not save this section. Refresh and try again.";
    case WorkspaceWriteError::Kind::sectionDeletion:
        return "Zelvor could not delete this section. Refresh and try again.";
    case WorkspaceWriteError::Kind::notificationChange:
        return "Zelvor could not update this notification. Refresh and try again.";
    }
    // Reached only for a value outside the listed kinds; the error then carries an empty message.
    return "";
}

} // namespace

WorkspaceWriteError::WorkspaceWriteError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
