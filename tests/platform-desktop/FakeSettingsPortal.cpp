/*
 * Implements the fake settings portal. Values live in a hash keyed by namespace and key. set can
 * announce a change through SettingChanged. Read, called over D-Bus, answers with the stored value
 * or a NotFound error. Registration uses a named connection of its own, and teardown runs only
 * once per registration.
 */
#include "FakeSettingsPortal.h"

#include <QDBusMessage>

namespace {
const QString connectionName = QStringLiteral("fake-settings-portal");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
} // namespace

bool FakeSettingsPortal::registerOnBus()
{
    m_connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    // Set before registering, so a partly failed registration is still undone by
    // unregisterFromBus.
    m_registered = true;
    return m_connection.registerObject(path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && m_connection.registerService(service);
}

void FakeSettingsPortal::unregisterFromBus()
{
    if (!m_registered)
        return;
    m_registered = false;
    m_connection.unregisterService(service);
    m_connection.unregisterObject(path);
    QDBusConnection::disconnectFromBus(connectionName);
}

void FakeSettingsPortal::set(const QString &nameSpace, const QString &key, const QVariant &value, bool announce)
{
    // Namespace and key are joined with a newline into one hash key. A second set for the same
    // pair replaces the value.
    m_values.insert(nameSpace + u'\n' + key, value);
    if (announce)
        Q_EMIT SettingChanged(nameSpace, key, QDBusVariant(value));
}

QDBusVariant FakeSettingsPortal::Read(const QString &nameSpace, const QString &key)
{
    const auto found = m_values.constFind(nameSpace + u'\n' + key);
    // For an unknown pair the error reply is sent by hand and the call is marked as delayed. That
    // way the empty value returned is not sent as a normal answer.
    if (found == m_values.constEnd()) {
        const QDBusMessage reply = message().createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                              QStringLiteral("Requested setting not found"));
        m_connection.send(reply);
        setDelayedReply(true);
        return {};
    }
    // The portal's Read wraps the value in a second variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
}
