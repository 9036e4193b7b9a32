#pragma once

#include "platform/desktop/NotificationAuthorizationStatus.h"
#include "platform/desktop/NotificationContent.h"
#include "services/session/AuthPushHandler.h"
#include "services/session/DeviceTokenMutationCoordinator.h"
#include "services/session/MacNotificationActivation.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QPair>
#include <functional>
#include <optional>

class DeviceTokenRepository;

namespace zelvor::desktop {
class RemoteNotificationRegistrar;
class UserNotificationCenter;
} // namespace zelvor::desktop
namespace zelvor::settings {
class UserDefaults;
}
namespace zelvor::async {
class WorkHold;
}

// The one object that deals with notifications: their authorisation, this installation's
// registration while somebody is signed in, the device token and its claims at the web
// application (always through the claim coordinator), foreground presentation, and the routing
// of clicked notifications to the window. GUI thread.
class PushNotificationService : public QObject, public AuthPushHandler {
    Q_OBJECT
    // The platform's raw values: 0 not determined, 1 denied, 2 authorised, 3 provisional, 4 ephemeral.
    Q_PROPERTY(int authorizationStatus READ authorizationStatusValue NOTIFY authorizationStatusChanged)
    Q_PROPERTY(QString deviceToken READ deviceTokenText NOTIFY deviceTokenChanged)
public:
    static constexpr auto deviceTokenKey = "push.apns-device-token.v1";
    using CurrentUser = std::function<std::optional<QUuid>()>;
    using Status = zelvor::desktop::NotificationAuthorizationStatus;

    PushNotificationService(zelvor::desktop::UserNotificationCenter &center,
                            zelvor::desktop::RemoteNotificationRegistrar &registrar, DeviceTokenRepository &repo,
                            zelvor::settings::UserDefaults &defaults, CurrentUser currentUser,
                            QObject *parent = nullptr);
    ~PushNotificationService() override;

    Status authorizationStatus() const { return m_authorizationStatus; }
    const std::optional<QString> &deviceToken() const { return m_deviceToken; }
    int authorizationStatusValue() const { return static_cast<int>(m_authorizationStatus); }
    QString deviceTokenText() const { return m_deviceToken.value_or(QString()); }
    DeviceTokenMutationCoordinator &mutations() { return m_mutations; }
    // While `hold` is held (the launch makes its first frame), a sign-in takes the account at
    // once but claims the device token and registers this installation only once it is released,
    // and not at all when it is given up. Null: nothing waits.
    void setSignInHold(zelvor::async::WorkHold *hold) { m_signInHold = hold; }

    QCoro::Task<void> refreshAuthorizationStatus();
    QCoro::Task<Status> requestAuthorization();
    void registerForRemoteNotificationsIfSignedIn();
    void handleDeviceToken(const QByteArray &token);
    void handleRegistrationFailure(const QString &description);
    QCoro::Task<void> handleSignedIn(QUuid userId) override;
    QCoro::Task<void> handleSignedOut() override;
    QCoro::Task<void> releaseDeviceToken(QUuid userId) override;
    QCoro::Task<void> claimDeviceToken(QUuid userId);

    // The stored token when it is 32 to 512 hexadecimal digits of even length, lowercased.
    static std::optional<QString> acceptedStoredToken(const std::optional<QString> &stored);
    static QString tokenText(const QByteArray &token);

    // --- Presentation and routing of notifications ---
    const std::optional<MacNotificationActivation> &pendingMacActivation() const { return m_pendingMacActivation; }
    const QList<MacNotificationActivation> &queuedMacActivations() const { return m_queuedMacActivations; }
    std::optional<QUuid> routingAccountId() const { return m_routingAccountId; }

    // The options for a notification arriving while the application is in front: banner,
    // list and sound when it is for the signed-in account, none otherwise.
    int foregroundPresentationOptions(const QVariantMap &userInfo) const;
    // A notification arriving while the application is in front: shown when it is for the
    // signed-in account; kept for its recipient while nobody is signed in.
    QCoro::Task<void> presentNotification(zelvor::desktop::NotificationContent content);
    // A click on a notification (also one that started the application).
    QCoro::Task<void> handleNotificationResponse(QVariantMap userInfo);
    void handleNotificationActivation(const QVariantMap &userInfo);

    std::optional<MacNotificationActivation> claimMacActivation(const QUuid &activationId, const QUuid &accountId);
    bool acknowledgeMacActivation(const QUuid &activationId, const QUuid &accountId);
    void releaseMacActivation(const QUuid &activationId, const QUuid &accountId);
    void resetMacActivationRouting();

Q_SIGNALS:
    void authorizationStatusChanged();
    void deviceTokenChanged();
    // Every set publishes, also when the head did not change.
    void pendingMacActivationChanged(const std::optional<MacNotificationActivation> &activation);
    // A click was queued: the application should come to the front.
    void applicationActivationRequested();
    // A claim left the coordinator: whether it ran, and its error text when it failed.
    void claimFinished(bool ran, const QString &error);

private:
    void setDeviceToken(std::optional<QString> token);
    void enqueueMacActivation(MacNotificationActivation activation);
    void publishHead();
    QCoro::Task<void> reportClaim(zelvor::async::SharedTask<bool> claim);
    QCoro::Task<void> showHeldPresentations(QUuid userId);

    zelvor::desktop::UserNotificationCenter &m_center;
    zelvor::desktop::RemoteNotificationRegistrar &m_registrar;
    DeviceTokenRepository &m_repo;
    zelvor::settings::UserDefaults &m_defaults;
    CurrentUser m_currentUser;
    Status m_authorizationStatus = Status::notDetermined;
    std::optional<QString> m_deviceToken;
    DeviceTokenMutationCoordinator m_mutations;
    zelvor::async::WorkHold *m_signInHold = nullptr;
    std::optional<QUuid> m_routingAccountId;
    std::optional<MacNotificationActivation> m_pendingMacActivation;
    QList<MacNotificationActivation> m_queuedMacActivations;
    std::optional<QUuid> m_claimedMacActivationId;
    std::optional<QPair<QUuid, QUuid>> m_lastAcknowledgedMacActivation;
    // Notifications that arrived in front while nobody was signed in, kept for their recipient.
    QList<QPair<QUuid, zelvor::desktop::NotificationContent>> m_heldPresentations;
};
