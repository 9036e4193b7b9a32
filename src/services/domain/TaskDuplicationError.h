#pragma once

#include <stdexcept>

// Why a task could not be duplicated; what() is the message the duplicate sheet shows.
class TaskDuplicationError : public std::runtime_error {
public:
    enum class Kind { emptyTitle, signedOut, projectUnavailable, sessionChangedBeforeCreate };

    explicit TaskDuplicationError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const TaskDuplicationError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
