#pragma once

#include "platform/async/TimerSource.h"
#include "platform/foundation/CalendarContext.h"

#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}
class DirectoryStore;
class MacDataStore;
class NotificationAPIService;
class RelativeTimeFormatter;
class TaskAttachmentNotices;
class TaskRepository;
class TasksRealtimeService;

// The shared collaborators of the task pages' models: the backend client their repositories use,
// the people directory, the realtime task channel (its events and authorisation epoch), the
// notification service, who is signed in, the calendar and the timers. New activity rows reach
// the models through the store's revisions, never through a channel of their own. The
// application's composition root fills one for its pages; tests pass their own client, directory
// and signed-in user.
struct TaskPageEnvironment {
    zelvor::backend::BackendClient *client = nullptr;
    // The workspace store the task panels write status updates to and read projects from; none in component tests.
    MacDataStore *store = nullptr;
    DirectoryStore *directory = nullptr;
    TasksRealtimeService *realtime = nullptr;
    NotificationAPIService *notifications = nullptr;
    // Where a task's added attachments are announced; task panels reload theirs from it.
    TaskAttachmentNotices *attachmentNotices = nullptr;
    std::function<std::optional<QUuid>()> currentUserId = [] { return std::optional<QUuid>(); };
    CalendarContext calendar = CalendarContext::system();
    std::shared_ptr<zelvor::async::TimerSource> timers;
    // The application's one formatter of relative times ("5 min. ago").
    std::shared_ptr<const RelativeTimeFormatter> relativeTime;
    // Hands a link or a file to the desktop's default application; false when the desktop could
    // not open it.
    std::function<bool(const QUrl &)> openExternally = openWithDesktop;

    quint64 authorizationEpoch() const;

    // `relativeTime`, or where none was given (component tests) a formatter of its own for the
    // calendar's locale and zone. Models take it once when they are made.
    std::shared_ptr<const RelativeTimeFormatter> relativeTimeFormatter() const;

    // A page's task repository over `client`, which tells the people on a repeating task's next
    // occurrence through `notifications`. Every page that writes tasks makes its repository here,
    // so none completes a repeating task unannounced.
    std::shared_ptr<TaskRepository> makeTaskRepository() const;

    static bool openWithDesktop(const QUrl &url);
};
