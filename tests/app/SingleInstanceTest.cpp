/*
 * Exercises the single-instance hand-over. A running instance holds an InstanceLock on a socket
 * path in a temporary runtime folder and serves a SingleInstanceServer, whose ProviderHandler
 * passes selections through MacServicesProvider into a MacSession. The fixture claims the lock and
 * starts listening in SetUp, so each test begins with a live first instance. Clients then send
 * from another thread or process while this thread serves. The tests cover a real second launch, a
 * slow-starting server, refusals of blank and oversized text, a second claimant, and selections
 * arriving before any session exists.
 */
#include "FakeSessionPlatform.h"
#include "ProviderHandler.h"
#include "app/MacServicesProvider.h"
#include "app/MacSession.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/InstanceRequestHandler.h"
#include "platform/instance/SingleInstanceClient.h"
#include "platform/instance/SingleInstanceServer.h"
#include "support/EventLoopWait.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <future>
#include <memory>

using zelvor::instance::InstanceMessage;
using zelvor::instance::SingleInstanceClient;
using zelvor::instance::SingleInstanceServer;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Attaching first means selections delivered by the server land in the session instead of
        // waiting in the provider's queue.
        provider.attach(&session);
        socketPath = runtime.filePath(QStringLiteral("com.zelvor.mac.instance"));
        // A running instance holds the claim and listens.
        claim = std::make_unique<zelvor::instance::InstanceLock>(socketPath);
        // Claim before listen: a failed claim stops the test before any server is bound.
        ASSERT_TRUE(claim->tryClaim());
        ASSERT_TRUE(server.listen(socketPath));
    }

    // Sends from another thread, as another process would, while this one serves.
    SingleInstanceClient::Result send(const InstanceMessage &message)
    {
        // The client call blocks, so it runs on its own thread; the lambda captures by reference,
        // which holds because the future is consumed before this function returns.
        auto result = std::async(std::launch::async, [&] { return SingleInstanceClient::send(message, socketPath); });
        // The server answers on this thread, so the wait polls the future with a zero timeout
        // instead of blocking on get().
        EXPECT_TRUE(zelvor::testing::waitUntil(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return result.get();
    }

    // Declaration order matters: session references auth and activations, handler references
    // provider, and server references handler, so each comes after what it uses and is destroyed
    // before it.
    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session{auth, activations};
    MacServicesProvider provider;
    ProviderHandler handler{provider};
    QTemporaryDir runtime;
    QString socketPath;
    std::unique_ptr<zelvor::instance::InstanceLock> claim;
    SingleInstanceServer server{handler};
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsSelectionToTheFirst)
{
#ifndef ZELVOR_EXECUTABLE
    // Without the executable's path there is no second process to launch.
    GTEST_SKIP() << "built without the application";
#else
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets this fixture's runtime folder so it finds the instance listening here, and
    // the offscreen platform lets it run without a display.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(ZELVOR_EXECUTABLE),
                 {QStringLiteral("--add-selection"), QStringLiteral("  Buy milk\nfrom the store")});
    // Allows up to 20 seconds for the child to hand over its selection and exit.
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_EQ(session.serviceQuickAdds().size(), 1);
    // The selection is split at its first line break with surrounding whitespace trimmed: "  Buy
    // milk\nfrom the store" becomes title "Buy milk" and notes "from the store".
    EXPECT_EQ(session.serviceQuickAdds().first(),
              (MacQuickAddPrefill{QStringLiteral("Buy milk"), QStringLiteral("from the store")}));

    // An activate message carries no text and only bumps the handler's counter.
    const auto raised = send(InstanceMessage{InstanceMessage::Kind::activate, {}});
    EXPECT_EQ(raised.outcome, SingleInstanceClient::Outcome::delivered);
    EXPECT_EQ(handler.activations, 1);
#endif
}

