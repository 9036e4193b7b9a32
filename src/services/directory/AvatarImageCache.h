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
// Photo addresses come from other people's profiles: only http and https addresses with a host
// are fetched, a body over the byte limit is abandoned, and a picture is decoded only within
// the pixel limits and kept at most `storedSide` pixels on its longer side.
class AvatarImageCache {
public:
    static constexpr int countLimit = 256;
    static constexpr qint64 maxBodyBytes = 5 * 1024 * 1024;
    static constexpr int maxDecodedSide = 4096;
    static constexpr int storedSide = 256;

    // The network manager must outlive the cache.
    explicit AvatarImageCache(QNetworkAccessManager &network);

    // None when the address may not be fetched, the download failed or was too large, or the
    // bytes are not an image within the limits. A caller whose token is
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
