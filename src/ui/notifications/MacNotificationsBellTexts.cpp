/*
 * Turns unread and total notification counts into the bell's labels; zero or negative counts give
 * the plain or empty forms.
 */
#include "ui/notifications/MacNotificationsBellTexts.h"

namespace MacNotificationsBellTexts {

QString bellTitle(int unreadCount)
{
    if (unreadCount <= 0)
        return QStringLiteral("Notifications");
    return QStringLiteral("Notifications, ") + QString::number(unreadCount) + QStringLiteral(" unread");
}

QString badgeText(int unreadCount)
{
    if (unreadCount <= 0)
        return {};
    // From 10 upward the badge reads "9+", so it stays at two characters; 7 shows "7".
    return unreadCount >= 10 ? QStringLiteral("9+") : QString::number(unreadCount);
}

QString headerUnreadLine(int unreadCount)
{
    if (unreadCount <= 0)
        return {};
    return QString::number(unreadCount) + QStringLiteral(" unread");
}

QString footerTitle(int notificationCount)
{
    // Holding 25 gives "See all 25 notifications"; with 20 or fewer every one fits in the popover,
    // so the footer only opens the page.
    if (notificationCount <= popoverRowLimit)
        return QStringLiteral("Open Notifications");
    return QStringLiteral("See all ") + QString::number(notificationCount) + QStringLiteral(" notifications");
}

} // namespace MacNotificationsBellTexts
