/*
 * Turns a caught failure into log text. The pointer form rethrows to reach the std::exception, and
 * the reference form reads it through what().
 */
#include "platform/logging/ExceptionText.h"

namespace zelvor::logging {

QString exceptionText(const std::exception_ptr &failure)
{
    if (!failure)
        return QStringLiteral("unknown error");
    try {
        // Rethrowing is the only way to inspect what an exception_ptr holds.
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return exceptionText(error);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString exceptionText(const std::exception &failure)
{
    return QString::fromUtf8(failure.what());
}

} // namespace zelvor::logging
