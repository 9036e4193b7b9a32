/*
 * Carries out the session's pending task reveal on one project page. revealPending reads the
 * request and the page's state, lets MacProjectReveal::attempt decide, and carryOut applies that
 * decision through the MacProjectRevealSteps interface. When needed, it also launches a
 * completed-task fetch or a notification-task resolution as coroutines. m_didRequestCompleted is
 * shared by all of these: it is set when either job starts, it is copied into every Page so later
 * attempts do not ask twice, and it is cleared when the request is consumed or an answer allows
 * asking again. Both coroutines hold a QPointer to the runner and stop if it was destroyed while
 * awaiting.
 */
#include "ui/projectpage/MacProjectRevealRunner.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "store/MacDataStore.h"
#include "store/MacNotificationTaskResolver.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "ui/projectpage/MacProjectRevealSteps.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacSurface.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <algorithm>

using zelvor::logging::AppLog;

MacProjectRevealRunner::MacProjectRevealRunner(ProjectDetailViewModel &model, MacProjectRevealSteps &steps,
                                               Sources sources, QObject *parent)
    : QObject(parent), m_model(model), m_steps(steps), m_userId(sources.userId), m_session(sources.session),
      m_store(sources.store), m_notificationTasks(sources.notificationTasks)
{
}

bool MacProjectRevealRunner::completedKnown() const
{
    // Only the presence of the project's key matters, so an empty completed list still counts as
    // known. Without a store the answer is false.
    return m_store && m_store->snapshotForOwner(m_userId).completedTasksByProject.contains(m_model.project().id);
}

bool MacProjectRevealRunner::revealPending()
{
    // With no session there is no request, and attempt then reports the request as not handled.
    const std::optional<MacTaskReveal> request = m_session ? m_session->pendingReveal() : std::nullopt;
    MacProjectReveal::Page page = m_steps.revealPage();
    // The page cannot know about this runner's fetches, so the runner overwrites the field with
    // its own flag.
    page.didRequestCompletedForReveal = m_didRequestCompleted;
    const MacProjectReveal::Attempt attempt = MacProjectReveal::attempt(request, page);
    if (!attempt.handled)
        return false;
    // handled is false when there is no request, so request is engaged here.
    carryOut(attempt, *request);
    return true;
}

void MacProjectRevealRunner::acknowledgeProjectNotification()
{
    if (!m_session)
        return;
    const std::optional<MacProjectNotificationReveal> request = m_session->pendingProjectNotificationReveal();
    // Only a notification for this page's project is acknowledged; one for another project stays
    // pending for that project's page.
    if (request && request->projectId == m_model.project().id)
        m_session->acknowledgeNotificationReveal(request->activationId);
}

void MacProjectRevealRunner::carryOut(const MacProjectReveal::Attempt &attempt, const MacTaskReveal &request)
{
    // The sections are opened and the column rebuilt first, so the anchor's row exists when
    // showRevealed looks it up.
    m_steps.openForReveal(attempt);
    if (attempt.fetchCompleted)
        startCompletedFetch(request);
    if (attempt.resolveNotificationTask)
        startNotificationTaskResolution(request, *request.notificationActivationId);
    if (!attempt.found)
        return;
    // A notification's request is finished by acknowledging its activation id; a plain request is
    // finished by clearing the session's pending reveal.
    if (request.notificationActivationId)
        m_session->acknowledgeNotificationReveal(*request.notificationActivationId);
    else
        m_session->setPendingReveal(std::nullopt);
    // Cleared so the next request starts with no fetch recorded against it.
    m_didRequestCompleted = false;
    qCDebug(AppLog::ui()).noquote() << QStringLiteral("macOS project revealed task %1 in %2, completed %3")
                                           .arg(UuidText::upper(request.taskId), UuidText::upper(m_model.project().id),
                                                request.isCompleted ? QStringLiteral("1") : QStringLiteral("0"));
    m_steps.showRevealed(*attempt.found, attempt.anchor);
}

void MacProjectRevealRunner::startCompletedFetch(MacTaskReveal request)
{
    // Set before launching, so any attempt made while the fetch is running sees it and does not
    // start a second fetch.
    m_didRequestCompleted = true;
    MacProjectPageWrites::launch(fetchCompletedForReveal(std::move(request)));
}

