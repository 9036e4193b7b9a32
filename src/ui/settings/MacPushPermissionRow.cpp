/*
 * Maps a notification authorization status to the row the Notifications tab draws. The three
 * allowing statuses share `allowed()` and differ only in their texts. The undecided status offers
 * an "Allow" button that is disabled while a request runs. A denied status gets a settings button
 * only when that program can be opened. A value the switch doesn't name falls through to
 * `unavailable()`.
 */
#include "ui/settings/MacPushPermissionRow.h"

using Status = zelvor::desktop::NotificationAuthorizationStatus;

namespace {

// Filled bell glyph and success tint for both the row and its pill, with no button, so the action
// stays none.
MacPushPermissionRow allowed(const QString &title, const QString &detail, const QString &pill)
{
    MacPushPermissionRow row;
    row.symbol = QStringLiteral("bell.badge.fill");
    row.title = title;
    row.detail = detail;
    row.tint = QStringLiteral("success");
    row.accessory = MacPushPermissionRow::Accessory::pill;
    row.pill = pill;
    row.pillTint = QStringLiteral("success");
    return row;
}

} // namespace

MacPushPermissionRow MacPushPermissionRow::forStatus(Status status, bool isRequesting, bool canOpenDesktopSettings)
{
    MacPushPermissionRow row;
    switch (status) {
    case Status::notDetermined:
        row.symbol = QStringLiteral("bell.badge");
        row.title = QStringLiteral("Allow push notifications");
        row.detail = QStringLiteral("Allow Zelvor to show reminders even when the app is not open.");
        row.tint = QStringLiteral("accent");
        row.accessory = Accessory::button;
        row.action = Action::allow;
        // Example: with `isRequesting` true, the button reads "Requesting…" and is disabled, so a
        // second request can't start.
        row.buttonTitle = isRequesting ? QStringLiteral("Requesting\u2026") : QStringLiteral("Allow");
        row.buttonEnabled = !isRequesting;
        return row;
    case Status::denied:
        row.symbol = QStringLiteral("bell.slash");
        row.title = QStringLiteral("Push notifications are off");
        row.detail = QStringLiteral("Allow Zelvor in your desktop's settings to receive push alerts.");
        row.tint = QStringLiteral("textSecondary");
        // Without the settings program, the accessory stays the default none and the row carries
        // only its text.
        if (canOpenDesktopSettings) {
            row.accessory = Accessory::button;
            row.action = Action::openDesktopSettings;
            row.buttonTitle = QStringLiteral("Open Desktop Settings");
        }
        return row;
    case Status::authorized:
        return allowed(QStringLiteral("Push notifications are allowed"),
                       QStringLiteral("Your desktop permits Zelvor to show alerts, play sounds and update its badge."),
                       QStringLiteral("Allowed"));
    case Status::provisional:
        return allowed(QStringLiteral("Push notifications are delivered quietly"),
                       QStringLiteral("Your desktop permits Zelvor notifications without interrupting you."),
                       QStringLiteral("Allowed quietly"));
    case Status::ephemeral:
        return allowed(QStringLiteral("Push notifications are temporarily allowed"),
                       QStringLiteral("Your desktop permits Zelvor notifications for this temporary session."),
                       QStringLiteral("Allowed temporarily"));
    }
    // Reached only for a status value outside the enum's named cases.
    return unavailable();
}

MacPushPermissionRow MacPushPermissionRow::unavailable()
{
    MacPushPermissionRow row;
    row.symbol = QStringLiteral("bell.badge");
    row.title = QStringLiteral("Push notification status is unavailable");
    row.detail = QStringLiteral("Open your desktop's settings to review Zelvor notification access.");
    row.tint = QStringLiteral("accent");
    // A pill with no action: this row never offers a button.
    row.accessory = Accessory::pill;
    row.pill = QStringLiteral("Unknown");
    row.pillTint = QStringLiteral("textSecondary");
    return row;
}
