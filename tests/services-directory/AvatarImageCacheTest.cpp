#include "ImageServer.h"
#include "OfflineClient.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancelledError.h"
#include "services/directory/AvatarImageCache.h"

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

using zelvor::async::blockingWait;

namespace {

QStringList capturedLines;

void captureAvatarLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category).endsWith("AvatarImageCache"))
        capturedLines.append(message);
}

class AvatarImageCacheTest : public ::testing::Test {
protected:
    AvatarImageCacheTest() : client(offlineClient()), cache(network)
    {
        capturedLines.clear();
        previousHandler = qInstallMessageHandler(captureAvatarLines);
    }
    ~AvatarImageCacheTest() override { qInstallMessageHandler(previousHandler); }

    std::unique_ptr<zelvor::backend::BackendClient> client; // makes the application
    QNetworkAccessManager network;
    ImageServer server;
    AvatarImageCache cache;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(AvatarImageCacheTest, ConcurrentRequestsShareOneDownloadAndLaterOnesAnswerFromMemory)
{
    const QUrl url = server.url(QStringLiteral("/mia.png"));
    auto first = cache.image(url);
    auto second = cache.image(url);
    const auto a = blockingWait(std::move(first));
    const auto b = blockingWait(std::move(second));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), QSize(4, 3));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(server.requests(QStringLiteral("/mia.png")), 1);

    EXPECT_TRUE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(QStringLiteral("/mia.png")), 1);
}

TEST_F(AvatarImageCacheTest, AnErrorPageIsNoImageUnloggedAndNotRemembered)
{
    const QUrl url = server.url(QStringLiteral("/gone"));
    EXPECT_FALSE(blockingWait(cache.image(url)));
    EXPECT_FALSE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(QStringLiteral("/gone")), 2);
    EXPECT_TRUE(capturedLines.isEmpty());
}

TEST_F(AvatarImageCacheTest, AFailedRequestLogsOncePerDownloadNotPerCaller)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.png").arg(closed.serverPort()));
    closed.close();

    auto first = cache.image(url);
    auto second = cache.image(url);
    EXPECT_FALSE(blockingWait(std::move(first)));
    EXPECT_FALSE(blockingWait(std::move(second)));
    ASSERT_EQ(capturedLines.size(), 1);
    EXPECT_TRUE(capturedLines[0].startsWith(QStringLiteral("fetch failed for ") + url.toString() + QStringLiteral(": ")));
}

TEST_F(AvatarImageCacheTest, ACallerThatStopsWaitingStillLeavesTheImageCached)
{
    const QString path = QStringLiteral("/slow.png");
    const QUrl url = server.url(path);
    server.hold(path);
    zelvor::async::CancellationSource source;
    auto waiting = cache.image(url, source.token());
    QElapsedTimer timer;
    timer.start();
    while (server.requests(path) == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    source.cancel();
    EXPECT_THROW(blockingWait(std::move(waiting)), zelvor::async::CancelledError);
    EXPECT_FALSE(cache.contains(url));

    server.release(path);
    timer.restart();
    while (!cache.contains(url) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(cache.contains(url));
    EXPECT_TRUE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(path), 1);
}

} // namespace