QCoro::Task<> MacProjectRevealRunner::fetchCompletedForReveal(MacTaskReveal request)
{
    QPointer<MacProjectRevealRunner> self(this);
    if (m_store)
        co_await m_store->refreshCompleted(m_model.project().id, m_userId);
    if (!self)
        co_return;
    // hydrate copies the refreshed store into the model, and the retry can then find the task
    // among the completed tasks.
    m_model.hydrate();
    revealPending();
    // A true result means the fetch did not settle a notification's request, so the notification's
    // task is resolved next. The flag stays set during this step.
    if (settleAfterFetch(request))
        co_await resolveRevealNotificationTask(request, *request.notificationActivationId);
}

// The fetch for `request` ended; the request may have been carried out or replaced meanwhile.
bool MacProjectRevealRunner::settleAfterFetch(const MacTaskReveal &request)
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
        // Cleared so a later attempt may try the fetch again.
        m_didRequestCompleted = false;
        m_steps.showStatus(MacProjectReveal::unloadedMessage(), true);
        break;
    case MacProjectReveal::AfterFetch::resolveNotificationTask:
        // The flag stays set: the resolution answers before another attempt may ask again.
        return true;
    case MacProjectReveal::AfterFetch::keepPending:
        m_didRequestCompleted = false;
        break;
    }
    return false;
}

void MacProjectRevealRunner::startNotificationTaskResolution(MacTaskReveal request, QUuid activationId)
{
    // Set before launching, for the same reason as in the completed fetch.
    m_didRequestCompleted = true;
    MacProjectPageWrites::launch(resolveRevealNotificationTask(std::move(request), activationId));
}

QCoro::Task<> MacProjectRevealRunner::resolveRevealNotificationTask(MacTaskReveal request, QUuid activationId)
{
    // Without a resolver nothing can answer; the flag keeps further attempts from asking.
    if (!m_notificationTasks)
        co_return;
    QPointer<MacProjectRevealRunner> self(this);
    const MacNotificationTaskResolution answer =
        co_await m_notificationTasks->resolveNotificationTask(request.taskId, request.projectId, m_userId);
    if (!self || !m_session)
        co_return;
    // An answer for a request that was consumed or replaced meanwhile is dropped.
    const std::optional<MacTaskReveal> current = m_session->pendingReveal();
    // For example, a newer notification's request carries a different activation id, so this
    // answer no longer applies.
    if (!current || current->notificationActivationId != activationId)
        co_return;
    switch (answer.kind) {
    case MacNotificationTaskResolution::unavailable:
        m_session->acknowledgeNotificationReveal(activationId);
        m_steps.showStatus(MacProjectReveal::unavailableMessage(), true);
        break;
    case MacNotificationTaskResolution::retry:
        // Clearing the flag lets the next attempt ask the resolver again.
        m_didRequestCompleted = false;
        break;
    case MacNotificationTaskResolution::found:
        // A found answer without a task changes nothing, and the flag stays set.
        if (answer.task)
            settleFoundNotificationTask(*answer.task, activationId);
        break;
    }
}

void MacProjectRevealRunner::settleFoundNotificationTask(const TaskItem &task, const QUuid &activationId)
{
    const QList<Project> projects = m_store ? m_store->snapshotForOwner(m_userId).projects : QList<Project>();
    const bool known = std::any_of(projects.cbegin(), projects.cend(),
                                   [&task](const Project &project) { return project.id == task.projectId; });
    // The task's project is not among the owner's projects, so the notification is finished
    // without showing anything.
    if (!known) {
        m_session->acknowledgeNotificationReveal(activationId);
        return;
    }
    // The task is in this project: hydrate, then reveal it if the model now lists it. Otherwise
    // the session is told to release the notification.
    if (task.projectId == m_model.project().id) {
        m_model.hydrate();
        if (modelHolds(task.id))
            revealPending();
        else
            m_session->releaseNotificationReveal(activationId);
        return;
    }
    // The task lives in another project now: its page reveals it.
    m_session->setPendingReveal(MacTaskReveal{task.projectId, task.id, task.isCompleted.value_or(false), activationId});
    m_session->setRequestedSurface(MacSurface::project(task.projectId));
}

bool MacProjectRevealRunner::modelHolds(const QUuid &taskId) const
{
    // Searches the active list and then the completed list.
    for (const QList<TaskItem> *list : {&m_model.activeTasks(), &m_model.completedTasks()}) {
        if (std::any_of(list->cbegin(), list->cend(), [&taskId](const TaskItem &task) { return task.id == taskId; }))
            return true;
    }
    return false;
}

#include "moc_MacProjectRevealRunner.cpp"
