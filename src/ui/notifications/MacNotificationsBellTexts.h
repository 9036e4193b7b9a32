#pragma once

#include <QtCore/QString>

// What the notifications bell and its popover say.
namespace MacNotificationsBellTexts {

// The popover never lists more than this many notifications; the page lists them all.
constexpr int popoverRowLimit = 20;

// The bell's tooltip and accessible name, with the exact unread count.
QString bellTitle(int unreadCount);
// The badge: empty (no badge) below 1, the count up to 9, "9+" from 10.
QString badgeText(int unreadCount);
// The popover header's second line: empty below 1, else "N unread".
QString headerUnreadLine(int unreadCount);
// The footer, from every notification held, not only the ones shown.
QString footerTitle(int notificationCount);
inline int shownRowCount(int notificationCount)
{
    return notificationCount < popoverRowLimit ? notificationCount : popoverRowLimit;
}
inline QString emptyText()
{
    return QStringLiteral("No notifications yet.");
}

} // namespace MacNotificationsBellTexts
