#pragma once

#include "platform/desktop/NotificationAuthorizationStatus.h"

#include <QtCore/QString>

// The Notifications tab's push row for one permission status: its glyph, texts, tint token and
// trailing control (a button with its action, a pill, or nothing).
struct MacPushPermissionRow {
    enum class Accessory { none, button, pill };
    enum class Action { none, allow, openDesktopSettings };

    QString symbol;
    QString title;
    QString detail;
    // A theme colour name: "accent", "textSecondary" or "success".
    QString tint;
    Accessory accessory = Accessory::none;
    Action action = Action::none;
    QString buttonTitle;
    bool buttonEnabled = true;
    QString pill;
    QString pillTint;

    // `isRequesting`: an "Allow" runs; `canOpenDesktopSettings`: the desktop's settings program
    // is installed (without it a denied row has no button).
    static MacPushPermissionRow forStatus(zelvor::desktop::NotificationAuthorizationStatus status, bool isRequesting,
                                          bool canOpenDesktopSettings);
    // Any value outside the known statuses.
    static MacPushPermissionRow unavailable();

    bool operator==(const MacPushPermissionRow &) const = default;
};
