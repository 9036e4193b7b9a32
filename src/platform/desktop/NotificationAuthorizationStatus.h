#pragma once

namespace zelvor::desktop {

// Whether the application may show notifications. The numbers are the platform's raw values.
enum class NotificationAuthorizationStatus {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4,
};

// Statuses under which the application registers for remote notifications.
inline bool isRegistrable(NotificationAuthorizationStatus status)
{
    return status == NotificationAuthorizationStatus::authorized
        || status == NotificationAuthorizationStatus::provisional
        || status == NotificationAuthorizationStatus::ephemeral;
}

// How a notification is shown while the application is in front (bit values of the platform).
enum NotificationPresentationOption : int {
    presentNone = 0,
    presentBadge = 1,
    presentSound = 2,
    presentList = 8,
    presentBanner = 16,
};

} // namespace zelvor::desktop
