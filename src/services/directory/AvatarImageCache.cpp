#include "services/directory/AvatarImageCache.h"

#include "platform/async/AwaitReply.h"
#include "platform/async/Background.h"
#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <memory>

using zelvor::logging::AppLog;

AvatarImageCache::AvatarImageCache(QNetworkAccessManager &network) : m_network(network) {}

AvatarImageCache &AvatarImageCache::shared()
{
    static AvatarImageCache *const instance = [] {
        auto *network = new QNetworkAccessManager();
        return new AvatarImageCache(*network);
    }();
    return *instance;
}

QCoro::Task<std::optional<QImage>> AvatarImageCache::image(QUrl url, zelvor::async::CancellationToken token)
{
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
    try {
        co_await zelvor::async::awaitReply(reply.get(), {});
    } catch (...) {
        FailureLog::error(AppLog::avatarImageCache(), u"fetch failed for %{public}s: %{public}s",
                          {url.toString(), FailureLog::describe(std::current_exception())});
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
    auto decode = [bytes] {
        QImage image;
        image.loadFromData(bytes);
        return image;
    };
    QImage decoded = co_await zelvor::async::runInBackground(std::move(decode));
    if (decoded.isNull())
        co_return std::nullopt;
    m_cache.insert(url, new QImage(decoded));
    co_return decoded;
}
