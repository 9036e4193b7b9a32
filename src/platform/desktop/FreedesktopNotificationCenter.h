#pragma once

#include "platform/desktop/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QString>

namespace zelvor::desktop {

// Notifications through the desktop's notification service (org.freedesktop.Notifications on
// the session bus). Each shown notification carries a default action, so a click on it comes
// back as ActionInvoked and is handed on with the payload it was shown with. Every bus call is
// asynchronous.
class FreedesktopNotificationCenter final : public UserNotificationCenter {
    Q_OBJECT
public:
    static constexpr auto serviceName = "org.freedesktop.Notifications";
    static constexpr auto objectPath = "/org/freedesktop/Notifications";
    static constexpr auto interfaceName = "org.freedesktop.Notifications";

    // `applicationName` is shown by the desktop as the sender; `desktopEntry` names the
    // application's desktop file so the desktop can show its icon.
    explicit FreedesktopNotificationCenter(QString applicationName, QString desktopEntry = {},
                                           QDBusConnection connection = QDBusConnection::sessionBus(),
                                           QObject *parent = nullptr);

    // Authorised when the desktop's notification service answers, denied otherwise: the
    // desktop has no permission prompt of its own.
    QCoro::Task<NotificationAuthorizationStatus> authorizationStatus() override;
    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<void> show(NotificationContent content) override;

    int shownCount() const { return m_payloads.size(); }

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QString m_applicationName;
    QString m_desktopEntry;
    QDBusConnection m_connection;
    // Payloads of the notifications on screen, by the id the service gave them.
    QHash<uint, QVariantMap> m_payloads;
};

} // namespace zelvor::desktop
