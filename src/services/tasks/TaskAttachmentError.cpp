/*
 * Maps each TaskAttachmentError kind to the message shown to the user and passes it to
 * std::runtime_error, so what() is that text while kind() still tells callers which case occurred.
 */
#include "services/tasks/TaskAttachmentError.h"

namespace {

const char *messageFor(TaskAttachmentError::Kind kind)
{
    switch (kind) {
    case TaskAttachmentError::Kind::emptyFile:
        return "The selected file is empty.";
    case TaskAttachmentError::Kind::fileTooLarge:
        return "Files must be 6 MB or smaller.";
    case TaskAttachmentError::Kind::fileNameTooLong:
        return "File names must be 255 characters or shorter.";
    case TaskAttachmentError::Kind::unsupportedType:
        return "That file type is not supported.";
    case TaskAttachmentError::Kind::unavailableFile:
        // uploadAttachment throws this when the chosen file cannot be opened for reading, before
        // anything is uploaded.
        return "The selected file is unavailable. Try choosing it again.";
    case TaskAttachmentError::Kind::maximumCount:
        return "This task already has 10 attachments.";
    case TaskAttachmentError::Kind::signedOut:
        return "Sign in again before attaching a file.";
    case TaskAttachmentError::Kind::removalRefused:
        // deleteAttachment throws this when the backend deletes no row for the attachment.
        return "You cannot remove this attachment. Only the person who added it or someone who manages the "
               "project can.";
    }
    return "";
}

} // namespace

TaskAttachmentError::TaskAttachmentError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind)
{
}
