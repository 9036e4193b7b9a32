/*
 * Turns a captured failure into text and writes a pattern, its placeholders filled in order, as an
 * unquoted critical log line.
 */
#include "services/directory/FailureLog.h"

#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"

QString FailureLog::describe(const std::exception_ptr &failure)
{
    return zelvor::logging::exceptionText(failure);
}

void FailureLog::error(const QLoggingCategory &category, QStringView pattern, const QStringList &arguments)
{
    qCCritical(category).noquote() << zelvor::logging::formatLogMessage(pattern, arguments);
}
