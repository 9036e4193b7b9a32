#pragma once

#include <QString>

#include <optional>

// A bucket and object name that stay inside the bucket's folder: no "..", ".", empty segment,
// absolute path, backslash or NUL.
struct StoragePath {
    QString bucket;
    QString name;

    static bool isValidBucket(const QString &bucket);
    static bool isValidName(const QString &name);
    // "bucket/a/b.png" -> {bucket, "a/b.png"}
    static std::optional<StoragePath> split(const QString &bucketAndName);
    // The file under storageDir, or empty when it would leave the bucket's folder.
    QString filePath(const QString &storageDir) const;
};
