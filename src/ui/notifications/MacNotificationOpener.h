#pragma once

#include "models/AppNotification.h"

class MacShellSession;
class NotificationsViewModel;

// Opens what a notification is about, for the page and the bell alike: an unread one is marked
// read without waiting, a task is revealed on its project's page (looked for among the completed
// tasks when the store no longer lists it open), a project is shown. A notification whose project
// cannot be resolved opens nothing.
namespace MacNotificationOpener {

// Whether it opened anything.
bool open(NotificationsViewModel &model, MacShellSession *session, const AppNotification &notification);

} // namespace MacNotificationOpener
