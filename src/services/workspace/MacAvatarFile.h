#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A profile photo as read from disk for upload: the bytes exactly as read, the file's
// extension in lower case and the content type that extension stands for.
struct MacAvatarFile {
    QByteArray bytes;
    QString extension;
    QString contentType;

    // The largest photo accepted, in bytes (1 MiB).
    static constexpr qint64 maximumBytes = 1'048'576;

    // Reads the file once, at most one byte past the limit, and checks it: an unsupported
    // extension, bytes without that format's signature, or a file over the limit throw
    // MacSettingsError with the user's sentence; a file that cannot be read throws
    // std::runtime_error, which the page reports like any failed upload.
    static MacAvatarFile read(const QString &path);

    // The content type of a lower-case extension; empty for one that is not accepted.
    static QString contentTypeFor(const QString &extension);
    // Whether the bytes begin as that extension's format must.
    static bool hasSignatureOf(const QByteArray &bytes, const QString &extension);
};
