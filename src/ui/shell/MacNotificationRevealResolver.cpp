/*
 * Turns a pending notification activation into a reveal on the main window once the user's task
 * store snapshot is ready. resolvePending chooses the calendar, task or project path from which
 * ids the activation carries. Each path claims the activation with the session and stops if the
 * claim fails. It then presents the reveal, acknowledges the activation as unavailable, or
 * releases it. A task the snapshot cannot place is looked up in the background, and
 * m_resolvingActivationId keeps a second lookup for the same activation from starting.
 */
#include "ui/shell/MacNotificationRevealResolver.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacShellWorkspace.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// A task or project is revealed only when its project is in the snapshot.
bool holdsProject(const TaskStoreSnapshot &snapshot, const QUuid &projectId)
{
    return std::any_of(snapshot.projects.cbegin(), snapshot.projects.cend(),
                       [&](const Project &project) { return project.id == projectId; });
}

// This is templated so it accepts any list of TaskItem. It returns a copy of the first task with a
// matching id.
template <typename List>
std::optional<TaskItem> findIn(const List &tasks, const QUuid &taskId)
{
    for (const TaskItem &task : tasks) {
        if (task.id == taskId)
            return task;
    }
    return std::nullopt;
}

} // namespace

MacNotificationRevealResolver::MacNotificationRevealResolver(MacShellSession &session, MacShellWorkspace &workspace,
                                                             QObject *parent)
    : QObject(parent), m_session(session), m_workspace(workspace)
{
}

void MacNotificationRevealResolver::resolvePending(const std::optional<TaskStoreSnapshot> &given)
{
    // With no signed-in user nothing can be claimed, so the activation simply stays pending.
    if (!m_userId)
        return;
    const std::optional<MacNotificationActivation> activation = m_session.pendingActivation();
    // An activation for another account stays pending for that account.
    if (!activation || activation->recipientUserId != *m_userId)
        return;
    // A snapshot the caller passes in is used instead of reading the workspace's snapshot for this
    // user.
    const TaskStoreSnapshot snapshot = given ? *given : m_workspace.snapshotForOwner(*m_userId);
    // If the snapshot is not ready, this returns and the activation stays pending for a later
    // call.
    if (!snapshot.isReady)
        return;
    // A calendar id takes precedence over a task id, and a task id over the project path.
    if (activation->calendarItemId)
        resolveCalendar(*activation, snapshot);
    else if (activation->taskId)
        resolveTask(*activation, snapshot);
    else
        resolveProject(*activation, snapshot);
}

void MacNotificationRevealResolver::resolveCalendar(const MacNotificationActivation &activation,
                                                    const TaskStoreSnapshot &snapshot)
{
    // Until calendar items are ready, this waits rather than declaring the item unavailable.
    if (!snapshot.calendarItemsReady)
        return;
    const bool held = std::any_of(snapshot.calendarItems.cbegin(), snapshot.calendarItems.cend(),
                                  [&](const CalendarItem &item) { return item.id == *activation.calendarItemId; });
    if (!held) {
        consumeUnavailable(activation, "Ignored macOS notification activation for an unavailable calendar item");
        return;
    }
    if (!claim(activation))
        return;
    m_session.presentCalendarReveal(*activation.calendarItemId, activation.occurrenceStart, activation.id);
    m_session.bringMainWindowForward();
}

void MacNotificationRevealResolver::resolveTask(const MacNotificationActivation &activation,
                                                const TaskStoreSnapshot &snapshot)
{
    // When the task's project is missing, the activation is consumed as unavailable. A missing
    // completion flag counts as not completed.
    if (const std::optional<TaskItem> task = findNotificationTask(*activation.taskId, snapshot)) {
        if (!holdsProject(snapshot, task->projectId)) {
            consumeUnavailable(activation, "Ignored macOS notification task activation for an unavailable project");
            return;
        }
        if (claim(activation))
            revealTask(task->projectId, task->id, task->isCompleted.value_or(false), activation.id);
        return;
    }
    // A task the snapshot lacks in a project it holds is looked for among the completed ones.
    if (activation.projectId && holdsProject(snapshot, *activation.projectId)) {
        if (claim(activation))
            revealTask(*activation.projectId, *activation.taskId, true, activation.id);
        return;
    }
    // A background lookup for this activation is already running, so this returns instead of
    // starting a duplicate.
    if (m_resolvingActivationId == activation.id)
        return;
    if (!claim(activation))
        return;
    // This is set before the lookup starts, so resolvePending calls made while it runs stop at the
    // check above.
    m_resolvingActivationId = activation.id;
    zelvor::async::runInBackground(resolveTaskAsync(activation, *m_userId), AppLog::ui());
}

void MacNotificationRevealResolver::resolveProject(const MacNotificationActivation &activation,
                                                   const TaskStoreSnapshot &snapshot)
{
    if (activation.projectId && holdsProject(snapshot, *activation.projectId)) {
        if (!claim(activation))
            return;
        m_session.presentProjectReveal(*activation.projectId, activation.id);
        m_session.bringMainWindowForward();
        return;
    }
    consumeUnavailable(activation, "Ignored macOS notification activation for an unavailable project");
}

