#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/SingleFlight.h"

#include <QtCore/QCache>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <QCoro/QCoroTask>

#include <optional>

class QNetworkAccessManager;

// The process's downloaded profile photos by address. A cached photo is answered at once; an
// address being downloaded is joined, so one address is downloaded at most once at a time; a
// download outlives callers that stop waiting and still fills the cache. Bytes are decoded on
// a worker thread. Failures are not remembered: the next request downloads again. GUI thread.
class AvatarImageCache {
public:
    static constexpr int countLimit = 256;

    // The network manager must outlive the cache.
    explicit AvatarImageCache(QNetworkAccessManager &network);

    // The one cache of the process, made on first use and never released.
    static AvatarImageCache &shared();

    // None when the download failed or the bytes are not an image. A caller whose token is
    // cancelled stops waiting with CancelledError; the download goes on.
    QCoro::Task<std::optional<QImage>> image(QUrl url, zelvor::async::CancellationToken token = {});

    bool contains(const QUrl &url) const { return m_cache.contains(url); }
    bool isDownloading(const QUrl &url) const { return m_inflight.isRunning(url); }

private:
    QCoro::Task<std::optional<QImage>> download(QUrl url);

    QNetworkAccessManager &m_network;
    QCache<QUrl, QImage> m_cache{countLimit};
    zelvor::async::SingleFlight<QUrl, std::optional<QImage>> m_inflight;
};
