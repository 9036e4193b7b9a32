#pragma once

#include <stdexcept>

// Why a task write was not saved; what() is the message shown to the user.
class TaskRepositoryError : public std::runtime_error {
public:
    enum class Kind { projectIdentityUnavailable, writeRefused, writeUnconfirmed };

    explicit TaskRepositoryError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const TaskRepositoryError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
