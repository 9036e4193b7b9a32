#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QObject>

// A minimal settings portal on the test's private session bus: it answers Read for the values
// the test sets and announces changes with SettingChanged.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    bool registerOnBus();
    void unregisterFromBus();

    // Sets a value; announced when `announce`, as the portal does when the desktop changes it.
    void set(const QString &nameSpace, const QString &key, const QVariant &value, bool announce);

public Q_SLOTS:
    QDBusVariant Read(const QString &nameSpace, const QString &key);

Q_SIGNALS:
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_connection{QString()};
    QHash<QString, QVariant> m_values;
    bool m_registered = false;
};
