#pragma once

#include <stdexcept>

// Why a status update could not be edited or deleted; what() is the message shown to the user.
class StatusUpdateRepositoryError : public std::runtime_error {
public:
    enum class Kind { updateAlreadyGone, deleteUnconfirmed, emptyMessage, editMatchedNothing };

    explicit StatusUpdateRepositoryError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const StatusUpdateRepositoryError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
