/*
 * Implements the fake notification service. Registration opens its own named connection, exports
 * the object's slots and signals at the standard notifications path and claims the well-known
 * service name. Notify records each request under a new id, and GetServerInformation returns fixed
 * identity strings.
 */
#include "FakeNotificationServer.h"

bool FakeNotificationServer::registerOnBus()
{
    m_connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notifications"));
    // Set before registering, so even a partly failed registration is torn down by
    // unregisterFromBus.
    m_registered = true;
    return m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void FakeNotificationServer::unregisterFromBus()
{
    // Makes a second call, or a TearDown after a test that never registered, do nothing.
    if (!m_registered)
        return;
    m_registered = false;
    m_connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    // Dropping the named connection lets a later registerOnBus connect afresh under the same name.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
}

uint FakeNotificationServer::Notify(const QString &appName, uint, const QString &, const QString &summary,
                                    const QString &body, const QStringList &actions, const QVariantMap &hints, int)
{
    // Ids start at 1 and grow by one per call. replacesId and timeout are ignored, so each call
    // appends a new entry.
    const uint id = m_nextId++;
    shown.append({id, appName, summary, body, actions, hints});
    return id;
}

QString FakeNotificationServer::GetServerInformation(QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("Test");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notifications");
}
