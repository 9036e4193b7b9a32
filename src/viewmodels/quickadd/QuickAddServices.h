#pragma once

#include "platform/foundation/CalendarContext.h"

#include <QtCore/QUuid>

#include <functional>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class NotificationAPIService;
class PersonalTabBadgeInputChannel;
class PipelineRankStore;

namespace zelvor::backend {
class BackendClient;
}

// What a quick-add draft works with: the backend client its repositories write through, who is
// signed in, the people directory, the pipeline ranks, the activity log, the notification
// service that tells assignees and lane owners, the badge channel a lane creation announces on
// (none: nowhere) and the calendar its due dates are read in.
struct QuickAddServices {
    zelvor::backend::BackendClient *client = nullptr;
    std::function<std::optional<QUuid>()> currentUserId;
    DirectoryStore *directory = nullptr;
    PipelineRankStore *pipelineRanks = nullptr;
    ActivityLogWriter *activityLog = nullptr;
    NotificationAPIService *notifications = nullptr;
    PersonalTabBadgeInputChannel *badgeInputs = nullptr;
    std::function<CalendarContext()> calendar; // read at each use
};
