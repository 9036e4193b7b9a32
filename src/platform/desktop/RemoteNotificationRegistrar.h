#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zelvor::desktop {

// Registration of this installation for remote notifications. The answer comes later through
// a signal, never from within the call. GUI thread.
class RemoteNotificationRegistrar : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void registerForRemoteNotifications() = 0;
    virtual void unregisterForRemoteNotifications() = 0;
    virtual bool isRegistered() const = 0;

Q_SIGNALS:
    void registered(const QByteArray &deviceToken);
    void registrationFailed(const QString &description);
};

} // namespace zelvor::desktop