QCoro::Task<> MacNotificationRevealResolver::resolveTaskAsync(MacNotificationActivation activation, QUuid userId)
{
    // After the await, the QPointer shows whether the resolver still exists. If it was destroyed,
    // no member may be touched.
    const QPointer<MacNotificationRevealResolver> self(this);
    MacNotificationTaskResolution resolution;
    try {
        resolution = co_await m_workspace.resolveNotificationTask(*activation.taskId, activation.projectId, userId);
    } catch (...) {
        // Any exception counts as retry, so the activation is released rather than acknowledged.
        resolution = MacNotificationTaskResolution{MacNotificationTaskResolution::retry, std::nullopt};
    }
    if (!self)
        co_return;
    // This is cleared before the staleness check, so a later resolvePending can start a fresh
    // lookup even when this result is dropped.
    m_resolvingActivationId.reset();
    const std::optional<MacNotificationActivation> pending = m_session.pendingActivation();
    // A result for another user or another activation is stale.
    if (m_userId != userId || !pending || pending->id != activation.id)
        co_return;
    switch (resolution.kind) {
    case MacNotificationTaskResolution::found: {
        const TaskItem &task = *resolution.task;
        // The snapshot is re-read because it may have changed during the await. A found task whose
        // project is no longer held is acknowledged instead of revealed.
        if (holdsProject(m_workspace.snapshotForOwner(userId), task.projectId))
            revealTask(task.projectId, task.id, task.isCompleted.value_or(false), activation.id);
        else
            m_session.acknowledgeNotificationReveal(activation.id);
        break;
    }
    case MacNotificationTaskResolution::unavailable:
        m_session.acknowledgeNotificationReveal(activation.id);
        break;
    case MacNotificationTaskResolution::retry:
        // Unlike unavailable, retry releases the activation rather than acknowledging it.
        m_session.releaseNotificationReveal(activation.id);
        break;
    }
}

void MacNotificationRevealResolver::revealTask(const QUuid &projectId, const QUuid &taskId, bool isCompleted,
                                               const QUuid &activationId)
{
    // The reveal is stored before the project surface is requested.
    m_session.setPendingReveal(MacTaskReveal{projectId, taskId, isCompleted, activationId});
    m_session.setRequestedSurface(MacSurface::project(projectId));
    m_session.bringMainWindowForward();
}

bool MacNotificationRevealResolver::claim(const MacNotificationActivation &activation)
{
    // Without a signed-in user this fails before the session is asked.
    return m_userId && m_session.claimNotificationActivation(activation.id, *m_userId);
}

void MacNotificationRevealResolver::consumeUnavailable(const MacNotificationActivation &activation, const char *logLine)
{
    // Only a successful claim leads to acknowledging and logging.
    if (!claim(activation))
        return;
    m_session.acknowledgeNotificationReveal(activation.id);
    qCCritical(AppLog::ui()).noquote() << logLine;
}

void MacNotificationRevealResolver::releaseRevealsOutsideSelection(const std::optional<MacSurface> &selection)
{
    // A task reveal outside the selected project is dropped. If it came from a notification, it is
    // released through the session; otherwise it is simply cleared.
    if (const std::optional<MacTaskReveal> reveal = m_session.pendingReveal();
        reveal && selection != MacSurface::project(reveal->projectId)) {
        if (reveal->notificationActivationId)
            m_session.releaseNotificationReveal(*reveal->notificationActivationId);
        else
            m_session.setPendingReveal(std::nullopt);
    }
    if (const std::optional<MacProjectNotificationReveal> reveal = m_session.pendingProjectNotificationReveal();
        reveal && selection != MacSurface::project(reveal->projectId))
        m_session.releaseNotificationReveal(reveal->activationId);
    // A calendar reveal is kept only while the team calendar surface is selected.
    if (const std::optional<MacCalendarReveal> reveal = m_session.pendingCalendarReveal();
        reveal && selection != MacSurface(MacSurface::Kind::teamCalendar))
        m_session.releaseNotificationReveal(reveal->activationId);
}

std::optional<TaskItem> MacNotificationRevealResolver::findNotificationTask(const QUuid &taskId,
                                                                            const TaskStoreSnapshot &snapshot)
{
    // Search order is active and focus tasks, then recently completed tasks when present, then
    // personal active and focus tasks, then each project's completed tasks. The first match wins.
    for (const StoreList<TaskItem> *tasks : {&snapshot.activeTasks, &snapshot.focusTasks}) {
        if (std::optional<TaskItem> task = findIn(*tasks, taskId))
            return task;
    }
    if (snapshot.recentlyCompletedTasks) {
        if (std::optional<TaskItem> task = findIn(*snapshot.recentlyCompletedTasks, taskId))
            return task;
    }
    for (const StoreList<TaskItem> *tasks : {&snapshot.personalActiveTasks, &snapshot.personalFocusTasks}) {
        if (std::optional<TaskItem> task = findIn(*tasks, taskId))
            return task;
    }
    for (const StoreList<TaskItem> &tasks : snapshot.completedTasksByProject) {
        if (std::optional<TaskItem> task = findIn(tasks, taskId))
            return task;
    }
    return std::nullopt;
}

#include "moc_MacNotificationRevealResolver.cpp"
