/*
 * Runs AvatarImageCache against a local ImageServer. Callers asking for one address at the same
 * time share a single download, and finished images are then answered from memory. Error pages,
 * refused connections and oversized bodies or pictures yield no image and are not kept. Only http
 * and https addresses with a host are fetched. A message handler installed by the fixture collects
 * the cache's log lines, so each test can count what was logged per download.
 */
#include "ImageServer.h"
#include "OfflineClient.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancelledError.h"
#include "services/directory/AvatarAddress.h"
#include "services/directory/AvatarImageCache.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>

#include <gtest/gtest.h>

using zelvor::async::blockingWait;

namespace {

// Shared by the handler and the tests. The fixture clears it before each test, and the size-limit
// test also clears it on each round.
QStringList capturedLines;

void captureAvatarLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Keeps only messages whose category name ends in AvatarImageCache. Every other message is
    // dropped, not passed on to the previous handler.
    if (context.category && QByteArray(context.category).endsWith("AvatarImageCache"))
        capturedLines.append(message);
}

class AvatarImageCacheTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the client exists before the network manager,
    // server and cache.
    AvatarImageCacheTest() : client(offlineClient()), cache(network)
    {
        capturedLines.clear();
        previousHandler = qInstallMessageHandler(captureAvatarLines);
    }
    // Restoring the earlier handler keeps this capture from reaching later tests.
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
    // Both calls are made before either is awaited, so the second finds the first download still
    // running and joins it. The server therefore counts a single request.
    auto first = cache.image(url);
    auto second = cache.image(url);
    const auto a = blockingWait(std::move(first));
    const auto b = blockingWait(std::move(second));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), QSize(4, 3));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(server.requests(QStringLiteral("/mia.png")), 1);

    // A request after completion is answered from memory: the server count stays at 1.
    EXPECT_TRUE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(QStringLiteral("/mia.png")), 1);
}

TEST_F(AvatarImageCacheTest, AnErrorPageIsNoImageUnloggedAndNotRemembered)
{
    const QUrl url = server.url(QStringLiteral("/gone"));
    // The error page gives no image and logs nothing. Because the failure is not remembered, the
    // second call asks again, so the server counts 2.
    EXPECT_FALSE(blockingWait(cache.image(url)));
    EXPECT_FALSE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(QStringLiteral("/gone")), 2);
    EXPECT_TRUE(capturedLines.isEmpty());
}

TEST_F(AvatarImageCacheTest, AFailedRequestLogsOncePerDownloadNotPerCaller)
{
    QTcpServer closed;
    // Listening and then closing reserves a local port that nothing serves, so the fetch gets its
    // connection refused.
    closed.listen(QHostAddress::LocalHost);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/a.png").arg(closed.serverPort()));
    closed.close();

    auto first = cache.image(url);
    auto second = cache.image(url);
    EXPECT_FALSE(blockingWait(std::move(first)));
    EXPECT_FALSE(blockingWait(std::move(second)));
    // Two callers share one failed download, so exactly one line is logged, beginning with the
    // address.
    ASSERT_EQ(capturedLines.size(), 1);
    EXPECT_TRUE(
        capturedLines[0].startsWith(QStringLiteral("fetch failed for ") + url.toString() + QStringLiteral(": ")));
}

TEST_F(AvatarImageCacheTest, ACallerThatStopsWaitingStillLeavesTheImageCached)
{
    const QString path = QStringLiteral("/slow.png");
    const QUrl url = server.url(path);
    // hold keeps the server from answering until release, so the cancel below lands while the
    // download is still open.
    server.hold(path);
    zelvor::async::CancellationSource source;
    auto waiting = cache.image(url, source.token());
    QElapsedTimer timer;
    timer.start();
    // Pumps events for up to 5 seconds until the request reaches the server.
    while (server.requests(path) == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    source.cancel();
    // Cancelling ends only this caller's wait, with CancelledError. Nothing is cached yet.
    EXPECT_THROW(blockingWait(std::move(waiting)), zelvor::async::CancelledError);
    EXPECT_FALSE(cache.contains(url));

    server.release(path);
    timer.restart();
    while (!cache.contains(url) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(cache.contains(url));
    // After release the image is stored even though no caller waits any more. The next request is
    // then served from memory, so the server still counts one request.
    EXPECT_TRUE(blockingWait(cache.image(url)));
    EXPECT_EQ(server.requests(path), 1);
}

TEST(AvatarAddress, OnlyHttpAndHttpsAddressesWithAHostAreFetchable)
{
    // Pairs optional address text with whether avatar_address::fetchable accepts it. Surrounding
    // spaces and an upper-case scheme are accepted. Other schemes, a bare path, a missing host,
    // empty text and no text are refused.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QStringLiteral("https://cdn.example.com/a.png"), true},
        {QStringLiteral("  http://127.0.0.1:8080/a.png?x=1 "), true},
        {QStringLiteral("HTTPS://cdn.example.com/a.png"), true},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("qrc:/Zelvor/Main.qml"), false},
        {QStringLiteral("data:image/png;base64,AAAA"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("/home/mia/a.png"), false},
        {QStringLiteral("https://"), false},
        {QStringLiteral("not a url"), false},
        {QString(), false},
        {std::nullopt, false},
    };
    for (const auto &[text, fetchable] : cases)
        EXPECT_EQ(avatar_address::fetchable(text).has_value(), fetchable) << text.value_or("<none>").toStdString();
}

TEST_F(AvatarImageCacheTest, OnlyHttpAndHttpsAddressesAreRead)
{
    QTemporaryDir folder;
    QFile photo(folder.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(ImageServer::smallPng());
    photo.close();
    // Each address holds or points to a real picture, yet none is http or https with a host. So
    // each must give no image, stay out of the cache and log nothing.
    const QUrl addresses[] = {
        QUrl::fromLocalFile(photo.fileName()),
        QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(ImageServer::smallPng().toBase64())),
        QUrl(QStringLiteral("qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png")),
        QUrl(QStringLiteral("ftp://127.0.0.1/a.png")),
        QUrl(QStringLiteral("http:///a.png")),
    };
    for (const QUrl &url : addresses) {
        EXPECT_FALSE(blockingWait(cache.image(url))) << url.toString().left(60).toStdString();
        EXPECT_FALSE(cache.contains(url));
    }
    EXPECT_TRUE(capturedLines.isEmpty());
}

TEST_F(AvatarImageCacheTest, ABodyOverTheLimitIsAbandonedAnnouncedOrStreamed)
{
    // Both paths send a body over the cache's size limit. Each must fail within 20 seconds and log
    // exactly one line mentioning the limit.
    for (const QString &path : {QStringLiteral("/huge.png"), QStringLiteral("/endless")}) {
        capturedLines.clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(blockingWait(cache.image(server.url(path)))) << path.toStdString();
        EXPECT_LT(timer.elapsed(), 20000) << path.toStdString();
        ASSERT_EQ(capturedLines.size(), 1) << path.toStdString();
        EXPECT_TRUE(capturedLines[0].contains(QStringLiteral("larger than"))) << capturedLines[0].toStdString();
    }
}

TEST_F(AvatarImageCacheTest, PicturesAreDecodedWithinThePixelLimitsAndStoredSmall)
{
    // The bmp is refused for its pixel size. The png comes back at 256 by 170, the size expected
    // of the stored copy.
    EXPECT_FALSE(blockingWait(cache.image(server.url(QStringLiteral("/giant.bmp")))));

    const auto wide = blockingWait(cache.image(server.url(QStringLiteral("/wide.png"))));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), QSize(256, 170));
}

} // namespace
