/*
 * Builds and sends the storage requests of one bucket: upload, download, listing, removal and
 * public addresses. Every address comes from objectUrl, which joins the base path, an operation
 * prefix, the percent-encoded bucket name and the object path encoded segment by segment. Upload
 * and download first reject malformed object paths through requireObjectPath. Requests go through
 * the transport with session authorization, and JSON answers are parsed by jsonAnswer.
 */
#include "platform/backend/StorageBucket.h"

#include "platform/backend/BackendError.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/ErrorResponse.h"

namespace zelvor::backend {

namespace {

// Empty segments are dropped and each remaining one is encoded alone, so "/" stays the separator:
// "a/b c//d" becomes "a/b%20c/d".
QString encodedSegments(const QString &path)
{
    QStringList segments;
    for (const auto &segment : path.split(u'/', Qt::SkipEmptyParts))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return segments.join(u'/');
}

// Unlike encodedSegments, this keeps empty segments, so "", "/a", "a/" and "a//b" all throw, as
// does any "." or ".." segment. Status 0 marks an error raised before any request was sent.
void requireObjectPath(const QString &path)
{
    const QStringList segments = path.split(u'/');
    for (const auto &segment : segments) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            throw BackendError(BackendError::Kind::Api, QStringLiteral("Invalid storage object path \"%1\".").arg(path),
                               0, QStringLiteral("InvalidKey"));
    }
}

// Shared by upload, list and remove: throws on a failed answer, else parses the body as JSON.
QCoro::Task<nlohmann::ordered_json> jsonAnswer(BackendTransport *transport, HttpRequestDescription spec,
                                               async::CancellationToken token)
{
    const HttpResponse response = co_await transport->sendExpectingSuccess(
        std::move(spec), BackendTransport::Authorization::Session, std::move(token));
    co_return parseJsonBody(response.body, response.status);
}

} // namespace

StorageBucket::StorageBucket(QUrl storageBaseUrl, QString bucket, BackendTransport *transport)
    : m_baseUrl(std::move(storageBaseUrl)), m_bucket(std::move(bucket)), m_transport(transport)
{
}

// For base path "/storage/v1", prefix "/object", bucket "docs" and path "a/b.txt" the result path
// is "/storage/v1/object/docs/a/b.txt"; an empty path gives the bucket's own address, as list and
// remove use.
QUrl StorageBucket::objectUrl(const QString &prefix, const QString &path) const
{
    QUrl url = m_baseUrl;
    QString encoded =
        m_baseUrl.path(QUrl::FullyEncoded) + prefix + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(m_bucket));
    if (!path.isEmpty())
        encoded += u'/' + encodedSegments(path);
    url.setPath(encoded, QUrl::StrictMode);
    return url;
}

HttpRequestDescription StorageBucket::uploadRequest(const QString &path, const QByteArray &data,
                                                    const StorageFileOptions &options) const
{
    requireObjectPath(path);
    HttpRequestDescription spec;
    spec.method = "POST";
    spec.url = objectUrl(QStringLiteral("/object"), path);
    spec.setHeader("Content-Type", options.contentType.toUtf8());
    // The seconds are sent behind "max-age=", so the default "3600" becomes "max-age=3600".
    spec.setHeader("cache-control", "max-age=" + options.cacheControl.toUtf8());
    spec.setHeader("x-upsert", options.upsert ? "true" : "false");
    spec.body = data;
    return spec;
}

QCoro::Task<nlohmann::ordered_json> StorageBucket::upload(const QString &path, QByteArray data,
                                                          StorageFileOptions options, async::CancellationToken token)
{
    co_return co_await jsonAnswer(m_transport, uploadRequest(path, data, options), std::move(token));
}

// The answer bytes are returned as they came, without any JSON parsing.
QCoro::Task<QByteArray> StorageBucket::download(const QString &path, async::CancellationToken token)
{
    requireObjectPath(path);
    HttpRequestDescription spec;
    spec.method = "GET";
    spec.url = objectUrl(QStringLiteral("/object"), path);
    const HttpResponse response = co_await m_transport->sendExpectingSuccess(
        std::move(spec), BackendTransport::Authorization::Session, std::move(token));
    co_return response.body;
}

QCoro::Task<nlohmann::ordered_json> StorageBucket::list(const QString &prefix, int limit, int offset,
                                                        async::CancellationToken token)
{
    HttpRequestDescription spec;
    spec.method = "POST";
    spec.url = objectUrl(QStringLiteral("/object/list"), {});
    spec.setHeader("Content-Type", "application/json");
    // The listing is always sorted by name in ascending order, with an empty search term; limit
    // and offset page through it.
    const nlohmann::ordered_json body{
        {"prefix", prefix.toStdString()},
        {"limit", limit},
        {"offset", offset},
        {"sortBy", {{"column", "name"}, {"order", "asc"}}},
        {"search", ""},
    };
    spec.body = QByteArray::fromStdString(body.dump());
    co_return co_await jsonAnswer(m_transport, std::move(spec), std::move(token));
}

// Paths are not checked by requireObjectPath here; they travel unencoded inside the JSON body
// under "prefixes", not in the address.
HttpRequestDescription StorageBucket::removeRequest(const QStringList &paths) const
{
    HttpRequestDescription spec;
    spec.method = "DELETE";
    spec.url = objectUrl(QStringLiteral("/object"), {});
    spec.setHeader("Content-Type", "application/json");
    nlohmann::ordered_json prefixes = nlohmann::ordered_json::array();
    for (const auto &path : paths)
        prefixes.push_back(path.toStdString());
    spec.body = QByteArray::fromStdString(nlohmann::ordered_json{{"prefixes", prefixes}}.dump());
    return spec;
}

QCoro::Task<nlohmann::ordered_json> StorageBucket::remove(const QStringList &paths, async::CancellationToken token)
{
    // An empty list sends no request and answers with an empty array.
    if (paths.isEmpty())
        co_return nlohmann::ordered_json::array();
    co_return co_await jsonAnswer(m_transport, removeRequest(paths), std::move(token));
}

// The path is not checked by requireObjectPath, only encoded segment by segment, and an empty path
// gives the bucket's address.
QUrl StorageBucket::publicUrl(const QString &path) const
{
    return objectUrl(QStringLiteral("/object/public"), path);
}

} // namespace zelvor::backend
