/*
 * Runs this installation's push lifecycle for the signed-in account. The device token arrives from
 * the registrar as bytes, is stored as lowercase hex in user defaults, and is claimed on the
 * backend through m_mutations and DeviceTokenRepository. Sign-out suspends claims and forgets the
 * token, while releaseDeviceToken queues a backend delete. handleSignedIn takes the account, waits
 * for any sign-in hold, claims the token, shows notifications held while signed out, and registers
 * with the desktop if authorization allows. Clicked notifications pass through a queue of
 * activations that are claimed, then acknowledged or released.
 */
#include "services/session/PushNotificationService.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/WorkHold.h"
#include "platform/desktop/FreedesktopNotificationCenter.h"
#include "platform/desktop/InstallationTokenRegistrar.h"
#include "platform/desktop/UserNotificationCenter.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "platform/settings/UserDefaults.h"
#include "services/session/AuthService.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/NotificationPayload.h"
#include "services/session/SupabaseService.h"

#include <QPointer>
#include <QRegularExpression>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;
namespace desktop = zelvor::desktop;

PushNotificationService::PushNotificationService(zelvor::desktop::UserNotificationCenter &center,
                                                 zelvor::desktop::RemoteNotificationRegistrar &registrar,
                                                 DeviceTokenRepository &repo, zelvor::settings::UserDefaults &defaults,
                                                 CurrentUser currentUser, QObject *parent)
    : QObject(parent), m_center(center), m_registrar(registrar), m_repo(repo), m_defaults(defaults),
      m_currentUser(std::move(currentUser))
{
    // A stored value that fails acceptedStoredToken is ignored, though it stays in defaults until
    // setDeviceToken overwrites or removes it.
    m_deviceToken = acceptedStoredToken(m_defaults.string(QString::fromLatin1(deviceTokenKey)));
    // This service is the notification center's delegate and takes the registration answers.
    connect(&m_center, &zelvor::desktop::UserNotificationCenter::notificationClicked, this,
            [this](const QVariantMap &userInfo) { handleNotificationResponse(userInfo); });
    connect(&m_registrar, &zelvor::desktop::RemoteNotificationRegistrar::registered, this,
            &PushNotificationService::handleDeviceToken);
    connect(&m_registrar, &zelvor::desktop::RemoteNotificationRegistrar::registrationFailed, this,
            &PushNotificationService::handleRegistrationFailure);
}

PushNotificationService::~PushNotificationService() = default;

std::optional<QString> PushNotificationService::acceptedStoredToken(const std::optional<QString> &stored)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    // Accepts even-length hex of 32 to 512 characters and returns it lowercased, so a stored
    // 64-character uppercase token is read back in the form tokenText writes. Thirty-one
    // characters, an odd length or any non-hex character gives none.
    if (!stored || stored->size() < 32 || stored->size() > 512 || stored->size() % 2 != 0
        || !hex.match(*stored).hasMatch())
        return std::nullopt;
    return stored->toLower();
}

QString PushNotificationService::tokenText(const QByteArray &token)
{
    // QByteArray::toHex writes two lowercase digits per byte, so a 32-byte token becomes 64
    // characters, within what acceptedStoredToken takes back.
    return QString::fromLatin1(token.toHex());
}

void PushNotificationService::setDeviceToken(std::optional<QString> token)
{
    // The token in memory and in defaults change together, and deviceTokenChanged is sent even
    // when the value is the same.
    m_deviceToken = std::move(token);
    if (m_deviceToken)
        m_defaults.setString(QString::fromLatin1(deviceTokenKey), *m_deviceToken);
    else
        m_defaults.remove(QString::fromLatin1(deviceTokenKey));
    Q_EMIT deviceTokenChanged();
}

QCoro::Task<void> PushNotificationService::refreshAuthorizationStatus()
{
    QPointer<PushNotificationService> self(this);
    const Status status = co_await m_center.authorizationStatus();
    // Guards against the service being destroyed during the await.
    if (!self)
        co_return;
    m_authorizationStatus = status;
    Q_EMIT authorizationStatusChanged();
}

