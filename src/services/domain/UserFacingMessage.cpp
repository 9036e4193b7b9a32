#include "services/domain/UserFacingMessage.h"

QString userFacingMessage(const std::exception_ptr &failure)
{
    const QString fallback = QStringLiteral("Something went wrong. Please try again.");
    if (!failure)
        return fallback;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        return message.isEmpty() ? fallback : message;
    } catch (...) {
        return fallback;
    }
}
