#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// One kind of file a task may hold, as the file chooser offers it: what the user reads, the
// MIME type it is stored with, and the file-name extensions (lower case) that carry it.
struct AttachmentContentType {
    QString name;
    QString mimeType;
    QStringList extensions;

    friend bool operator==(const AttachmentContentType &, const AttachmentContentType &) = default;
};
