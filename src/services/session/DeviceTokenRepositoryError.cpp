/*
 * Builds the four kinds of device-token failure. The constructor is private, so the named
 * factories are the only way to make one, and each pairs its kind with the text that what()
 * returns.
 */
#include "services/session/DeviceTokenRepositoryError.h"

DeviceTokenRepositoryError::DeviceTokenRepositoryError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

DeviceTokenRepositoryError DeviceTokenRepositoryError::server(const QString &message)
{
    // The only kind whose message comes from the caller, such as the text of a refused request.
    return {Kind::server, message};
}

DeviceTokenRepositoryError DeviceTokenRepositoryError::invalidResponse()
{
    return {Kind::invalidResponse, QStringLiteral("Zelvor returned an invalid response.")};
}

DeviceTokenRepositoryError DeviceTokenRepositoryError::missingBundleIdentifier()
{
    return {Kind::missingBundleIdentifier, QStringLiteral("The app bundle identifier is unavailable.")};
}

DeviceTokenRepositoryError DeviceTokenRepositoryError::sessionChanged()
{
    return {Kind::sessionChanged, QStringLiteral("The signed in account changed during device registration.")};
}
