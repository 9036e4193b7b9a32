/*
 * Maps a task attachment to and from its backend JSON row and hashes it. Every field except the
 * uploader is required. Only the storage path of the bytes is handled here, never the bytes
 * themselves.
 */
#include "models/TaskAttachment.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

TaskAttachment TaskAttachment::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TaskAttachment attachment;
    attachment.id = r.required<QUuid>("id");
    attachment.taskId = r.required<QUuid>("task_id");
    // The uploader is the one field that may be absent.
    attachment.uploadedBy = r.optional<QUuid>("uploaded_by");
    attachment.originalName = r.required<QString>("original_name");
    attachment.storagePath = r.required<QString>("storage_path");
    attachment.mimeType = r.required<QString>("mime_type");
    // The size is read as a 64-bit count, so files larger than 2 GiB fit.
    attachment.sizeBytes = r.required<qint64>("size_bytes");
    attachment.createdAt = r.required<Timestamp>("created_at");
    return attachment;
}

Json TaskAttachment::toJson(TimestampFormat format) const
{
    // The 8 equals the number of keys written below.
    JsonObjectWriter w(format, 8);
    w.required("id", id)
        .required("task_id", taskId)
        .optional("uploaded_by", uploadedBy)
        .required("original_name", originalName)
        .required("storage_path", storagePath)
        .required("mime_type", mimeType)
        .required("size_bytes", sizeBytes)
        .required("created_at", createdAt);
    return std::move(w).finish();
}

size_t qHash(const TaskAttachment &attachment, size_t seed)
{
    // Each field that == compares is hashed, so equal attachments hash equally.
    return HashBuilder(seed)
        .add(attachment.id)
        .add(attachment.taskId)
        .add(attachment.uploadedBy)
        .add(attachment.originalName)
        .add(attachment.storagePath)
        .add(attachment.mimeType)
        .add(attachment.sizeBytes)
        .add(attachment.createdAt)
        .result();
}
