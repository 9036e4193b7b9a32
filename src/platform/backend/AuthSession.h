#pragma once

#include "platform/backend/AuthUser.h"
#include "platform/foundation/Timestamp.h"

#include <QString>

namespace zelvor::backend {

// A session of the auth service: the tokens and the user they belong to.
struct AuthSession {
    QString accessToken;
    QString tokenType = QStringLiteral("bearer");
    qint64 expiresIn = 0; // lifetime of the access token in seconds, as issued
    qint64 expiresAt = 0; // seconds since 1970 when the access token stops being accepted
    QString refreshToken;
    AuthUser user;

    // Reads a token answer or a stored session. A missing "expires_at" is computed from
    // "expires_in" and `now`. Throws JsonDecodingError naming the key on a bad value.
    static AuthSession fromJson(const JsonView &json, Timestamp now);
    nlohmann::ordered_json toJson() const;

    // True when the access token expires within `marginSeconds` of `now` (or already has).
    bool expiresWithin(qint64 marginSeconds, Timestamp now) const;
    // How long before expiry the client renews the token: a minute, or half the lifetime of
    // tokens shorter than two minutes.
    qint64 refreshMarginSeconds() const;
    bool needsRefresh(Timestamp now) const { return expiresWithin(refreshMarginSeconds(), now); }

    bool operator==(const AuthSession &) const = default;
};

} // namespace zelvor::backend
