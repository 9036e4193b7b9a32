#pragma once

#include <stdexcept>

// Why a file cannot be attached to a task, or an attachment cannot be removed; what() is the
// message shown to the user.
class TaskAttachmentError : public std::runtime_error {
public:
    enum class Kind {
        emptyFile,
        fileTooLarge,
        fileNameTooLong,
        unsupportedType,
        unavailableFile,
        maximumCount,
        signedOut,
        removalRefused,
    };

    explicit TaskAttachmentError(Kind kind);

    Kind kind() const { return m_kind; }
    bool operator==(const TaskAttachmentError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};
