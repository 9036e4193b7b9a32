/*
 * Shows notifications through the desktop notification service and reports clicks on them. Every
 * call goes through callAsync, which awaits a pending D-Bus call without blocking. show stores
 * each notification's userInfo under the id the service returns. ActionInvoked looks that payload
 * up, removes it and emits notificationClicked. NotificationClosed just removes it. Signals about
 * ids not in the table are ignored.
 */
#include "platform/desktop/FreedesktopNotificationCenter.h"

#include <QCoro/QCoroSignal>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <memory>
#include <stdexcept>

namespace zelvor::desktop {

namespace {

constexpr auto defaultAction = "default";

QCoro::Task<QDBusMessage> callAsync(QDBusConnection connection, QDBusMessage message)
{
    // The watcher is owned here and freed when the coroutine ends. If the call has already
    // finished, awaiting `finished` would wait for a signal that never comes, so it is skipped. An
    // error reply is returned like any other.
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(connection.asyncCall(message));
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
    co_return watcher->reply();
}

QDBusMessage methodCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(FreedesktopNotificationCenter::serviceName),
                                          QString::fromLatin1(FreedesktopNotificationCenter::objectPath),
                                          QString::fromLatin1(FreedesktopNotificationCenter::interfaceName), method);
}

} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QString applicationName, QString desktopEntry,
                                                             QDBusConnection connection, QObject *parent)
    : UserNotificationCenter(parent), m_applicationName(std::move(applicationName)),
      m_desktopEntry(std::move(desktopEntry)), m_connection(std::move(connection))
{
    const QString service = QString::fromLatin1(serviceName);
    const QString path = QString::fromLatin1(objectPath);
    const QString interface = QString::fromLatin1(interfaceName);
    m_connection.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    m_connection.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onNotificationClosed(uint, uint)));
}

QCoro::Task<NotificationAuthorizationStatus> FreedesktopNotificationCenter::authorizationStatus()
{
    // GetServerInformation works as a probe: any normal reply means authorized, and an error or no
    // service means denied.
    const QDBusMessage reply = co_await callAsync(m_connection, methodCall(QStringLiteral("GetServerInformation")));
    co_return reply.type() == QDBusMessage::ReplyMessage ? NotificationAuthorizationStatus::authorized
                                                         : NotificationAuthorizationStatus::denied;
}

QCoro::Task<bool> FreedesktopNotificationCenter::requestAuthorization()
{
    // Nothing is prompted; this only repeats the status check.
    co_return co_await authorizationStatus() == NotificationAuthorizationStatus::authorized;
}

QCoro::Task<void> FreedesktopNotificationCenter::show(NotificationContent content)
{
    // The object may be destroyed while the reply is awaited, so the pointer is checked before
    // m_payloads is touched.
    QPointer<FreedesktopNotificationCenter> self(this);
    QDBusMessage call = methodCall(QStringLiteral("Notify"));
    QVariantMap hints;
    if (!m_desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
    // Notify arguments in order are: app name, replaces-id 0 (a new notification), no icon,
    // summary, body, actions as key/label pairs, hints, and expiry -1 (the server's default).
    call << m_applicationName << uint(0) << QString() << content.title << content.body
         << QStringList{QString::fromLatin1(defaultAction), QStringLiteral("Open")} << hints << int(-1);
    const QDBusMessage reply = co_await callAsync(m_connection, call);
    // An error reply, or one without the new id, throws with the bus error text.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        throw std::runtime_error(("The desktop did not show the notification: " + reply.errorMessage()).toStdString());
    if (!self)
        co_return;
    m_payloads.insert(reply.arguments().constFirst().toUInt(), content.userInfo);
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString &actionKey)
{
    // The entry is erased before the emit, so each payload is handed out at most once. A later
    // close of the same id then finds nothing.
    const auto found = m_payloads.constFind(id);
    if (found == m_payloads.constEnd())
        return; // another application's notification
    const QVariantMap userInfo = *found;
    m_payloads.erase(found);
    // Any action of ours counts as a click: we offer only the default one.
    Q_UNUSED(actionKey);
    Q_EMIT notificationClicked(userInfo);
}

void FreedesktopNotificationCenter::onNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    // Removing an unknown id does nothing, whatever the close reason.
    m_payloads.remove(id);
}

} // namespace zelvor::desktop

#include "moc_FreedesktopNotificationCenter.cpp"
