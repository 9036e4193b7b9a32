/*
 * Builds a BackendError whose what() text is composed once, at construction, from its message,
 * code, details, hint and HTTP status, while each part also stays readable on its own through the
 * accessors.
 */
#include "platform/backend/BackendError.h"

namespace zelvor::backend {

BackendError::BackendError(Kind kind, QString message, int httpStatus, QString code, std::optional<QString> details,
                           std::optional<QString> hint)
    : std::runtime_error(describe(kind, message, httpStatus, code, details, hint)), m_kind(kind),
      m_message(std::move(message)), m_httpStatus(httpStatus), m_code(std::move(code)), m_details(std::move(details)),
      m_hint(std::move(hint))
{
}

BackendError BackendError::sessionMissing()
{
    return BackendError(Kind::SessionMissing, QStringLiteral("Auth session missing."));
}

// Example: message "duplicate key", code "23505", no details or hint, an Api error with status 409
// gives "duplicate key (code 23505) [HTTP 409]".
std::string BackendError::describe(Kind kind, const QString &message, int httpStatus, const QString &code,
                                   const std::optional<QString> &details, const std::optional<QString> &hint)
{
    QString text = message;
    if (!code.isEmpty())
        text = QStringLiteral("%1 (code %2)").arg(text, code);
    if (details && !details->isEmpty())
        text += QStringLiteral(" Details: %1").arg(*details);
    if (hint && !hint->isEmpty())
        text += QStringLiteral(" Hint: %1").arg(*hint);
    // Transport errors leave out the status even when a partial answer set one.
    if (httpStatus != 0 && kind != Kind::Transport)
        text += QStringLiteral(" [HTTP %1]").arg(httpStatus);
    return text.toStdString();
}

} // namespace zelvor::backend
