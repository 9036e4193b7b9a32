/*
 * Gives each RowWriteError kind its user-facing text, hands it to std::runtime_error so what()
 * returns it, and keeps the kind for comparisons.
 */
#include "services/tasks/RowWriteError.h"

namespace {

const char *messageFor(RowWriteError::Kind kind)
{
    switch (kind) {
    case RowWriteError::Kind::refused:
        return "That change was not saved. It may have been removed, or you may not have permission to change "
               "it.";
    case RowWriteError::Kind::unconfirmed:
        return "We could not confirm that change was saved. Please try again.";
    }
    return "";
}

} // namespace

RowWriteError::RowWriteError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
