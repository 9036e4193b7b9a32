// The running instance's entries on a private session bus (the test runs inside its own
// dbus-run-session): the bus name and AddSelection, and two launches of the real program at once.
#include "FakeSessionPlatform.h"
#include "ProviderHandler.h"
#include "app/MacServicesProvider.h"
#include "app/MacSession.h"
#include "platform/instance/InstanceMessage.h"
#include "platform/instance/InstanceRequestHandler.h"
#include "platform/instance/SessionBusEntry.h"
#include "support/EventLoopWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusPendingReply>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using zelvor::instance::InstanceMessage;
using zelvor::instance::SessionBusEntry;

namespace {

// Calls AddSelection over the bus, from a connection of its own, and waits for the answer.
std::optional<QString> addSelectionOverBus(const QString &text)
{
    // A named connection of its own makes the call travel through the bus daemon as an outside
    // caller's would, not straight to the entry registered on this process's default connection.
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
    QDBusInterface entry(QString::fromLatin1(SessionBusEntry::serviceName),
                         QString::fromLatin1(SessionBusEntry::objectPath),
                         QString::fromLatin1(SessionBusEntry::serviceName), caller);
    // An async call with a wait keeps this thread's event loop turning, which the entry registered
    // in this same process needs in order to answer.
    QDBusPendingReply<QString> reply = entry.asyncCall(QStringLiteral("AddSelection"), text);
    // A timeout and a D-Bus error both give nullopt, so callers can tell them from an accepted
    // call's empty reply.
    if (!zelvor::testing::waitUntil([&] { return reply.isFinished(); }, 60000) || reply.isError())
        return std::nullopt;
    return reply.value();
}

bool busAvailable()
{
    // Without a session bus, as outside dbus-run-session, both tests skip instead of failing.
    return QDBusConnection::sessionBus().isConnected();
}

TEST(SessionBusEntryTest, AddSelectionReachesTheSessionAndTheNameHasOneOwner)
{
    if (!busAvailable())
        GTEST_SKIP() << "no session bus";
    FakeSessionAuth auth;
    FakeActivationRouting activations;
    MacSession session(auth, activations);
    MacServicesProvider provider;
    provider.attach(&session);
    ProviderHandler handler(provider);
    SessionBusEntry entry(handler);
    // The first entry takes the well-known name; a second one must be refused, so the name has a
    // single owner.
    ASSERT_TRUE(entry.registerOnSessionBus());
    SessionBusEntry second(handler);
    EXPECT_FALSE(second.registerOnSessionBus()) << "the name is taken";

    // An empty reply means accepted; the surrounding whitespace is trimmed and the text is split
    // at its line break into the prefill's two parts.
    EXPECT_EQ(addSelectionOverBus(QStringLiteral("  Buy milk\r\nfrom the store")), QString());
    ASSERT_EQ(session.serviceQuickAdds().size(), 1);
    EXPECT_EQ(session.serviceQuickAdds().first(),
              (MacQuickAddPrefill{QStringLiteral("Buy milk"), QStringLiteral("from the store")}));
    // Blank text and text one unit over the byte limit are both answered with the unreadable text,
    // and neither reaches the session, as the unchanged count shows.
    EXPECT_EQ(addSelectionOverBus(QStringLiteral(" \n ")), InstanceMessage::unreadableSelectionText);
    EXPECT_EQ(addSelectionOverBus(QString(InstanceMessage::maximumTextBytes + 1, u'x')),
              InstanceMessage::unreadableSelectionText);
    EXPECT_EQ(session.serviceQuickAdds().size(), 1);
}

TEST(InstanceClaimTest, TwoLaunchesAtOnceLeaveOneInstanceThatTakesSelectionsOverTheBus)
{
#ifndef ZELVOR_EXECUTABLE
    GTEST_SKIP() << "built without the application";
#else
    if (!busAvailable())
        GTEST_SKIP() << "no session bus";
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and each XDG folder point into a fresh temporary directory with owner-only permissions,
    // so both launches share one private runtime and settings area apart from the user's own.
    for (const char *folder : {"XDG_RUNTIME_DIR", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(folder), path);
    }
    // The offscreen platform lets the launched programs start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::array<std::unique_ptr<QProcess>, 2> launches;
    for (auto &launch : launches) {
        launch = std::make_unique<QProcess>();
        launch->setProcessEnvironment(environment);
        launch->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // Both start at once so that they race for the single instance; the one that loses should hand
    // its selection over and exit.
    for (auto &launch : launches)
        launch->start(QStringLiteral(ZELVOR_EXECUTABLE),
                      {QStringLiteral("--add-selection"), QStringLiteral("Buy milk")});

    // Returns the first launch that has stopped, or null while both still run.
    const auto ended = [&]() -> QProcess * {
        for (auto &launch : launches) {
            if (launch->state() == QProcess::NotRunning)
                return launch.get();
        }
        return nullptr;
    };
    const bool oneEnded = zelvor::testing::waitUntil([&] { return ended() != nullptr; }, 120000);
    QProcess *handedOver = ended();
    // The other launch is the one expected to stay; the guard kills it at scope exit, also when an
    // assertion returns early.
    QProcess *running = handedOver == launches[0].get() ? launches[1].get() : launches[0].get();
    const auto stopRunning = qScopeGuard([running] {
        running->kill();
        running->waitForFinished(10000);
    });
    ASSERT_TRUE(oneEnded) << "both launches kept running";
    EXPECT_EQ(handedOver->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(handedOver->exitCode(), 0) << "the later launch handed its selection over";
    ASSERT_EQ(running->state(), QProcess::Running);

    // The instance that stayed owns the bus name and takes selections there.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QString name = QString::fromLatin1(SessionBusEntry::serviceName);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return bus->isServiceRegistered(name).value(); }, 60000));
    // The bus name's owner must be the launch that is still running.
    EXPECT_EQ(qint64(bus->servicePid(name).value()), running->processId());
    EXPECT_EQ(addSelectionOverBus(QStringLiteral("Call the printer people")), QString());
    // Here the real program answers, so its provider's unreadable text is expected.
    EXPECT_EQ(addSelectionOverBus(QStringLiteral(" \n ")), MacServicesProvider::unreadableSelectionText);
#endif
}

} // namespace
