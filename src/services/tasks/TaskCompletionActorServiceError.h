#pragma once

#include <stdexcept>

// Why the completion-actor endpoint gave no usable answer. Never shown to the user.
class TaskCompletionActorServiceError : public std::runtime_error {
public:
    enum class Kind { tooManyActorIds, accountChanged, invalidResponse };

    explicit TaskCompletionActorServiceError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const TaskCompletionActorServiceError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
