#pragma once

#include <stdexcept>

// Why a pipeline write is not known to have taken effect; what() is the message shown to the user.
class TaskPipelineRepositoryError : public std::runtime_error {
public:
    enum class Kind {
        mismatchedLaneCreation,
        mismatchedRankWrite,
        mismatchedWorkingWrite,
        unauthenticated,
        writeMatchedNothing,
        writeUnconfirmed,
    };

    explicit TaskPipelineRepositoryError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const TaskPipelineRepositoryError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
