/*
 * Checks that DesktopSettingsPortal reads the color scheme and the animation setting from a
 * FakeSettingsPortal on the session bus. It answers asynchronously, follows each SettingChanged
 * announcement, and stays light and animated when no portal is registered.
 */
#include "FakeSettingsPortal.h"

#include "platform/desktop/DesktopSettingsPortal.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

using zelvor::desktop::DesktopSettingsPortal;
using zelvor::testing::processEventsFor;
using zelvor::testing::waitUntil;

namespace {

// Namespaces the reader queries: appearance holds color-scheme and interface holds
// enable-animations.
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString interface = QStringLiteral("org.gnome.desktop.interface");

class DesktopSettingsPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside dbus-run-session";
    }
    void TearDown() override { portal.unregisterFromBus(); }

    FakeSettingsPortal portal;
};

TEST_F(DesktopSettingsPortalTest, ReadsTheSchemeAtStartAndFollowsItsChanges)
{
    // Stored without announcing, so the settings object can learn these values only through its
    // initial reads once the fake is on the bus.
    portal.set(appearance, QStringLiteral("color-scheme"), 1u, false);
    portal.set(interface, QStringLiteral("enable-animations"), false, false);
    ASSERT_TRUE(portal.registerOnBus());

    DesktopSettingsPortal settings;
    // Right after construction the reads are unanswered, so the light default still shows.
    EXPECT_FALSE(settings.prefersDark()) << "the answer arrives asynchronously";
    ASSERT_TRUE(waitUntil([&] { return settings.prefersDark(); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return settings.reducesMotion(); }, 5000));

    // Each announced scheme change must move the state: 2 reads as not dark, 1 as dark again and 0
    // as light.
    portal.set(appearance, QStringLiteral("color-scheme"), 2u, true);
    EXPECT_TRUE(waitUntil([&] { return !settings.prefersDark(); }, 5000));
    portal.set(appearance, QStringLiteral("color-scheme"), 1u, true);
    EXPECT_TRUE(waitUntil([&] { return settings.prefersDark(); }, 5000));
    portal.set(appearance, QStringLiteral("color-scheme"), 0u, true);
    EXPECT_TRUE(waitUntil([&] { return !settings.prefersDark(); }, 5000)) << "no preference is light";
    portal.set(interface, QStringLiteral("enable-animations"), true, true);
    EXPECT_TRUE(waitUntil([&] { return !settings.reducesMotion(); }, 5000));
}

TEST_F(DesktopSettingsPortalTest, WithoutAPortalTheDesktopIsLightAndAnimated)
{
    DesktopSettingsPortal settings;
    // Processes events for 300 ms so failed lookups have time to complete before the defaults are
    // checked.
    processEventsFor(300);
    EXPECT_FALSE(settings.prefersDark());
    EXPECT_FALSE(settings.reducesMotion());
}

} // namespace
