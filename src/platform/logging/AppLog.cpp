/*
 * Hands out the program's named loggers. Each accessor keeps a static reference to the category
 * that LogCategory::get returns for the shared subsystem and its own name, so each lookup runs
 * once per accessor. The subsystem is computed once, before the first category is made.
 */
#include "platform/logging/AppLog.h"

#include "platform/logging/LogCategory.h"

#include "platform/foundation/ApplicationIdentity.h"

namespace zelvor::logging {

QString AppLog::subsystem()
{
    // This is a function-local static, so the identifier is read on the first call only. Later
    // changes to it do not rename loggers that already exist.
    static const QString value = subsystemFor(ApplicationIdentity::identifier());
    return value;
}

QString AppLog::subsystemFor(const QString &bundleIdentifier)
{
    return bundleIdentifier.isEmpty() ? QStringLiteral("com.zelvor.ios") : bundleIdentifier;
}

const QLoggingCategory &AppLog::directory()
{
    static const QLoggingCategory &logger = category(QStringLiteral("DirectoryStore"));
    return logger;
}

const QLoggingCategory &AppLog::avatarImageCache()
{
    static const QLoggingCategory &logger = category(QStringLiteral("AvatarImageCache"));
    return logger;
}

const QLoggingCategory &AppLog::activityLog()
{
    static const QLoggingCategory &logger = category(QStringLiteral("ActivityLog"));
    return logger;
}

const QLoggingCategory &AppLog::auth()
{
    static const QLoggingCategory &logger = category(QStringLiteral("Auth"));
    return logger;
}

const QLoggingCategory &AppLog::ui()
{
    static const QLoggingCategory &logger = category(QStringLiteral("UI"));
    return logger;
}

const QLoggingCategory &AppLog::push()
{
    static const QLoggingCategory &logger = category(QStringLiteral("Push"));
    return logger;
}

const QLoggingCategory &AppLog::category(const QString &name)
{
    return LogCategory::get(subsystem(), name);
}

} // namespace zelvor::logging
