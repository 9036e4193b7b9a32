/*
 * Drives FreedesktopNotificationCenter against a FakeNotificationServer on the session bus.
 * Authorisation follows whether the fake service is registered. A shown notification carries the
 * app name, its text, a default action and a desktop-entry hint. A click comes back as one
 * notificationClicked signal with the payload, and later clicks on it, or clicks after it is
 * closed, give nothing. The last test checks that InstallationTokenRegistrar answers from the
 * event loop, keeps its token through UserDefaults and replaces a stored value that is not a
 * token.
 */
#include "FakeNotificationServer.h"

#include "platform/async/BlockingWait.h"
#include "platform/desktop/FreedesktopNotificationCenter.h"
#include "platform/desktop/InstallationTokenRegistrar.h"
#include "platform/settings/UserDefaults.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zelvor::async::blockingWait;
using namespace zelvor::desktop;

namespace {

// Waits up to 5000 ms for a condition that depends on D-Bus traffic, returning whether it held in
// time.
bool waitFor(const std::function<bool()> &condition)
{
    return zelvor::testing::waitUntil(condition, 5000);
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        // The tests need a private session bus such as one from dbus-run-session. Without a
        // connection the fixture fails before the test body runs.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside dbus-run-session";
    }
    void TearDown() override { server.unregisterFromBus(); }

    // Off the bus until a test registers it, so each test decides whether a notification service
    // exists. TearDown unregisters it so the next test starts without one.
    FakeNotificationServer server;
};

} // namespace

TEST_F(DesktopNotificationsTest, AuthorisedExactlyWhileTheDesktopServiceAnswers)
{
    FreedesktopNotificationCenter center(QStringLiteral("Zelvor"));
    // With no service on the bus the status is denied and a request yields false. Both flip once
    // the fake registers below.
    EXPECT_EQ(blockingWait(center.authorizationStatus()), NotificationAuthorizationStatus::denied);
    EXPECT_FALSE(blockingWait(center.requestAuthorization()));
    ASSERT_TRUE(server.registerOnBus());
    EXPECT_EQ(blockingWait(center.authorizationStatus()), NotificationAuthorizationStatus::authorized);
    EXPECT_TRUE(blockingWait(center.requestAuthorization()));
}

TEST_F(DesktopNotificationsTest, ClickOnAShownNotificationHandsBackItsPayloadOnce)
{
    ASSERT_TRUE(server.registerOnBus());
    // The second argument reaches the server as the desktop-entry hint checked further down.
    FreedesktopNotificationCenter center(QStringLiteral("Zelvor"), QStringLiteral("com.zelvor.mac"));
    QSignalSpy clicks(&center, &UserNotificationCenter::notificationClicked);
    const QVariantMap payload{
        {QStringLiteral("recipientUserId"), QStringLiteral("c0ffee00-1234-4abc-8def-0123456789ab")},
        {QStringLiteral("taskId"), QStringLiteral("0b8f3c2e-7d1a-4c55-9a63-2f1e4b7c9d10")}};
    blockingWait(center.show({QStringLiteral("Task assigned"), QStringLiteral("Write the brief"), payload}));
    ASSERT_EQ(server.shown.size(), 1);
    const auto &shown = server.shown[0];
    EXPECT_EQ(shown.appName, QStringLiteral("Zelvor"));
    EXPECT_EQ(shown.summary, QStringLiteral("Task assigned"));
    EXPECT_EQ(shown.body, QStringLiteral("Write the brief"));
    // The default action must be offered, since click sends that action key.
    EXPECT_TRUE(shown.actions.contains(QStringLiteral("default")));
    EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.zelvor.mac"));

    // An id the center never showed must be ignored, so only the click on the real id may raise
    // the signal.
    server.click(shown.id + 100); // another application's notification
    server.click(shown.id);
    ASSERT_TRUE(waitFor([&] { return clicks.size() == 1; }));
    EXPECT_EQ(clicks[0][0].toMap(), payload);
    // A repeated click must not signal again. Processing events for 100 ms gives a wrong signal
    // time to arrive before the count is checked.
    server.click(shown.id);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(clicks.size(), 1) << "a notification is clicked once";
}

TEST_F(DesktopNotificationsTest, ClosedNotificationNoLongerActivates)
{
    ASSERT_TRUE(server.registerOnBus());
    FreedesktopNotificationCenter center(QStringLiteral("Zelvor"));
    QSignalSpy clicks(&center, &UserNotificationCenter::notificationClicked);
    blockingWait(center.show({QStringLiteral("Hello"), {}, {{QStringLiteral("taskId"), QStringLiteral("x")}}}));
    ASSERT_EQ(center.shownCount(), 1);
    // Closing removes the notification from shownCount. Waiting for zero makes sure the close was
    // handled before the late click is sent.
    server.close(server.shown[0].id);
    ASSERT_TRUE(waitFor([&] { return center.shownCount() == 0; }));
    server.click(server.shown[0].id);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(DesktopNotificationsTest, ShowingWithoutTheDesktopServiceFails)
{
    FreedesktopNotificationCenter center(QStringLiteral("Zelvor"));
    // With no service on the bus, show fails with a runtime_error that surfaces through
    // blockingWait.
    EXPECT_THROW(blockingWait(center.show({QStringLiteral("Hello"), {}, {}})), std::runtime_error);
}

TEST(InstallationTokenRegistrarTest, TokenIsStableAndArrivesFromTheEventLoop)
{
    ensureQtApp();
    QTemporaryDir dir;
    zelvor::settings::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    InstallationTokenRegistrar registrar(defaults);
    QSignalSpy registered(&registrar, &RemoteNotificationRegistrar::registered);

    // The registered signal must not fire inside the call, only once the event loop runs.
    registrar.registerForRemoteNotifications();
    EXPECT_EQ(registered.size(), 0) << "never from within the call";
    ASSERT_TRUE(waitFor([&] { return registered.size() == 1; }));
    const QByteArray token = registered[0][0].toByteArray();
    EXPECT_EQ(token.size(), InstallationTokenRegistrar::tokenBytes);

    // Registering and then unregistering before the loop runs must cancel the queued answer, so
    // the count stays at one.
    registrar.registerForRemoteNotifications();
    registrar.unregisterForRemoteNotifications();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(registered.size(), 1) << "an unregistration cancels the pending answer";

    // A second registrar over the same defaults reads the stored token back rather than making a
    // new one.
    InstallationTokenRegistrar again(defaults);
    EXPECT_EQ(again.installationToken(), token) << "the same installation keeps its token";
    // Overwriting the value under tokenKey with text that is not a token makes the registrar
    // produce a new token of full size that differs from the old one.
    defaults.setString(QString::fromLatin1(InstallationTokenRegistrar::tokenKey), QStringLiteral("damaged"));
    EXPECT_EQ(again.installationToken().size(), InstallationTokenRegistrar::tokenBytes);
    EXPECT_NE(again.installationToken(), token);
}
