/*
 * Maps each ProjectMutationError kind to its user-facing text, which the std::runtime_error base
 * stores as what(). Also provides a qHash keyed on the kind alone, matching operator==, so the
 * error works in Qt hash containers.
 */
#include "services/workspace/ProjectMutationError.h"

#include <QtCore/QHashFunctions>

namespace {

const char *messageFor(ProjectMutationError::Kind kind)
{
    switch (kind) {
    case ProjectMutationError::Kind::emptyName:
        return "Project name can't be empty.";
    case ProjectMutationError::Kind::reservedPersonalName:
        return "That name is reserved for Personal Tasks.";
    case ProjectMutationError::Kind::createdProjectUnreadable:
        return "The project was created, but Zelvor couldn't load it. Refresh to see it.";
    case ProjectMutationError::Kind::projectDeletionRefused:
        return "Zelvor could not delete this project. Refresh and try again.";
    }
    // Reached only for a value outside the enumerators, which then gets an empty message rather
    // than undefined behaviour.
    return "";
}

} // namespace

ProjectMutationError::ProjectMutationError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}

size_t qHash(const ProjectMutationError &error, size_t seed)
{
    // Hashes the kind's integer value, so two errors that compare equal always hash equal.
    return qHash(static_cast<int>(error.kind()), seed);
}
