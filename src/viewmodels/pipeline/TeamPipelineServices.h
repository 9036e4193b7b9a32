#pragma once

#include "platform/async/TimerSource.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Clock.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class NotificationAPIService;
class RelativeTimeFormatter;
class TaskAttachmentNotices;
struct TaskPageEnvironment;
class TasksRealtimeService;

namespace zelvor::backend {
class BackendClient;
}

// What the team pipeline board works with: the backend client its repositories write through,
// who is signed in, the people directory, the activity log, the notification service that tells
// assignees (required; it outlives every board), the realtime channel whose authorisation epoch
// lets a duplication see that access changed meanwhile, and the clock, calendar and timers of working
// marks. Lost access itself reaches the board through the store's snapshot.
struct TeamPipelineServices {
    zelvor::backend::BackendClient *client = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    DirectoryStore *directory = nullptr;
    ActivityLogWriter *activityLog = nullptr; // the board makes its own over `client` when absent
    NotificationAPIService *notifications = nullptr;
    TasksRealtimeService *realtime = nullptr; // none: access never changes meanwhile
    std::shared_ptr<const Clock> clock;
    std::function<CalendarContext()> calendar; // read at each use
    std::shared_ptr<zelvor::async::TimerSource> timers;
    // What the cards' task detail panels use beyond the above, each optional: the store their
    // status updates go to and whose revisions bring them activity, and the attachment notices.
    MacDataStore *store = nullptr;
    TaskAttachmentNotices *attachmentNotices = nullptr;
    // The application's one formatter of relative times; none: the panels make one for the calendar.
    std::shared_ptr<const RelativeTimeFormatter> relativeTime;

    // What the cards' row operations and task panels work with, read from these.
    TaskPageEnvironment rowEnvironment() const;
};
