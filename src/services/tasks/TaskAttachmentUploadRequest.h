#pragma once

#include "services/tasks/AttachmentContentType.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

// A file the user chose to attach, checked and described: where it goes in the
// "task-attachments" bucket and the row that records it.
struct TaskAttachmentUploadRequest {
    static constexpr qint64 maximumAttachmentBytes = 6 * 1024 * 1024;
    static constexpr qsizetype maximumNameLength = 255;

    QUuid id;
    QUuid taskId;
    QUuid userId;
    QString originalName;
    QString storagePath;
    QString mimeType;
    qint64 sizeBytes = 0;

    // Checks name, file, size and type in that order; throws TaskAttachmentError for the first
    // that fails. Reads the file system only.
    static TaskAttachmentUploadRequest make(const QString &filePath, const QUuid &taskId, const QUuid &userId,
                                            const QUuid &attachmentId);

    // The fifteen accepted extensions (lower case) and their MIME types.
    static const QHash<QString, QString> &mimeTypesByExtension();
    // The same types in the order the file chooser offers them: JPEG, PNG, WebP, GIF, HEIC,
    // HEIF, PDF, Word, Word (Open XML), Excel, Excel (Open XML), plain text, CSV, ZIP.
    static const QList<AttachmentContentType> &attachmentContentTypes();
    // The extension as the accepted-types table reads it: after the last full stop of the name,
    // none for a name without one or a hidden name such as ".profile".
    static QString pathExtension(const QString &fileName);

    friend bool operator==(const TaskAttachmentUploadRequest &, const TaskAttachmentUploadRequest &) = default;
};
