#pragma once

#include "platform-desktop/FakeSettingsPortal.h"

#include <QtCore/QObject>

#include <memory>

class MacMotion;

namespace zelvor::desktop {
class DesktopSettingsPortal;
}

// The desktop as the motion tests find it: a stand-in settings portal on the program's private
// session bus that animates, or reduces motion when ZELVOR_TEST_REDUCED_MOTION is 1, read by the
// application's portal client and motion tokens. The program runs once each way. GUI thread.
class DesktopMotionFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reducesMotion READ reducesMotion CONSTANT)

public:
    DesktopMotionFixture();
    ~DesktopMotionFixture() override;

    MacMotion &motion() { return *m_motion; }
    bool reducesMotion() const { return m_reducesMotion; }

private:
    bool m_reducesMotion;
    FakeSettingsPortal m_portal;
    std::unique_ptr<zelvor::desktop::DesktopSettingsPortal> m_settings;
    std::unique_ptr<MacMotion> m_motion;
};
