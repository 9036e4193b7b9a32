#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace zelvor::desktop {

// The desktop's look preferences from the settings portal (org.freedesktop.portal.Settings):
// the colour scheme and whether the desktop animates. Both are read asynchronously at start and
// follow the portal's SettingChanged signal. Without a portal the desktop counts as light and
// animated. GUI thread.
class DesktopSettingsPortal : public QObject {
    Q_OBJECT
public:
    static constexpr auto serviceName = "org.freedesktop.portal.Desktop";
    static constexpr auto objectPath = "/org/freedesktop/portal/desktop";
    static constexpr auto interfaceName = "org.freedesktop.portal.Settings";

    explicit DesktopSettingsPortal(QDBusConnection connection = QDBusConnection::sessionBus(),
                                   QObject *parent = nullptr);

    // The "color-scheme" value 1 (prefer dark); 0 (no preference) and 2 (prefer light) are light.
    bool prefersDark() const { return m_prefersDark; }
    // The desktop's "enable-animations" turned off.
    bool reducesMotion() const { return m_reducesMotion; }

signals:
    void prefersDarkChanged();
    void reducesMotionChanged();

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &nameSpace, const QString &key);
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);
    void setPrefersDark(bool prefersDark);
    void setReducesMotion(bool reducesMotion);

    QDBusConnection m_connection;
    bool m_prefersDark = false;
    bool m_reducesMotion = false;
};

} // namespace zelvor::desktop
