#pragma once

#include <stdexcept>

// A project write that the project repository itself refused or could not finish; what() is
// the message shown to the user.
class ProjectMutationError : public std::runtime_error {
public:
    enum class Kind {
        emptyName,
        reservedPersonalName,
        // The row was written; only reading it back failed. Callers treat this apart.
        createdProjectUnreadable,
        projectDeletionRefused,
    };

    explicit ProjectMutationError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const ProjectMutationError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

size_t qHash(const ProjectMutationError &error, size_t seed = 0);
