/*
 * Chooses which screen the Notifications page shows and builds its counted phrases from plain
 * values alone, so each function depends only on its arguments and keeps no state.
 */
#include "ui/notifications/MacNotificationsPageTexts.h"

namespace MacNotificationsPageTexts {

QString content(const TaskViewLoadState &state, bool hasNotifications)
{
    // With rows present, loading, loaded and error all give "list"; without rows each kind maps to
    // its own screen.
    switch (state.kind) {
    case TaskViewLoadState::Kind::idle:
        return QStringLiteral("spinner");
    case TaskViewLoadState::Kind::loading:
        return hasNotifications ? QStringLiteral("list") : QStringLiteral("spinner");
    case TaskViewLoadState::Kind::loaded:
        return hasNotifications ? QStringLiteral("list") : QStringLiteral("empty");
    case TaskViewLoadState::Kind::error:
        return hasNotifications ? QStringLiteral("list") : QStringLiteral("error");
    }
    // Reached only when the kind holds a value outside the four enumerators, and it falls back to
    // the spinner.
    return QStringLiteral("spinner");
}

QString subtitle(int unreadCount, bool hasNotifications)
{
    // A zero or negative count reads as nothing unread.
    if (unreadCount < 1)
        return hasNotifications ? QStringLiteral("Nothing unread") : QString();
    if (unreadCount == 1)
        return QStringLiteral("1 unread");
    // Any count above one is pluralised, e.g. 3 gives "3 unread".
    return QString::number(unreadCount) + QStringLiteral(" unread");
}

QString markAllConfirmationMessage(int unreadCount)
{
    if (unreadCount == 1)
        return QStringLiteral("This notification will stop showing as unread. That cannot be undone.");
    // Every count other than one takes the plural sentence, e.g. 5 gives "These 5 notifications
    // will stop showing as unread."
    return QStringLiteral("These ") + QString::number(unreadCount)
        + QStringLiteral(" notifications will stop showing as unread. That cannot be undone.");
}

QString markedReadStatus(int markedCount)
{
    if (markedCount == 1)
        return QStringLiteral("Marked 1 notification read");
    // E.g. 4 gives "Marked 4 notifications read"; zero also takes the plural form.
    return QStringLiteral("Marked ") + QString::number(markedCount) + QStringLiteral(" notifications read");
}

} // namespace MacNotificationsPageTexts
