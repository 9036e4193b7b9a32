#pragma once

#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QString>

// What the Notifications page says and which of its states it shows.
namespace MacNotificationsPageTexts {

// "spinner", "list", "empty" or "error": an idle model shows the spinner even over rows, a
// loading one shows the rows it has, and an error with rows keeps them (the error then shows as
// a toast).
QString content(const TaskViewLoadState &state, bool hasNotifications);
// Empty with nothing listed, "Nothing unread", "1 unread" or "N unread".
QString subtitle(int unreadCount, bool hasNotifications);
QString markAllConfirmationMessage(int unreadCount);
// The toast after a confirmed mark-all, with the count taken before it.
QString markedReadStatus(int markedCount);

inline QString emptyTitle()
{
    return QStringLiteral("No notifications yet");
}
inline QString emptyMessage()
{
    return QStringLiteral("When someone assigns you to a task or mentions you, it will show up here.");
}
inline QString errorTitle()
{
    return QStringLiteral("Could not load Notifications");
}

} // namespace MacNotificationsPageTexts
