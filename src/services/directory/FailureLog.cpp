#include "services/directory/FailureLog.h"

#include "platform/logging/LogFormat.h"

QString FailureLog::describe(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

void FailureLog::error(const QLoggingCategory &category, QStringView pattern, const QStringList &arguments)
{
    qCCritical(category).noquote() << zelvor::logging::formatLogMessage(pattern, arguments);
}
