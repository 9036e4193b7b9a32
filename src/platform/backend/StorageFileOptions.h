#pragma once

#include <QString>

namespace zelvor::backend {

// How an uploaded object is stored: its content type, how long caches may keep it
// (seconds, sent as "max-age=<n>"), and whether it may replace an existing object.
struct StorageFileOptions {
    QString contentType = QStringLiteral("application/octet-stream");
    QString cacheControl = QStringLiteral("3600");
    bool upsert = false;
};

} // namespace zelvor::backend
