/*
 * Resolves a notification's project, marks the notification read in the background, then asks the
 * shell session to reveal its task and to show the project's page.
 */
#include "ui/notifications/MacNotificationOpener.h"

#include "platform/async/RunToEnd.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/notifications/NotificationsViewModel.h"

namespace MacNotificationOpener {

bool open(NotificationsViewModel &model, MacShellSession *session, const AppNotification &notification)
{
    const std::optional<Project> project = model.project(notification);
    if (!project)
        return false;
    // Marking read is started without waiting, so it happens even when there is no session to
    // navigate.
    if (!notification.read)
        zelvor::async::runInBackground(model.markRead(notification.id, true));
    if (!session)
        return true;
    if (notification.taskId) {
        // With no source, or when the source lists no active task with that id, the reveal is
        // flagged to look among completed tasks.
        const bool isOpen = model.source() && !model.source()->activeTasksWithId(*notification.taskId).isEmpty();
        session->setPendingReveal(MacTaskReveal{project->id, *notification.taskId, !isOpen, std::nullopt});
    }
    session->setRequestedSurface(MacSurface::project(project->id));
    return true;
}

} // namespace MacNotificationOpener
