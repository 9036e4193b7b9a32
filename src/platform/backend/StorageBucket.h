#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/backend/HttpRequestDescription.h"
#include "platform/backend/StorageFileOptions.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace zelvor::backend {

class BackendTransport;

// The objects of one bucket at "<project>/storage/v1". Object paths are sent segment by
// segment percent-encoded, so a name can never reach another bucket or a query.
class StorageBucket {
public:
    StorageBucket(QUrl storageBaseUrl, QString bucket, BackendTransport *transport);

    const QString &bucket() const { return m_bucket; }

    // Stores the bytes under path; the answer object carries the object's "Key" (and "Id").
    QCoro::Task<nlohmann::ordered_json> upload(const QString &path, QByteArray data, StorageFileOptions options = {},
                                               async::CancellationToken token = {});
    QCoro::Task<QByteArray> download(const QString &path, async::CancellationToken token = {});
    // The objects whose names begin with prefix/ (folders appear as entries without an id).
    QCoro::Task<nlohmann::ordered_json> list(const QString &prefix = {}, int limit = 100, int offset = 0,
                                             async::CancellationToken token = {});
    // Removes the objects; the answer lists the removed ones (missing paths are skipped).
    QCoro::Task<nlohmann::ordered_json> remove(const QStringList &paths, async::CancellationToken token = {});
    // The address of an object of a public bucket.
    QUrl publicUrl(const QString &path) const;

    HttpRequestDescription uploadRequest(const QString &path, const QByteArray &data,
                                         const StorageFileOptions &options) const;
    HttpRequestDescription removeRequest(const QStringList &paths) const;
    QUrl objectUrl(const QString &prefix, const QString &path) const;

private:
    QUrl m_baseUrl;
    QString m_bucket;
    BackendTransport *m_transport;
};

} // namespace zelvor::backend
