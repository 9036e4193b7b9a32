#pragma once

#include <QLoggingCategory>
#include <QString>

namespace zelvor::logging {

// The shared loggers of the program, one per category, each made once on first use. They all
// log under one subsystem: the application's bundle identifier, or "com.zelvor.ios" when it
// has none. On this desktop the bundle identifier is the application's identifier
// (ApplicationIdentity, for example "com.zelvor.mac").
//
//   qCInfo(AppLog::ui).noquote() << formatLogMessage("macOS moved task to %{public}s", {name});
class AppLog {
public:
    // Computed once, on the first use of any logger.
    static QString subsystem();
    static QString subsystemFor(const QString &bundleIdentifier);

    static const QLoggingCategory &directory();        // "DirectoryStore"
    static const QLoggingCategory &avatarImageCache(); // "AvatarImageCache"
    static const QLoggingCategory &activityLog();      // "ActivityLog"
    static const QLoggingCategory &auth();             // "Auth"
    static const QLoggingCategory &ui();               // "UI"
    static const QLoggingCategory &push();             // "Push"

    // Another category under the same subsystem, such as "tasks-realtime".
    static const QLoggingCategory &category(const QString &name);
};

} // namespace zelvor::logging
