/*
 * Stores the kind, and converts the message to a standard string for what().
 */
#include "platform/security/KeychainError.h"

namespace zelvor::security {

KeychainError::KeychainError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

} // namespace zelvor::security
