/*
 * Runs the notification click path end to end over a real session bus. A FakeNotificationServer
 * stands in for the desktop's notification service, and FreedesktopNotificationCenter talks to it.
 * PushNotificationService shows one notification, and the server's click is then routed back into
 * the service as a pending activation. The backend client points at an unreachable local address,
 * and the signed-in account comes from a lambda over signedIn.
 */
#include "SessionTestDoubles.h"
#include "platform-desktop/FakeNotificationServer.h"

#include "platform/async/BlockingWait.h"
#include "platform/backend/BackendClient.h"
#include "platform/desktop/FreedesktopNotificationCenter.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "platform/settings/UserDefaults.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/PushNotificationService.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace session_testing;
using zelvor::async::blockingWait;

namespace {

bool waitFor(const std::function<bool()> &condition)
{
    // Polls condition through waitUntil with a 5000 limit, so a click signal that never arrives
    // fails the assertion instead of hanging the test.
    return zelvor::testing::waitUntil(condition, 5000);
}

} // namespace

// A notification shown in front through the desktop's service and clicked there reaches the
// routing of clicks as an activation for its recipient.
TEST(NotificationClickOverDBusTest, ShownNotificationClickedOnTheDesktopBecomesThePendingActivation)
{
    ensureQtApp();
    FakeNotificationServer server;
    ASSERT_TRUE(server.registerOnBus()) << "run inside dbus-run-session";
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    zelvor::backend::BackendClient client({nowhere, "key", nowhere}, {}, nullptr, std::make_shared<SystemClock>());
    QTemporaryDir dir;
    zelvor::settings::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    zelvor::desktop::FreedesktopNotificationCenter center(QStringLiteral("Zelvor"));
    RecordingRegistrar registrar;
    DeviceTokenRepository repo(client);
    const QUuid user = QUuid::createUuid();
    const QUuid task = QUuid::createUuid();
    std::optional<QUuid> signedIn = user;
    PushNotificationService push(center, registrar, repo, defaults, [&] { return signedIn; });

    // The status is read from the fake server before presenting; the test expects authorized,
    // which lets presentNotification reach the bus.
    blockingWait(push.refreshAuthorizationStatus());
    EXPECT_EQ(push.authorizationStatus(), zelvor::desktop::NotificationAuthorizationStatus::authorized);
    // The recipient is given as lower-case text and the task as upper-case text; the click must
    // still map both back to the original UUIDs.
    const QVariantMap payload{{QStringLiteral("recipientUserId"), UuidText::lower(user)},
                              {QStringLiteral("taskId"), UuidText::upper(task)}};
    blockingWait(push.presentNotification({QStringLiteral("Assigned to you"), QStringLiteral("Brief"), payload}));
    ASSERT_EQ(server.shown.size(), 1);

    // The click comes back over the bus as a signal, so the activation appears only after the
    // event loop runs, hence the wait.
    server.click(server.shown[0].id);
    ASSERT_TRUE(waitFor([&] { return push.pendingMacActivation().has_value(); }));
    EXPECT_EQ(push.pendingMacActivation()->recipientUserId, user);
    EXPECT_EQ(push.pendingMacActivation()->taskId, task);
    // Taking the fake server off the bus leaves the session bus free for other tests in the same
    // run.
    server.unregisterFromBus();
}