QCoro::Task<PushNotificationService::Status> PushNotificationService::requestAuthorization()
{
    QPointer<PushNotificationService> self(this);
    co_await refreshAuthorizationStatus();
    // A service destroyed meanwhile answers notDetermined at each such check.
    if (!self)
        co_return Status::notDetermined;
    // When already allowed, it registers and reports the status without asking.
    if (zelvor::desktop::isRegistrable(m_authorizationStatus)) {
        registerForRemoteNotificationsIfSignedIn();
        co_return m_authorizationStatus;
    }
    // A decided status that is not registrable, such as a refusal, is returned as it is; only an
    // undetermined status leads to asking.
    if (m_authorizationStatus != Status::notDetermined)
        co_return m_authorizationStatus;
    bool granted = false;
    std::exception_ptr failure;
    try {
        granted = co_await m_center.requestAuthorization();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return Status::notDetermined;
    // A failed request is logged, and the status from the first refresh is returned unchanged.
    if (failure) {
        qCCritical(AppLog::push()).noquote()
            << formatLogMessage(u"Authorization request failed: %{public}s", {zelvor::logging::exceptionText(failure)});
        co_return m_authorizationStatus;
    }
    // The status is read again to reflect the user's answer; registration follows only when the
    // request was granted.
    co_await refreshAuthorizationStatus();
    if (!self)
        co_return Status::notDetermined;
    if (granted)
        registerForRemoteNotificationsIfSignedIn();
    co_return m_authorizationStatus;
}

void PushNotificationService::registerForRemoteNotificationsIfSignedIn()
{
    // Both requestAuthorization and handleSignedIn register only through this check.
    if (!m_currentUser())
        return;
    m_registrar.registerForRemoteNotifications();
}

void PushNotificationService::handleDeviceToken(const QByteArray &token)
{
    const QString text = tokenText(token);
    const std::optional<QUuid> userId = m_currentUser();
    // A token arriving with nobody signed in is forgotten, in memory and in defaults, so it is not
    // claimed later for whoever signs in next.
    if (!userId) {
        setDeviceToken(std::nullopt);
        qCInfo(AppLog::push()).noquote() << "Ignored APNs token while no account was signed in";
        return;
    }
    setDeviceToken(text);
    qCInfo(AppLog::push()).noquote() << formatLogMessage(u"APNs token received (%{public}ld chars)",
                                                         {QString::number(text.size())});
    // The claim is started in the background and not awaited here; handleSignedIn awaits its own.
    zelvor::async::runInBackground(claimDeviceToken(*userId));
}

void PushNotificationService::handleRegistrationFailure(const QString &description)
{
    qCCritical(AppLog::push()).noquote() << formatLogMessage(u"APNs registration failed: %{public}s", {description});
}

QCoro::Task<void> PushNotificationService::claimDeviceToken(QUuid userId)
{
    // There is nothing to claim without a token, and the claim is also skipped when m_mutations
    // gives no ticket for userId.
    if (!m_deviceToken)
        co_return;
    const std::optional<DeviceTokenClaimTicket> ticket = m_mutations.ticket(userId);
    if (!ticket)
        co_return;
    // The repository pointer, token and user id are captured by value, so the queued work does not
    // read this service's members when it runs.
    DeviceTokenRepository *repo = &m_repo;
    const QString token = *m_deviceToken;
    auto claim = m_mutations.enqueueClaim(
        *ticket, [repo, token, userId]() -> QCoro::Task<void> { co_await repo->registerToken(token, userId); });
    // Reported by its own task: the claim is not awaited here.
    zelvor::async::runInBackground(reportClaim(std::move(claim)));
}

QCoro::Task<void> PushNotificationService::reportClaim(zelvor::async::SharedTask<bool> claim)
{
    QPointer<PushNotificationService> self(this);
    bool ran = false;
    std::exception_ptr failure;
    try {
        ran = co_await claim.result();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const QString description = zelvor::logging::exceptionText(failure);
        qCCritical(AppLog::push()).noquote()
            << formatLogMessage(u"Failed to upload device token: %{public}s", {description});
        // A failure is reported as claimFinished(true, description). Otherwise the flag tells
        // whether the claim ran, and the description is empty.
        Q_EMIT claimFinished(true, description);
        co_return;
    }
    if (ran)
        qCInfo(AppLog::push()).noquote() << "Claimed device token for signed in account";
    Q_EMIT claimFinished(ran, {});
}

QCoro::Task<void> PushNotificationService::handleSignedIn(QUuid userId)
{
    QPointer<PushNotificationService> self(this);
    // Routing is reset when the previous routing account differs, or when any queued activation
    // belongs to another account. A click meant for one account is thus never revealed to another.
    const bool foreignQueued =
        std::any_of(m_queuedMacActivations.cbegin(), m_queuedMacActivations.cend(),
                    [&](const MacNotificationActivation &a) { return a.recipientUserId != userId; });
    if ((m_routingAccountId && *m_routingAccountId != userId) || foreignQueued)
        resetMacActivationRouting();
    m_routingAccountId = userId;
    m_mutations.activate(userId);
    // The account is taken now, so that a release meanwhile makes this sign-in's claim stale; the
    // backend write and the desktop's registration wait for the hold.
    if (m_signInHold) {
        // A hold that ends without release (false) abandons the remaining sign-in steps.
        const bool released = co_await m_signInHold->whenReleased();
        if (!released || !self)
            co_return;
    }
    // claimDeviceToken has no suspension point of its own, so the claim is queued before held
    // notifications are shown.
    if (m_deviceToken)
        co_await claimDeviceToken(userId);
    if (!self)
        co_return;
    co_await showHeldPresentations(userId);
    if (!self)
        co_return;
    co_await refreshAuthorizationStatus();
    if (!self)
        co_return;
    // Desktop registration comes last and only when authorization already allows it; no permission
    // prompt is raised here.
    if (zelvor::desktop::isRegistrable(m_authorizationStatus))
        registerForRemoteNotificationsIfSignedIn();
}

QCoro::Task<void> PushNotificationService::handleSignedOut()
{
    // Sign-out clears routing, suspends pending claims, drops desktop registration and forgets the
    // token, in that order; the backend row is not deleted here.
    m_routingAccountId.reset();
    resetMacActivationRouting();
    m_mutations.suspendClaims();
    m_registrar.unregisterForRemoteNotifications();
    setDeviceToken(std::nullopt);
    qCInfo(AppLog::push()).noquote() << "Disabled APNs registration after session loss";
    co_return;
}

QCoro::Task<void> PushNotificationService::releaseDeviceToken(QUuid userId)
{
    QPointer<PushNotificationService> self(this);
    m_routingAccountId.reset();
    resetMacActivationRouting();
    // The token is copied before enqueueing, so the release uses the token held now even if
    // setDeviceToken changes it afterwards.
    const std::optional<QString> token = m_deviceToken;
    DeviceTokenRepository *repo = &m_repo;
    // A release is queued even without a token; its work then does nothing.
    auto release = m_mutations.enqueueRelease([repo, token, userId]() -> QCoro::Task<void> {
        if (token)
            co_await repo->unregisterToken(*token, userId);
    });
    std::exception_ptr failure;
    try {
        co_await release.result();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (token && self)
            qCInfo(AppLog::push()).noquote() << "Released device token for user";
        co_return;
    }
    if (self)
        qCCritical(AppLog::push()).noquote() << formatLogMessage(u"Failed to delete device token: %{public}s",
                                                                 {zelvor::logging::exceptionText(failure)});
    // A failed release is logged and rethrown to the caller. This happens even when the service
    // was destroyed meanwhile, and then only the log is skipped.
    std::rethrow_exception(failure);
}

// --- Presentation of notifications in front and the routing of clicked ones to the window ---

int PushNotificationService::foregroundPresentationOptions(const QVariantMap &userInfo) const
{
    // Only the signed-in account's own notifications are shown: one sent to an account that
    // used this computer before must not reach whoever is signed in now.
    const std::optional<QUuid> userId = m_currentUser();
    // A notification lacking a recipient counts as another account's and is suppressed.
    if (!userId || NotificationPayload::recipient(userInfo) != userId)
        return desktop::presentNone;
    return desktop::presentBanner | desktop::presentList | desktop::presentSound;
}

QCoro::Task<void> PushNotificationService::presentNotification(desktop::NotificationContent content)
{
    const std::optional<QUuid> recipient = NotificationPayload::recipient(content.userInfo);
    // While nobody is signed in, notifications that name a recipient wait in m_heldPresentations;
    // others are dropped.
    if (!m_currentUser()) {
        if (recipient)
            m_heldPresentations.append({*recipient, std::move(content)});
        co_return;
    }
    if (foregroundPresentationOptions(content.userInfo) == desktop::presentNone)
        co_return;
    try {
        co_await m_center.show(std::move(content));
    } catch (const std::exception &error) {
        qCCritical(AppLog::push()).noquote() << error.what();
    }
}

QCoro::Task<void> PushNotificationService::showHeldPresentations(QUuid userId)
{
    QPointer<PushNotificationService> self(this);
    // Held entries are taken out at once, and those for other accounts are thrown away.
    const auto held = std::exchange(m_heldPresentations, {});
    for (const auto &[recipient, content] : held) {
        if (recipient != userId)
            continue;
        co_await presentNotification(content);
        if (!self)
            co_return;
    }
}

QCoro::Task<void> PushNotificationService::handleNotificationResponse(QVariantMap userInfo)
{
    handleNotificationActivation(userInfo);
    co_return;
}

void PushNotificationService::handleNotificationActivation(const QVariantMap &userInfo)
{
    const std::optional<QUuid> recipient = NotificationPayload::recipient(userInfo);
    // An activation without a recipient is logged and dropped.
    if (!recipient) {
        qCCritical(AppLog::push()).noquote() << "Ignored notification activation without a recipient user id";
        return;
    }
    MacNotificationActivation activation;
    activation.recipientUserId = *recipient;
    activation.projectId = NotificationPayload::parseActivationUUID(userInfo.value(QStringLiteral("projectId")));
    activation.taskId = NotificationPayload::parseActivationUUID(userInfo.value(QStringLiteral("taskId")));
    activation.calendarItemId =
        NotificationPayload::parseActivationUUID(userInfo.value(QStringLiteral("calendarItemId")));
    activation.occurrenceStart =
        NotificationPayload::parseOccurrenceStart(userInfo.value(QStringLiteral("occurrenceStart")));
    const std::optional<QUuid> userId = m_currentUser();
    // The activation is queued even when signed out; only a different signed-in account rejects
    // it.
    if (userId && *userId != *recipient) {
        qCCritical(AppLog::push()).noquote() << "Ignored notification activation for a different signed in account";
        return;
    }
    if (!activation.projectId && !activation.taskId && !activation.calendarItemId)
        return;
    // Only activations with a project, task or calendar item get an id and join the queue.
    activation.id = QUuid::createUuid();
    enqueueMacActivation(std::move(activation));
    Q_EMIT applicationActivationRequested();
    qCInfo(AppLog::push()).noquote() << "Queued macOS notification activation for its recipient account";
}

void PushNotificationService::enqueueMacActivation(MacNotificationActivation activation)
{
    m_queuedMacActivations.append(std::move(activation));
    publishHead();
}

void PushNotificationService::publishHead()
{
    // The signal is sent on every call, carrying the head or none.
    if (m_queuedMacActivations.isEmpty())
        m_pendingMacActivation.reset();
    else
        m_pendingMacActivation = m_queuedMacActivations.constFirst();
    Q_EMIT pendingMacActivationChanged(m_pendingMacActivation);
}

std::optional<MacNotificationActivation> PushNotificationService::claimMacActivation(const QUuid &activationId,
                                                                                     const QUuid &accountId)
{
    // A claim needs the signed-in account, the head of the queue, a matching id and recipient, and
    // no other outstanding claim; the same id may be claimed twice.
    if (m_currentUser() != accountId)
        return std::nullopt;
    if (m_queuedMacActivations.isEmpty())
        return std::nullopt;
    const MacNotificationActivation &head = m_queuedMacActivations.constFirst();
    if (head.id != activationId || head.recipientUserId != accountId)
        return std::nullopt;
    if (m_claimedMacActivationId && *m_claimedMacActivationId != activationId)
        return std::nullopt;
    m_claimedMacActivationId = activationId;
    return head;
}

bool PushNotificationService::acknowledgeMacActivation(const QUuid &activationId, const QUuid &accountId)
{
    if (m_currentUser() != accountId)
        return false;
    // The last acknowledged pair answers true again, so acknowledging twice is harmless.
    if (m_lastAcknowledgedMacActivation == qMakePair(activationId, accountId))
        return true;
    if (m_queuedMacActivations.isEmpty())
        return false;
    const MacNotificationActivation &head = m_queuedMacActivations.constFirst();
    // The head must be claimed by this id; it is then removed and the next head is published.
    if (head.id != activationId || head.recipientUserId != accountId || m_claimedMacActivationId != activationId)
        return false;
    m_queuedMacActivations.removeFirst();
    m_claimedMacActivationId.reset();
    m_lastAcknowledgedMacActivation = qMakePair(activationId, accountId);
    publishHead();
    return true;
}

void PushNotificationService::releaseMacActivation(const QUuid &activationId, const QUuid &accountId)
{
    // Release leaves the head queued for another claim and does not check the signed-in account.
    if (m_queuedMacActivations.isEmpty())
        return;
    const MacNotificationActivation &head = m_queuedMacActivations.constFirst();
    if (head.id != activationId || head.recipientUserId != accountId || m_claimedMacActivationId != activationId)
        return;
    m_claimedMacActivationId.reset();
}

void PushNotificationService::resetMacActivationRouting()
{
    m_queuedMacActivations.clear();
    m_claimedMacActivationId.reset();
    // Clearing the last acknowledgement makes a repeated acknowledgement after a reset return
    // false.
    m_lastAcknowledgedMacActivation.reset();
    publishHead();
}

#include "moc_PushNotificationService.cpp"
