/*
 * Sets up the motion tests' desktop: it reads the reduced-motion switch, publishes the matching
 * enable-animations value on a fake settings portal registered on the session bus, and then builds
 * the portal client and motion tokens over it.
 */
#include "DesktopMotionFixture.h"

#include "design/MacMotion.h"
#include "platform/desktop/DesktopSettingsPortal.h"

#include <QtCore/QtGlobal>

DesktopMotionFixture::DesktopMotionFixture()
    : m_reducesMotion(qEnvironmentVariableIntValue("ZELVOR_TEST_REDUCED_MOTION") == 1)
{
    // The portal answers before the application's client reads it.
    m_portal.set(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), !m_reducesMotion,
                 false);
    if (!m_portal.registerOnBus())
        qFatal("the stand-in settings portal needs a session bus: run inside dbus-run-session");
    m_settings = std::make_unique<zelvor::desktop::DesktopSettingsPortal>();
    m_motion = std::make_unique<MacMotion>(m_settings.get());
}

// Tears down in reverse order, so the tokens and client go before the portal leaves the bus.
DesktopMotionFixture::~DesktopMotionFixture()
{
    m_motion.reset();
    m_settings.reset();
    m_portal.unregisterFromBus();
}
