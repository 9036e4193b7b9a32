/*
 * Tracks the desktop's colour scheme and animation setting over D-Bus. The constructor subscribes
 * to SettingChanged and starts one asynchronous Read per setting. Both the read replies and the
 * signal feed apply, which unwraps the value and calls a setter. Each setter emits its change
 * signal only when the stored value actually changes.
 */
#include "platform/desktop/DesktopSettingsPortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zelvor::desktop {

namespace {

const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Read answers a variant that may hold another variant, as the portal's documented interface allows.
QVariant unwrapped(QVariant value)
{
    // Strips any number of nested QDBusVariant layers. A value that arrives as a raw QDBusArgument
    // holding a variant is cast and unwrapped again by recursion.
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::VariantType)
            return unwrapped(qdbus_cast<QDBusVariant>(argument).variant());
    }
    return value;
}

} // namespace

DesktopSettingsPortal::DesktopSettingsPortal(QDBusConnection connection, QObject *parent)
    : QObject(parent), m_connection(std::move(connection))
{
    // Without a bus connection nothing is subscribed or read, so both values stay false.
    if (!m_connection.isConnected())
        return;
    m_connection.connect(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                         QString::fromLatin1(interfaceName), QStringLiteral("SettingChanged"), this,
                         SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // The subscription is made before these reads are sent, so a change after this point is caught
    // by one path or the other.
    read(appearanceNamespace, colorSchemeKey);
    read(interfaceNamespace, animationsKey);
}

void DesktopSettingsPortal::read(const QString &nameSpace, const QString &key)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                                       QString::fromLatin1(interfaceName), QStringLiteral("Read"));
    call << nameSpace << key;
    // The watcher is parented to this object, and the lambda runs in this object's context, so it
    // never runs after destruction. deleteLater frees the watcher once its reply is handled.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // No portal, or a desktop without the setting: keep the defaults.
        if (reply.isError())
            return;
        apply(nameSpace, key, reply.value().variant());
    });
}

void DesktopSettingsPortal::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    apply(nameSpace, key, value.variant());
}

void DesktopSettingsPortal::apply(const QString &nameSpace, const QString &key, const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    // toUInt gives 0 for a non-number, so only a value of exactly 1 counts as dark. The animation
    // value is used only when it is a bool; false there means reducesMotion becomes true.
    if (nameSpace == appearanceNamespace && key == colorSchemeKey)
        setPrefersDark(plain.toUInt() == 1);
    else if (nameSpace == interfaceNamespace && key == animationsKey && plain.metaType() == QMetaType::fromType<bool>())
        setReducesMotion(!plain.toBool());
}

void DesktopSettingsPortal::setPrefersDark(bool prefersDark)
{
    if (m_prefersDark == prefersDark)
        return;
    m_prefersDark = prefersDark;
    emit prefersDarkChanged();
}

void DesktopSettingsPortal::setReducesMotion(bool reducesMotion)
{
    if (m_reducesMotion == reducesMotion)
        return;
    m_reducesMotion = reducesMotion;
    emit reducesMotionChanged();
}

} // namespace zelvor::desktop

#include "moc_DesktopSettingsPortal.cpp"
