#pragma once

#include <stdexcept>

// A write of a tracker or milestone that the backend did not confirm; what() is the message
// shown to the user.
class RowWriteError : public std::runtime_error {
public:
    enum class Kind { refused, unconfirmed };

    explicit RowWriteError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const RowWriteError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
