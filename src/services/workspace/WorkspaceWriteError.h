#pragma once

#include <stdexcept>

// A write that had to change exactly one row of the workspace and did not: the row was gone
// already, the backend's rules refused it, or the backend did not say how many rows it changed.
// what() is the message shown to the user.
class WorkspaceWriteError : public std::runtime_error {
public:
    enum class Kind {
        calendarItemDeletion,
        checkInDeletion,
        sectionChange,
        sectionDeletion,
        notificationChange,
    };

    explicit WorkspaceWriteError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const WorkspaceWriteError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
