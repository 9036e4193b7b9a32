#include "platform/logging/AppLog.h"

#include "platform/logging/LogCategory.h"

#include <QGuiApplication>

namespace zelvor::logging {

namespace {

QString bundleIdentifier() {
    QString identifier = QGuiApplication::desktopFileName();
    if (identifier.endsWith(QLatin1String(".desktop"))) {
        identifier.chop(8);
    }
    return identifier;
}

} // namespace

QString AppLog::subsystem() {
    static const QString value = subsystemFor(bundleIdentifier());
    return value;
}

QString AppLog::subsystemFor(const QString &bundleIdentifier) {
    return bundleIdentifier.isEmpty() ? QStringLiteral("com.zelvor.ios") : bundleIdentifier;
}

const QLoggingCategory &AppLog::directory() {
    static const QLoggingCategory &logger = category(QStringLiteral("DirectoryStore"));
    return logger;
}

const QLoggingCategory &AppLog::avatarImageCache() {
    static const QLoggingCategory &logger = category(QStringLiteral("AvatarImageCache"));
    return logger;
}

const QLoggingCategory &AppLog::activityLog() {
    static const QLoggingCategory &logger = category(QStringLiteral("ActivityLog"));
    return logger;
}

const QLoggingCategory &AppLog::auth() {
    static const QLoggingCategory &logger = category(QStringLiteral("Auth"));
    return logger;
}

const QLoggingCategory &AppLog::ui() {
    static const QLoggingCategory &logger = category(QStringLiteral("UI"));
    return logger;
}

const QLoggingCategory &AppLog::push() {
    static const QLoggingCategory &logger = category(QStringLiteral("Push"));
    return logger;
}

const QLoggingCategory &AppLog::category(const QString &name) { return LogCategory::get(subsystem(), name); }

} // namespace zelvor::logging
