/*
 * Converts between the auth service's session JSON and AuthSession, and decides when a session is
 * due for renewal. fromJson() fills a missing expiry from expires_in and the caller's clock, and
 * toJson() writes both fields back so a restored session decodes the same way.
 */
#include "platform/backend/AuthSession.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonObjectReader.h"

#include <algorithm>

namespace zelvor::backend {

AuthSession AuthSession::fromJson(const JsonView &json, Timestamp now)
{
    const JsonObjectReader reader(json, TimestampFormat::backendText);
    AuthSession session;
    session.accessToken = reader.required<QString>("access_token");
    session.tokenType = reader.optional<QString>("token_type").value_or(QStringLiteral("bearer"));
    session.expiresIn = reader.optional<qint64>("expires_in").value_or(0);
    const auto expiresAt = reader.optional<qint64>("expires_at");
    // At least one of the two must be usable; an expires_in of 0 or less counts as missing.
    if (!expiresAt && session.expiresIn <= 0)
        throw JsonDecodingError(JsonDecodingErrorKind::missingKey, "expires_at",
                                "a session needs expires_at or expires_in");
    // Example: expires_in 3600 and now 1,000 s, with no expires_at, give expiresAt 4,600.
    session.expiresAt = expiresAt.value_or(now.micros() / Timestamp::microsPerSecond + session.expiresIn);
    // With only expires_at, the lifetime becomes the time left: expiresAt 4,600 at now 4,000 gives
    // 600; an expiry already past gives 0.
    if (session.expiresIn <= 0)
        session.expiresIn = std::max<qint64>(0, session.expiresAt - now.micros() / Timestamp::microsPerSecond);
    session.refreshToken = reader.required<QString>("refresh_token");
    try {
        session.user = AuthUser::fromJson(reader.required<JsonView>("user"));
    } catch (const JsonDecodingError &error) {
        throw error.insideKey("user");
    }
    // Checked after the other keys, so a missing key is reported before an empty token.
    if (session.accessToken.isEmpty())
        throw JsonDecodingError(JsonDecodingErrorKind::badValue, "access_token", "empty access token");
    return session;
}

nlohmann::ordered_json AuthSession::toJson() const
{
    return nlohmann::ordered_json{
        {"access_token", accessToken.toStdString()},
        {"token_type", tokenType.toStdString()},
        {"expires_in", expiresIn},
        {"expires_at", expiresAt},
        {"refresh_token", refreshToken.toStdString()},
        {"user", user.toJson()},
    };
}

bool AuthSession::expiresWithin(qint64 marginSeconds, Timestamp now) const
{
    // Inclusive: when now plus the margin equals expiresAt, the token already counts as expiring.
    return now.micros() / Timestamp::microsPerSecond + marginSeconds >= expiresAt;
}

qint64 AuthSession::refreshMarginSeconds() const
{
    constexpr qint64 usualMargin = 60;
    // Examples: expiresIn 3600 gives 60; 90 gives 45; 1 gives 0, raised to 1; an unknown lifetime
    // of 0 gives 60.
    return expiresIn > 0 ? std::clamp<qint64>(expiresIn / 2, 1, usualMargin) : usualMargin;
}

} // namespace zelvor::backend
