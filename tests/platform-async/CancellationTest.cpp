/*
 * Tests the cancellation primitives and awaitReply. A CancellationSource hands out tokens.
 * Callbacks registered with onCancelled run once when the source is cancelled, at once if it
 * already is, and never after their registration is dropped. A source built from another token
 * follows that parent. The network tests await a QNetworkReply from a local QTcpServer and expect
 * cancelling, or deleting the reply, to end the wait with CancelledError.
 */
#include "support/QtTestApp.h"

#include "platform/async/AwaitReply.h"
#include "platform/async/BlockingWait.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancelledError.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <vector>

using namespace zelvor::async;

namespace {

class CancellationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }
};

TEST_F(CancellationTest, DefaultTokenIsNeverCancelled)
{
    CancellationToken token;
    EXPECT_FALSE(token.canBeCancelled());
    EXPECT_FALSE(token.isCancelled());
    EXPECT_NO_THROW(token.throwIfCancelled());
    bool ran = false;
    // A default token never fires, but registering on it still returns a registration.
    auto registration = token.onCancelled([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(CancellationTest, CancelRunsCallbacksOnceAndThrowsAfterwards)
{
    CancellationSource source;
    auto token = source.token();
    int runs = 0;
    auto registration = token.onCancelled([&] { ++runs; });
    EXPECT_NO_THROW(token.throwIfCancelled());

    source.cancel();
    // The second cancel does nothing, so callbacks run only once.
    source.cancel();

    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(token.isCancelled());
    EXPECT_THROW(token.throwIfCancelled(), CancelledError);
}

TEST_F(CancellationTest, RegisteringOnCancelledTokenRunsAtOnce)
{
    CancellationSource source;
    source.cancel();
    bool ran = false;
    // Registering on an already cancelled token runs the callback during the call.
    auto registration = source.token().onCancelled([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(CancellationTest, DroppedRegistrationNeverRuns)
{
    CancellationSource source;
    bool ran = false;
    {
        // The registration is destroyed at the end of this block, which unregisters its callback
        // before the cancel.
        auto registration = source.token().onCancelled([&] { ran = true; });
    }
    source.cancel();
    EXPECT_FALSE(ran);
}

TEST_F(CancellationTest, CallbackMayUnregisterALaterCallback)
{
    CancellationSource source;
    std::vector<int> order;
    CancellationRegistration second;
    auto first = source.token().onCancelled([&] {
        order.push_back(1);
        // Callbacks run in registration order, so the first can drop the second before it runs.
        second.reset();
    });
    second = source.token().onCancelled([&] { order.push_back(2); });
    source.cancel();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(CancellationTest, CallbackMayDestroyTheSourceThatIsCancelling)
{
    auto source = std::make_unique<CancellationSource>();
    int runs = 0;
    auto first = source->token().onCancelled([&] {
        ++runs;
        // Destroying the source in the middle of its own cancel must not stop the remaining
        // callback, so runs reaches 2.
        source.reset();
    });
    // This registration goes through a copy of the token and still fires when the source cancels.
    auto second = CancellationToken(source->token()).onCancelled([&] { ++runs; });
    source->cancel();
    EXPECT_EQ(runs, 2);
}

TEST_F(CancellationTest, LinkedSourceFollowsItsParentButNotTheOtherWay)
{
    CancellationSource parent;
    // Cancelling the child leaves the parent alone, while cancelling the parent cancels any child
    // made from its token.
    CancellationSource child(parent.token());
    child.cancel();
    EXPECT_FALSE(parent.isCancelled());

    CancellationSource secondChild(parent.token());
    parent.cancel();
    EXPECT_TRUE(secondChild.token().isCancelled());
}

TEST_F(CancellationTest, CancellationIsRecognisedAmongErrors)
{
    EXPECT_TRUE(isCancellation(std::make_exception_ptr(CancelledError())));
    EXPECT_FALSE(isCancellation(std::make_exception_ptr(std::runtime_error("boom"))));
    // A null exception_ptr does not count as a cancellation.
    EXPECT_FALSE(isCancellation(std::exception_ptr()));
    EXPECT_TRUE(isCancellation(CancelledError()));
}

// A server that accepts connections and never answers, so a request stays in flight.
class SilentServer {
public:
    SilentServer()
    {
        // Port 0 lets the system pick a free port, which url() reads back.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (auto *socket = server.nextPendingConnection()) {
                // Accepted sockets are kept but never read or written, so the client waits for an
                // answer that never comes.
                sockets.push_back(socket);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/never").arg(server.serverPort())); }

    QTcpServer server;
    std::vector<QTcpSocket *> sockets;
};

TEST_F(CancellationTest, CancellingAbortsReplyInFlight)
{
    SilentServer server;
    ASSERT_TRUE(server.server.isListening());
    QNetworkAccessManager network;
    CancellationSource source;
    // Cancel only once the request has reached the server, so the reply is truly in flight.
    QObject::connect(&server.server, &QTcpServer::newConnection, [&] { source.cancel(); });

    auto *reply = network.get(QNetworkRequest(server.url()));
    bool cancelled = false;
    blockingWait([&]() -> QCoro::Task<> {
        try {
            // On cancel, awaitReply is expected to abort the reply and throw CancelledError,
            // leaving the reply finished with OperationCanceledError. The test still owns the
            // reply and deletes it.
            co_await awaitReply(reply, source.token());
        } catch (const CancelledError &) {
            cancelled = true;
        }
    }());

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    reply->deleteLater();
}

TEST_F(CancellationTest, AlreadyCancelledTokenAbortsReplyBeforeItIsSent)
{
    SilentServer server;
    QNetworkAccessManager network;
    CancellationSource source;
    // The token is cancelled before the await, so the reply is aborted without waiting for the
    // server.
    source.cancel();
    auto *reply = network.get(QNetworkRequest(server.url()));
    EXPECT_THROW(blockingWait(awaitReply(reply, source.token())), CancelledError);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    reply->deleteLater();
}

TEST_F(CancellationTest, FinishedReplyMayBeDeletedAtOnceAndDeletionEndsTheWait)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        auto *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            // A minimal HTTP response with a two-byte body, followed by closing the connection.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            socket->disconnectFromHost();
        });
    });
    QNetworkAccessManager network;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));

    const auto body = blockingWait([&]() -> QCoro::Task<QByteArray> {
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        // The empty braces pass a default token, which is never cancelled.
        co_await awaitReply(reply.get(), {});
        co_return reply->readAll(); // the reply is deleted right after, as callers do
    }());
    EXPECT_EQ(body, "ok");

    SilentServer silent;
    auto *orphan = network.get(QNetworkRequest(silent.url()));
    // Deleting the reply while it is awaited must end the wait with CancelledError. Using orphan
    // as the context drops this connection once the reply is deleted.
    QObject::connect(&silent.server, &QTcpServer::newConnection, orphan, [orphan] { delete orphan; });
    EXPECT_THROW(blockingWait(awaitReply(orphan, {})), CancelledError);
}

} // namespace
