/*
 * Rethrows a captured failure to read its message, after checking for cancellation so that
 * cancelled work never yields text.
 */
#include "services/domain/UserFacingMessage.h"

#include "services/domain/CancellationRules.h"

std::optional<QString> userFacingMessage(const std::exception_ptr &failure)
{
    const QString fallback = QStringLiteral("Something went wrong. Please try again.");
    // A null failure still gets the generic text, not none.
    if (!failure)
        return fallback;
    if (isCancellationError(failure))
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        // An exception whose what() is empty also falls back to the generic text.
        return message.isEmpty() ? fallback : message;
    } catch (...) {
        return fallback;
    }
}

std::optional<QString> userFacingMessage(const std::exception_ptr &failure, const QString &message)
{
    if (failure && isCancellationError(failure))
        return std::nullopt;
    return message;
}
