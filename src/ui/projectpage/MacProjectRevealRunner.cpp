#include "ui/projectpage/MacProjectRevealRunner.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "ui/projectpage/MacProjectRevealSteps.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

using zelvor::logging::AppLog;

MacProjectRevealRunner::MacProjectRevealRunner(ProjectDetailViewModel &model, MacProjectRevealSteps &steps,
                                               Sources sources, QObject *parent)
    : QObject(parent), m_model(model), m_steps(steps), m_userId(sources.userId), m_session(sources.session),
      m_store(sources.store)
{
}

bool MacProjectRevealRunner::completedKnown() const
{
    return m_store && m_store->snapshotForOwner(m_userId).completedTasksByProject.contains(m_model.project().id);
}

bool MacProjectRevealRunner::revealPending()
{
    const std::optional<MacTaskReveal> request = m_session ? m_session->pendingReveal() : std::nullopt;
    MacProjectReveal::Page page = m_steps.revealPage();
    page.didRequestCompletedForReveal = m_didRequestCompleted;
    const MacProjectReveal::Attempt attempt = MacProjectReveal::attempt(request, page);
    if (!attempt.handled)
        return false;
    carryOut(attempt, *request);
    return true;
}

void MacProjectRevealRunner::acknowledgeProjectNotification()
{
    if (!m_session)
        return;
    const std::optional<MacProjectNotificationReveal> request = m_session->pendingProjectNotificationReveal();
    if (request && request->projectId == m_model.project().id)
        m_session->acknowledgeNotificationReveal(request->activationId);
}

void MacProjectRevealRunner::carryOut(const MacProjectReveal::Attempt &attempt, const MacTaskReveal &request)
{
    m_steps.openForReveal(attempt);
    if (attempt.fetchCompleted)
        fetchCompleted(request);
    if (!attempt.found)
        return;
    if (request.notificationActivationId)
        m_session->acknowledgeNotificationReveal(*request.notificationActivationId);
    else
        m_session->setPendingReveal(std::nullopt);
    m_didRequestCompleted = false;
    qCDebug(AppLog::ui()).noquote() << QStringLiteral("macOS project revealed task %1 in %2, completed %3")
                                           .arg(UuidText::upper(request.taskId), UuidText::upper(m_model.project().id),
                                                request.isCompleted ? QStringLiteral("1") : QStringLiteral("0"));
    m_steps.showRevealed(*attempt.found, attempt.anchor);
}

void MacProjectRevealRunner::fetchCompleted(MacTaskReveal request)
{
    m_didRequestCompleted = true;
    MacProjectPageWrites::launch(runCompletedFetch(std::move(request)));
}

QCoro::Task<> MacProjectRevealRunner::runCompletedFetch(MacTaskReveal request)
{
    QPointer<MacProjectRevealRunner> self(this);
    if (m_store)
        co_await m_store->refreshCompleted(m_model.project().id, m_userId);
    if (!self)
        co_return;
    m_model.hydrate();
    revealPending();
    settleAfterFetch(request);
}

// The fetch for `request` ended; the request may have been carried out or replaced meanwhile.
void MacProjectRevealRunner::settleAfterFetch(const MacTaskReveal &request)
{
    const std::optional<MacTaskReveal> current = m_session ? m_session->pendingReveal() : std::nullopt;
    switch (MacProjectReveal::afterCompletedFetch(request, current, completedKnown())) {
    case MacProjectReveal::AfterFetch::stop:
        break;
    case MacProjectReveal::AfterFetch::dropAsGone:
        m_session->setPendingReveal(std::nullopt);
        m_steps.showStatus(MacProjectReveal::goneMessage(m_model.projectName()), true);
        break;
    case MacProjectReveal::AfterFetch::keepAsUnloaded:
        m_didRequestCompleted = false;
        m_steps.showStatus(MacProjectReveal::unloadedMessage(), true);
        break;
    case MacProjectReveal::AfterFetch::resolveNotificationTask:
    case MacProjectReveal::AfterFetch::keepPending:
        m_didRequestCompleted = false;
        break;
    }
}
