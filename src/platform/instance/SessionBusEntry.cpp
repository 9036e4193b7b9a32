/*
 * Puts the InstanceRequestHandler on the D-Bus session bus. registerOnSessionBus exports the slots
 * at the object path and then claims the service name; the destructor undoes both only when both
 * succeeded. Activate and AddSelection pass bus calls straight to the handler.
 */
#include "platform/instance/SessionBusEntry.h"

#include "platform/instance/InstanceMessage.h"
#include "platform/instance/InstanceRequestHandler.h"

#include <QtDBus/QDBusConnection>

namespace zelvor::instance {

SessionBusEntry::SessionBusEntry(InstanceRequestHandler &handler, QObject *parent) : QObject(parent), m_handler(handler)
{
}

SessionBusEntry::~SessionBusEntry()
{
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(objectPath));
    bus.unregisterService(QString::fromLatin1(serviceName));
}

bool SessionBusEntry::registerOnSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots))
        return false;
    // When the name is taken, the exported object is withdrawn again, so a failed registration
    // leaves nothing behind and m_registered stays false.
    if (!bus.registerService(QString::fromLatin1(serviceName))) {
        bus.unregisterObject(QString::fromLatin1(objectPath));
        return false;
    }
    m_registered = true;
    return true;
}

void SessionBusEntry::Activate()
{
    m_handler.activate();
}

QString SessionBusEntry::AddSelection(const QString &text)
{
    // Text over the limit gets the socket path's answer without reaching the handler; a taken
    // selection answers with an empty string.
    if (text.toUtf8().size() > InstanceMessage::maximumTextBytes)
        return InstanceMessage::unreadableSelectionText;
    return m_handler.addSelection(text).value_or(QString());
}

} // namespace zelvor::instance

#include "moc_SessionBusEntry.cpp"
