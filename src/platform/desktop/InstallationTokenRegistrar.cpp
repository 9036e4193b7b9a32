/*
 * Keeps this installation's device token in user defaults and reports it asynchronously on
 * registration. A generation counter, bumped by both register and unregister, lets only the latest
 * pending registration emit.
 */
#include "platform/desktop/InstallationTokenRegistrar.h"

#include "platform/security/SecureRandom.h"
#include "platform/settings/UserDefaults.h"

#include <QPointer>
#include <QTimer>

namespace zelvor::desktop {

InstallationTokenRegistrar::InstallationTokenRegistrar(settings::UserDefaults &defaults, QObject *parent)
    : RemoteNotificationRegistrar(parent), m_defaults(defaults)
{
}

QByteArray InstallationTokenRegistrar::installationToken()
{
    const QString key = QString::fromLatin1(tokenKey);
    // The stored hex is accepted only if it decodes to 32 bytes and re-encodes to the same
    // lowercase text. This rejects text containing non-hex characters, which fromHex would
    // silently skip. Otherwise fresh bytes are stored as 64 hex characters.
    if (const auto stored = m_defaults.string(key)) {
        const QByteArray bytes = QByteArray::fromHex(stored->toLatin1());
        if (bytes.size() == tokenBytes && QString::fromLatin1(bytes.toHex()) == stored->toLower())
            return bytes;
    }
    const QByteArray fresh = security::SecureRandom::bytes(tokenBytes);
    m_defaults.setString(key, QString::fromLatin1(fresh.toHex()));
    return fresh;
}

void InstallationTokenRegistrar::registerForRemoteNotifications()
{
    m_registered = true;
    // If register is called twice, the generations are 1 and 2; the first timer sees 1 ≠ 2 and
    // returns, so only one token is emitted.
    const quint64 generation = ++m_generation;
    QPointer<InstallationTokenRegistrar> self(this);
    // The answer arrives later, as the platform's registration callback does.
    QTimer::singleShot(0, this, [self, generation] {
        if (!self || !self->m_registered || generation != self->m_generation)
            return;
        Q_EMIT self->registered(self->installationToken());
    });
}

void InstallationTokenRegistrar::unregisterForRemoteNotifications()
{
    m_registered = false;
    ++m_generation;
}

} // namespace zelvor::desktop

#include "moc_InstallationTokenRegistrar.cpp"
