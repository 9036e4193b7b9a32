// The sidebar's regroup motion follows the desktop's animation setting, read through the
// settings portal on a private session bus, and stays full without a portal.
#include "platform-desktop/FakeSettingsPortal.h"

#include "platform/desktop/DesktopSettingsPortal.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"
#include "viewmodels/projects/ProjectsRegroupMotion.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zelvor::desktop::DesktopSettingsPortal;
using zelvor::testing::waitUntil;

const QString interface = QStringLiteral("org.gnome.desktop.interface");
const QString animations = QStringLiteral("enable-animations");

class ProjectsRegroupMotionTest : public ::testing::Test {
protected:
    // The application comes before the stand-in portal: its signals reach the bus only then.
    static void SetUpTestSuite() { ensureQtApp(); }
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside dbus-run-session"; }
    void TearDown() override { portal.unregisterFromBus(); }

    FakeSettingsPortal portal;
};

TEST_F(ProjectsRegroupMotionTest, FollowsTheDesktopAnimationSettingFromStartOn)
{
    portal.set(interface, animations, false, false);
    ASSERT_TRUE(portal.registerOnBus());
    DesktopSettingsPortal settings;
    ProjectsRegroupMotion motion(&settings);
    QSignalSpy changes(&motion, &ProjectsRegroupMotion::reducesMotionChanged);

    ASSERT_TRUE(waitUntil([&] { return motion.reducesMotion(); }, 5000));
    EXPECT_EQ(motion.animation(), ProjectsRegroupAnimation::reduced());
    EXPECT_EQ(motion.animation().durationMs, 80);
    EXPECT_TRUE(motion.animation().bezierCurve().isEmpty());

    EXPECT_EQ(changes.size(), 1);
    // The portal's own change signal (its bus side is the portal's test) reaches the sidebar.
    emit settings.reducesMotionChanged();
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(ProjectsRegroupMotionTest, WithoutAPortalOrAfterItWentMotionIsFull)
{
    ProjectsRegroupMotion without(nullptr);
    EXPECT_FALSE(without.reducesMotion());
    EXPECT_EQ(without.animation(), ProjectsRegroupAnimation::standard());
    // QML's Easing.BezierSpline form of (0.4, 0, 0.2, 1): both control points, then the end.
    EXPECT_EQ(without.animation().bezierCurve(), (QList<qreal>{0.4, 0.0, 0.2, 1.0, 1.0, 1.0}));

    portal.set(interface, animations, false, false);
    ASSERT_TRUE(portal.registerOnBus());
    auto settings = std::make_unique<DesktopSettingsPortal>();
    ProjectsRegroupMotion motion(settings.get());
    ASSERT_TRUE(waitUntil([&] { return motion.reducesMotion(); }, 5000));
    settings.reset();
    EXPECT_FALSE(motion.reducesMotion());
}

} // namespace
