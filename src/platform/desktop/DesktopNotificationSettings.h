#pragma once

#include <QtCore/QStringList>

#include <optional>

namespace zelvor::desktop {

// The desktop's own notification settings: GNOME's control center or KDE's system settings,
// whichever is installed, opened at their notifications page. Without either there is nothing
// to open, and the page that offers it leaves its button out.
class DesktopNotificationSettings {
public:
    // The program (found on PATH) and its arguments; none when neither is installed.
    static std::optional<QStringList> command();
    static bool isAvailable() { return command().has_value(); }
    // Starts the settings detached from this process; false when nothing could be started.
    static bool open();
};

} // namespace zelvor::desktop
