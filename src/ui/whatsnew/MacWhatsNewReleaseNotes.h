#pragma once

#include "ui/whatsnew/MacWhatsNewDay.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The release notes compiled into the application, newest day first, and the rule that tells
// whether the user has read them all.
class MacWhatsNewReleaseNotes {
public:
    // Always the date of the first day of `days()`.
    static inline const QString newestReleaseDate = QStringLiteral("2026-08-07");

    static const QList<MacWhatsNewDay> &days();
    // Unread while nothing was marked read, or what was marked orders before the newest date
    // (plain text order, which is date order for "yyyy-MM-dd").
    static bool hasUnread(const QString &lastReadDate);
};
