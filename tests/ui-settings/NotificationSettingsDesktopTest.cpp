// The Notifications tab's push row against a desktop notification service on a private session
// bus, and the desktop's settings programs found on PATH: the permission read when the tab comes
// on screen and again when the application comes back to the front, "Allow" asking again, and
// "Open Desktop Settings" only where a settings program is installed.

#include "platform-desktop/FakeNotificationServer.h"

#include "platform/backend/BackendClient.h"
#include "platform/desktop/DesktopNotificationSettings.h"
#include "platform/desktop/FreedesktopNotificationCenter.h"
#include "platform/desktop/InstallationTokenRegistrar.h"
#include "platform/foundation/SystemClock.h"
#include "platform/settings/UserDefaults.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/PushNotificationService.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacNotificationSettingsEditor.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Upper bound for each wait on the notification service or a launched program.
constexpr int eventTimeoutMs = 10'000;
using zelvor::desktop::DesktopNotificationSettings;

class NotificationSettingsDesktopTest : public ::testing::Test {
protected:
    // A GUI application is needed because comeToTheFront emits through qGuiApp.
    static void SetUpTestSuite() { ensureQtGuiApp(); }

    void SetUp() override
    {
        // The fake service registers on the session bus, so the run needs its own session bus.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside dbus-run-session";
        ASSERT_TRUE(programs.isValid());
        // PATH is saved here and put back in TearDown, so later tests see the original value.
        m_path = qgetenv("PATH");
        // Only the programs this test writes can be found.
        qputenv("PATH", programs.path().toLocal8Bit());
    }

    void TearDown() override
    {
        // Unregistering leaves the next test starting with no notification service on the bus.
        server.unregisterFromBus();
        qputenv("PATH", m_path);
    }

    // A stand-in settings program that writes the arguments it was started with to `<name>.ran`.
    void install(const QString &program)
    {
        QFile script(programs.filePath(program));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.ran'\n").arg(programs.filePath(program)).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Returns an empty string until the program has run and written its file.
    QString ranWith(const QString &program) const
    {
        QFile ran(programs.filePath(program + QStringLiteral(".ran")));
        return ran.open(QIODevice::ReadOnly) ? QString::fromUtf8(ran.readAll()).trimmed() : QString();
    }

    MacSettingsEnvironment environment()
    {
        MacSettingsEnvironment env;
        env.client = &client;
        env.push = &push;
        // No user is signed in for these tests.
        env.currentUserId = [] { return std::optional<QUuid>(); };
        env.authorizationEpoch = [] { return quint64(0); };
        return env;
    }

    // Emits the state change directly, as if the application had just come to the front.
    static void comeToTheFront() { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); }

    // Members are built in declaration order: programs must come before defaults, whose file lives
    // in it, and each service after what it is given.
    QTemporaryDir programs;
    FakeNotificationServer server;
    zelvor::settings::UserDefaults defaults{programs.filePath(QStringLiteral("defaults.ini"))};
    zelvor::backend::BackendClient client{
        zelvor::backend::BackendClient::Endpoints{QUrl("http://127.0.0.1:9"), "key", QUrl("http://127.0.0.1:9")},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>()};
    zelvor::desktop::FreedesktopNotificationCenter center{QStringLiteral("Zelvor")};
    zelvor::desktop::InstallationTokenRegistrar registrar{defaults};
    DeviceTokenRepository deviceTokens{client};
    // The push service is built from the notification center, the installation registrar, the
    // device tokens and the defaults, with no signed-in user.
    PushNotificationService push{center, registrar, deviceTokens, defaults, [] { return std::optional<QUuid>(); }};

private:
    QByteArray m_path;
};

} // namespace

TEST_F(NotificationSettingsDesktopTest, TheRowFollowsTheServiceWhenTheApplicationComesBack)
{
    // The editor is given a fresh random id that no stored profile uses.
    MacNotificationSettingsEditor editor(QUuid::createUuid(), environment());
    // Before the first look the desktop's answer is not known.
    EXPECT_EQ(editor.pushButtonTitle(), QStringLiteral("Allow"));

    editor.mount();
    // The permission is read when the tab mounts; with no service on the bus it reads as off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.pushTitle() == u"Push notifications are off"; }, eventTimeoutMs));
    // PATH holds no settings program yet, so the off row shows no button.
    EXPECT_FALSE(editor.pushShowsButton()) << "no settings program to open";

    ASSERT_TRUE(server.registerOnBus());
    // Coming back to the front reads the permission again, which now finds the registered service.
    comeToTheFront();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return editor.pushTitle() == u"Push notifications are allowed"; }, eventTimeoutMs));
    EXPECT_TRUE(editor.pushShowsPill());
    EXPECT_EQ(editor.pushPill(), QStringLiteral("Allowed"));
}

TEST_F(NotificationSettingsDesktopTest, AllowAsksTheDesktopAgain)
{
    // The service is on the bus before the button is pressed.
    ASSERT_TRUE(server.registerOnBus());
    MacNotificationSettingsEditor editor(QUuid::createUuid(), environment());
    editor.pressPushButton();
    // While the request runs, the button reads "Requesting…" and cannot be pressed.
    EXPECT_EQ(editor.pushButtonTitle(), QStringLiteral("Requesting\u2026"));
    EXPECT_FALSE(editor.pushButtonEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.isRequestingPushAuthorization(); }, eventTimeoutMs));
    EXPECT_EQ(editor.pushTitle(), QStringLiteral("Push notifications are allowed"));
}

TEST_F(NotificationSettingsDesktopTest, OpenDesktopSettingsStartsWhicheverIsInstalled)
{
    // PATH holds only the temporary folder, so no settings program is found.
    EXPECT_FALSE(DesktopNotificationSettings::command());
    install(QStringLiteral("systemsettings"));
    EXPECT_EQ(DesktopNotificationSettings::command(),
              QStringList({programs.filePath(QStringLiteral("systemsettings")), QStringLiteral("kcm_notifications")}));
    install(QStringLiteral("gnome-control-center"));
    // Once gnome-control-center is also installed it is chosen over systemsettings.
    EXPECT_EQ(
        DesktopNotificationSettings::command(),
        QStringList({programs.filePath(QStringLiteral("gnome-control-center")), QStringLiteral("notifications")}));

    MacNotificationSettingsEditor editor(QUuid::createUuid(), environment());
    editor.mount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.pushTitle() == u"Push notifications are off"; }, eventTimeoutMs));
    ASSERT_TRUE(editor.pushShowsButton());
    EXPECT_EQ(editor.pushButtonTitle(), QStringLiteral("Open Desktop Settings"));
    // With no service registered the row is off and offers the settings program; pressing it
    // starts the chosen one.
    editor.pressPushButton();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !ranWith(QStringLiteral("gnome-control-center")).isEmpty(); }, eventTimeoutMs));
    EXPECT_EQ(ranWith(QStringLiteral("gnome-control-center")), QStringLiteral("notifications"));
    // Only the chosen program runs; systemsettings wrote no file.
    EXPECT_TRUE(ranWith(QStringLiteral("systemsettings")).isEmpty());
}