TEST_F(SingleInstanceTest, AStartingInstanceBusyBeyondOneTrysWaitStillTakesTheSelection)
{
    // sendWhenListening gets up to 30 seconds in total, well beyond the six-second stall below.
    constexpr int startingInstanceWaitMillis = 30000;
    auto result = std::async(std::launch::async, [&] {
        return SingleInstanceClient::sendWhenListening(
            {InstanceMessage::Kind::addSelection, QStringLiteral("Buy milk")}, socketPath, startingInstanceWaitMillis);
    });
    // The instance is busy starting: its event loop reaches the message only after a single try's
    // default wait for an answer has passed.
    QThread::sleep(6);
    // The 60-second wait covers the client's 30-second budget with margin.
    ASSERT_TRUE(zelvor::testing::waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000));
    const SingleInstanceClient::Result sent = result.get();
    // Delivery despite the stall shows the longer budget, not a single try's default wait,
    // governed the exchange.
    EXPECT_EQ(sent.outcome, SingleInstanceClient::Outcome::delivered) << sent.error.toStdString();
    ASSERT_EQ(session.serviceQuickAdds().size(), 1);
    EXPECT_EQ(session.serviceQuickAdds().first().title, QStringLiteral("Buy milk"));
}

TEST_F(SingleInstanceTest, BlankAndOversizedSelectionsAreRefused)
{
    // Whitespace-only text is refused by the provider, and its message comes back to the client as
    // the error.
    const auto blank = send(InstanceMessage{InstanceMessage::Kind::addSelection, QStringLiteral(" \n ")});
    EXPECT_EQ(blank.outcome, SingleInstanceClient::Outcome::refused);
    EXPECT_EQ(blank.error, MacServicesProvider::unreadableSelectionText);

    // One character over maximumTextBytes.
    const QString huge(InstanceMessage::maximumTextBytes + 1, u'x');
    EXPECT_EQ(SingleInstanceClient::send({InstanceMessage::Kind::addSelection, huge}, socketPath).outcome,
              SingleInstanceClient::Outcome::refused)
        << "the client refuses before sending";

    // A peer that claims more than the limit gets the refusal without the server reading it.
    QLocalSocket raw;
    raw.connectToServer(socketPath);
    ASSERT_TRUE(raw.waitForConnected(2000));
    // Hand-built header: a kind byte 'S' followed by a big-endian 32-bit length at offset 1 that
    // claims one more than the limit, with no text after it.
    QByteArray header(InstanceMessage::headerBytes, '\0');
    header[0] = 'S';
    qToBigEndian<quint32>(quint32(InstanceMessage::maximumTextBytes + 1), header.data() + 1);
    raw.write(header);
    raw.flush();
    // The refusal arrives although no text follows the header, so the server judged the message by
    // its header alone.
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return raw.bytesAvailable() >= 4; }));
    EXPECT_TRUE(raw.readAll().contains("could not read the selected text"));
    EXPECT_TRUE(session.serviceQuickAdds().isEmpty());
}

TEST_F(SingleInstanceTest, ASecondServerDoesNotTakeOverARunningOne)
{
    zelvor::instance::InstanceLock secondClaim(socketPath);
    // The fixture's claim still holds the lock, so a second claim on the same path fails.
    EXPECT_FALSE(secondClaim.tryClaim()) << "one claim per user";
    ProviderHandler other(provider);
    SingleInstanceServer second(other);
    // Listening on a path the first server already serves must fail instead of replacing it.
    EXPECT_FALSE(second.listen(socketPath));
}

TEST(MacServicesProviderTest, SelectionsBeforeTheSessionAreHandedOverInOrder)
{
    MacServicesProvider provider;
    // With no session attached, selections are accepted (nullopt means no error) and kept in
    // requestsBeforeSession.
    EXPECT_EQ(provider.handleSelection(QStringLiteral("First")), std::nullopt);
    EXPECT_EQ(provider.handleSelection(QStringLiteral("Second\nnotes")), std::nullopt);
    // A missing selection is refused at once with the unreadable-text message and is not queued,
    // which is why the revision below is 2, not 3.
    EXPECT_EQ(provider.handleSelection(std::nullopt), MacServicesProvider::unreadableSelectionText);
    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session(auth, activations);
    // attach replays the queued selections in arrival order and empties the queue.
    provider.attach(&session);
    EXPECT_EQ(session.serviceQuickAddRevision(), 2);
    EXPECT_EQ(session.serviceQuickAdds().at(0).title, QStringLiteral("First"));
    EXPECT_EQ(session.serviceQuickAdds().at(1).notes, QStringLiteral("notes"));
    EXPECT_TRUE(provider.requestsBeforeSession().isEmpty());
}

} // namespace
