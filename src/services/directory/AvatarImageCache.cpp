#include "services/directory/AvatarImageCache.h"

#include "platform/async/AwaitReply.h"
#include "platform/async/Background.h"
#include "platform/logging/AppLog.h"
#include "services/directory/AvatarAddress.h"
#include "services/directory/FailureLog.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <memory>

using zelvor::logging::AppLog;

AvatarImageCache::AvatarImageCache(QNetworkAccessManager &network) : m_network(network)
{
}

namespace {

// Decodes a photo within the pixel limits, shrunk to at most `storedSide` on its longer side.
QImage decodeLimited(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > AvatarImageCache::maxDecodedSide
        || size.height() > AvatarImageCache::maxDecodedSide)
        return {};
    if (std::max(size.width(), size.height()) > AvatarImageCache::storedSide)
        reader.setScaledSize(
            size.scaled(AvatarImageCache::storedSide, AvatarImageCache::storedSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

QCoro::Task<std::optional<QImage>> AvatarImageCache::image(QUrl url, zelvor::async::CancellationToken token)
{
    // Anything but http and https (a local file, a resource, inline data) is never read.
    if (!avatar_address::isFetchable(url))
        co_return std::nullopt;
    if (const QImage *cached = m_cache.object(url))
        co_return *cached;
    // The download is shared and not tied to this caller: it lives on in the single flight and
    // fills the cache itself, also when every caller stopped waiting.
    // Named, not made inside the co_await expression: this compiler destroys such temporaries twice.
    auto start = [this, url] { return download(url); };
    const zelvor::async::SharedTask<std::optional<QImage>> shared = m_inflight.join(url, std::move(start));
    std::optional<QImage> image = co_await shared.result(std::move(token));
    co_return image;
}

QCoro::Task<std::optional<QImage>> AvatarImageCache::download(QUrl url)
{
    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
    bool tooLarge = false;
    // A body past the limit, announced or arriving, ends the download.
    auto guardSize = [reply = reply.get(), &tooLarge] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBodyBytes || reply->bytesAvailable() > maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), guardSize);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), guardSize);
    try {
        co_await zelvor::async::awaitReply(reply.get(), {});
    } catch (...) {
        FailureLog::error(AppLog::avatarImageCache(), u"fetch failed for %{public}s: %{public}s",
                          {url.toString(), FailureLog::describe(std::current_exception())});
        co_return std::nullopt;
    }
    if (tooLarge) {
        FailureLog::error(AppLog::avatarImageCache(), u"fetch failed for %{public}s: %{public}s",
                          {url.toString(), QStringLiteral("the photo is larger than %1 bytes").arg(maxBodyBytes)});
        co_return std::nullopt;
    }
    // An HTTP answer of any status is read as image bytes: an error page simply is not one.
    const bool answeredOverHttp = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (reply->error() != QNetworkReply::NoError && !answeredOverHttp) {
        FailureLog::error(AppLog::avatarImageCache(), u"fetch failed for %{public}s: %{public}s",
                          {url.toString(), reply->errorString()});
        co_return std::nullopt;
    }
    const QByteArray bytes = reply->readAll();
    reply.reset();
    // A named work item: a lambda made inside the co_await expression is destroyed twice by
    // this compiler. The copy of the bytes only shares their buffer.
    auto decode = [bytes] { return decodeLimited(bytes); };
    QImage decoded = co_await zelvor::async::runInBackground(std::move(decode));
    if (decoded.isNull())
        co_return std::nullopt;
    m_cache.insert(url, new QImage(decoded));
    co_return decoded;
}
