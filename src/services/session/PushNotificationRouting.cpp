// Presentation of notifications in front and the routing of clicked ones to the window.
#include "services/session/PushNotificationService.h"

#include "platform/desktop/UserNotificationCenter.h"
#include "platform/logging/AppLog.h"
#include "services/session/NotificationPayload.h"

#include <QPointer>

using zelvor::logging::AppLog;
namespace desktop = zelvor::desktop;

int PushNotificationService::foregroundPresentationOptions(const QVariantMap &userInfo) const
{
    // Only the signed-in account's own notifications are shown: one sent to an account that
    // used this computer before must not reach whoever is signed in now.
    const std::optional<QUuid> userId = m_currentUser();
    // A payload without a recipient also gives none, since an empty optional never equals the
    // signed-in id.
    if (!userId || NotificationPayload::recipient(userInfo) != userId)
        return desktop::presentNone;
    return desktop::presentBanner | desktop::presentList | desktop::presentSound;
}

QCoro::Task<void> PushNotificationService::presentNotification(desktop::NotificationContent content)
{
    const std::optional<QUuid> recipient = NotificationPayload::recipient(content.userInfo);
    // While signed out, notifications naming a recipient are kept for showHeldPresentations; those
    // without one are dropped.
    if (!m_currentUser()) {
        if (recipient)
            m_heldPresentations.append({*recipient, std::move(content)});
        co_return;
    }
    if (foregroundPresentationOptions(content.userInfo) == desktop::presentNone)
        co_return;
    // A failed show is logged and swallowed, so awaiting this never throws from the show.
    try {
        co_await m_center.show(std::move(content));
    } catch (const std::exception &error) {
        qCCritical(AppLog::push()).noquote() << error.what();
    }
}

QCoro::Task<void> PushNotificationService::showHeldPresentations(QUuid userId)
{
    QPointer<PushNotificationService> self(this);
    // The list is emptied before the first await. Held entries for other accounts are discarded,
    // and anything arriving meanwhile while signed out is held afresh rather than lost.
    const auto held = std::exchange(m_heldPresentations, {});
    for (const auto &[recipient, content] : held) {
        if (recipient != userId)
            continue;
        co_await presentNotification(content);
        // The service can be destroyed during the await, so the loop stops before touching
        // members.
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
    // Without a recipient, the activation cannot be tied to an account, so it is dropped.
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
    // With nobody signed in, the activation is still queued for its recipient; only a different
    // signed-in account rejects it.
    if (userId && *userId != *recipient) {
        qCCritical(AppLog::push()).noquote() << "Ignored notification activation for a different signed in account";
        return;
    }
    // At least one target id is required; an occurrence start alone opens nothing.
    if (!activation.projectId && !activation.taskId && !activation.calendarItemId)
        return;
    // The fresh id names this activation for claim, acknowledge and release.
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
    // The pending activation mirrors the queue head, and the signal is sent on every call, even
    // when the head is unchanged.
    if (m_queuedMacActivations.isEmpty())
        m_pendingMacActivation.reset();
    else
        m_pendingMacActivation = m_queuedMacActivations.constFirst();
    Q_EMIT pendingMacActivationChanged(m_pendingMacActivation);
}

std::optional<MacNotificationActivation> PushNotificationService::claimMacActivation(const QUuid &activationId,
                                                                                     const QUuid &accountId)
{
    // A claim succeeds only for the signed-in account and only on the queue head, and not while a
    // different id holds the claim. Claiming the same id again returns the head again.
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
    // A repeated acknowledgement of the last pair answers true without touching the queue, so
    // retrying it is harmless.
    if (m_lastAcknowledgedMacActivation == qMakePair(activationId, accountId))
        return true;
    if (m_queuedMacActivations.isEmpty())
        return false;
    const MacNotificationActivation &head = m_queuedMacActivations.constFirst();
    // Only a head claimed by this id can be acknowledged; it is then removed and the next head is
    // published.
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
    // This drops the claim so the head can be claimed again. The head stays queued, and the
    // signed-in account is not checked.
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
    // Forgetting the last acknowledgement means a repeated acknowledgement after a reset answers
    // false.
    m_lastAcknowledgedMacActivation.reset();
    publishHead();
}
