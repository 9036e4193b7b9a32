/*
 * Finds the desktop's notification settings program on PATH and starts it detached.
 */
#include "platform/desktop/DesktopNotificationSettings.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace zelvor::desktop {

std::optional<QStringList> DesktopNotificationSettings::command()
{
    // GNOME is checked first, so it is the one opened when both desktops are installed.
    const QString gnome = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (!gnome.isEmpty())
        return QStringList{gnome, QStringLiteral("notifications")};
    const QString kde = QStandardPaths::findExecutable(QStringLiteral("systemsettings"));
    if (!kde.isEmpty())
        return QStringList{kde, QStringLiteral("kcm_notifications")};
    return std::nullopt;
}

bool DesktopNotificationSettings::open()
{
    const std::optional<QStringList> found = command();
    if (!found)
        return false;
    // A fixed program and fixed arguments: nothing from data reaches the command line.
    return QProcess::startDetached(found->first(), found->mid(1));
}

} // namespace zelvor::desktop
