/*
 * Helpers of the task pages' environment: a fallback relative-time formatter, the realtime
 * channel's authorisation epoch, a task repository joined to the notifier it reports through, and
 * the desktop opener that serves as the default external handler.
 */
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "services/session/TasksRealtimeService.h"
#include "services/tasks/TaskRepository.h"
#include "viewmodels/tasks/NotificationAssignmentChangeNotifier.h"

#include <QtGui/QDesktopServices>

namespace {

// The repository and the notifier it points at, made and freed together.
struct NotifyingTaskRepository {
    // The notifier is declared before the repository, so it is built first and its address is
    // valid when the repository takes it; the repository is destroyed first.
    explicit NotifyingTaskRepository(const TaskPageEnvironment &environment)
        : notifier(*environment.notifications),
          repository(*environment.client, environment.calendar.sharedClock(), &notifier)
    {
    }

    NotificationAssignmentChangeNotifier notifier;
    TaskRepository repository;
};

} // namespace

std::shared_ptr<const RelativeTimeFormatter> TaskPageEnvironment::relativeTimeFormatter() const
{
    if (relativeTime)
        return relativeTime;
    // Each call made without a shared formatter builds a fresh one, so callers should keep what
    // they get.
    return std::make_shared<const RelativeTimeFormatter>(calendar.locale(), calendar.timeZone());
}

quint64 TaskPageEnvironment::authorizationEpoch() const
{
    // 0 when the environment has no realtime channel.
    return realtime ? realtime->authorizationEpoch() : 0;
}

std::shared_ptr<TaskRepository> TaskPageEnvironment::makeTaskRepository() const
{
    const auto both = std::make_shared<NotifyingTaskRepository>(*this);
    // An aliasing shared_ptr: it points at the repository but owns the whole pair, so the notifier
    // lives as long as any copy of the returned pointer.
    return std::shared_ptr<TaskRepository>(both, &both->repository);
}

bool TaskPageEnvironment::openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
