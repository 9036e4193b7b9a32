// The auth interface over HTTP: sessions, refresh rotation, sign-out scopes and refused tokens.
#include "GatewayTestClient.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>

namespace {

using Client = GatewayTestClient;

// Decodes the middle JWT segment, the claims, without checking the signature; a token with no dot
// gives an empty segment and so an empty object.
QJsonObject claimsOf(const QString &token)
{
    const QByteArray payload = token.toLatin1().split('.').value(1);
    return QJsonDocument::fromJson(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding)).object();
}

// Each test gets a fresh client and makes its own user, so tests share no sessions.
class GatewayAuth : public ::testing::Test {
protected:
    Client client;

    Client::Response refresh(const QString &token) const
    {
        // The refresh token is sent in the JSON body with grant_type refresh_token in the query.
        return client.post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                           QJsonDocument(QJsonObject{{"refresh_token", token}}));
    }
    Client::Response currentUser(const QString &token) const
    {
        return client.get(QStringLiteral("/auth/v1/user"), token);
    }
    Client::Response logout(const QString &token, const QString &scope) const
    {
        // The scope is passed unchecked into the query, so a test can also send a scope the server
        // does not know.
        return client.request("POST", QStringLiteral("/auth/v1/logout?scope=") + scope, {}, {}, token);
    }
};

TEST_F(GatewayAuth, PasswordSignInAnswersASessionWithSignedClaims)
{
    const auto user = client.createUser(QStringLiteral("Session Holder"));
    const auto r = client.signIn(user.email, user.password);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    const QJsonObject s = r.object();
    EXPECT_EQ(s.value("token_type").toString(), "bearer");
    EXPECT_GT(s.value("expires_in").toInt(), 0);
    // expires_at is absolute seconds since the epoch; five seconds of slack cover the request
    // round trip.
    EXPECT_NEAR(s.value("expires_at").toDouble(), QDateTime::currentSecsSinceEpoch() + s.value("expires_in").toInt(),
                5);
    EXPECT_FALSE(s.value("refresh_token").toString().isEmpty());
    EXPECT_EQ(s.value("user").toObject().value("id").toString(), user.id);
    EXPECT_EQ(s.value("user").toObject().value("email").toString(), user.email);
    EXPECT_EQ(s.value("user").toObject().value("user_metadata").toObject().value("name").toString(), "Session Holder");

    const QJsonObject claims = claimsOf(s.value("access_token").toString());
    EXPECT_EQ(claims.value("sub").toString(), user.id);
    EXPECT_EQ(claims.value("email").toString(), user.email);
    EXPECT_EQ(claims.value("role").toString(), "authenticated");
    EXPECT_EQ(claims.value("aud").toString(), "authenticated");
    EXPECT_FALSE(claims.value("session_id").toString().isEmpty());
    // The token's own lifetime, exp minus iat, must equal the expires_in answered beside it.
    EXPECT_EQ(claims.value("exp").toInteger() - claims.value("iat").toInteger(), s.value("expires_in").toInt());

    const auto me = currentUser(s.value("access_token").toString());
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.object().value("id").toString(), user.id);
}

TEST_F(GatewayAuth, WrongCredentialsAnswerOneErrorForEveryCase)
{
    const auto user = client.createUser();
    // Wrong password, unknown address and upper-cased address with wrong password must all answer
    // the identical body, so none of them reveals whether the address exists.
    for (const auto &[email, password] : QList<QPair<QString, QString>>{
             {user.email, "wrong"}, {"nobody@tests.zelvor.test", user.password}, {user.email.toUpper(), "wrong"}}) {
        const auto r = client.signIn(email, password);
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(
            r.object(),
            (QJsonObject{{"code", 400}, {"error_code", "invalid_credentials"}, {"msg", "Invalid login credentials"}}));
    }
    EXPECT_EQ(client.signIn(user.email.toUpper(), user.password).status, 200); // addresses ignore case
    // Malformed JSON, an empty body and an unknown grant type are all 400; the last call sends a
    // valid body but drops the publishable key and gets 401.
    EXPECT_EQ(client.request("POST", "/auth/v1/token?grant_type=password", "{not json", {}).status, 400);
    EXPECT_EQ(client.post("/auth/v1/token?grant_type=password", QJsonDocument(QJsonObject{})).status, 400);
    EXPECT_EQ(client.post("/auth/v1/token?grant_type=magic", QJsonDocument(QJsonObject{})).status, 400);
    EXPECT_EQ(
        client
            .request("POST", "/auth/v1/token?grant_type=password", R"({"email":"a@b.c","password":"x"})", {}, {}, false)
            .status,
        401); // no publishable key
}

TEST_F(GatewayAuth, RefreshRotatesAndReuseEndsTheSession)
{
    const auto user = client.createUser();
    const auto first = refresh(user.refreshToken);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QString rotated = first.object().value("refresh_token").toString();
    EXPECT_NE(rotated, user.refreshToken);
    // Rotation keeps the session: the new access token carries the same session_id as the first.
    EXPECT_EQ(claimsOf(first.object().value("access_token").toString()).value("session_id"),
              claimsOf(user.accessToken).value("session_id"));

    // The first refresh token has already been spent by the rotation above, so using it again
    // counts as reuse.
    const auto reused = refresh(user.refreshToken);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(reused.object().value("error_code").toString(), "refresh_token_already_used");
    // Reuse may mean a stolen token: the session and its newer tokens end too.
    EXPECT_EQ(refresh(rotated).status, 400);
    // The access token from the rotation was still unexpired, yet it is refused because its
    // session is gone.
    EXPECT_EQ(currentUser(first.object().value("access_token").toString()).object().value("error_code").toString(),
              "session_not_found");
    // A token that was never issued gets its own code, distinct from reuse.
    EXPECT_EQ(refresh(QStringLiteral("never-issued")).object().value("error_code").toString(),
              "refresh_token_not_found");
}

TEST_F(GatewayAuth, LogoutScopesEndTheRightSessions)
{
    const auto user = client.createUser();
    const auto second = client.signIn(user.email, user.password).object();
    const auto third = client.signIn(user.email, user.password).object();

    // Scope "others" ends the second and third sign-ins but keeps the caller's own session, which
    // can still refresh.
    EXPECT_EQ(logout(user.accessToken, "others").status, 204);
    EXPECT_EQ(refresh(second.value("refresh_token").toString()).status, 400);
    EXPECT_EQ(refresh(third.value("refresh_token").toString()).status, 400);
    const auto kept = refresh(user.refreshToken);
    ASSERT_EQ(kept.status, 200);

    // Scope "local" ends only the session of the token used, here the one kept above.
    EXPECT_EQ(logout(kept.object().value("access_token").toString(), "local").status, 204);
    EXPECT_EQ(refresh(kept.object().value("refresh_token").toString()).status, 400);

    const auto a = client.signIn(user.email, user.password).object();
    const auto b = client.signIn(user.email, user.password).object();
    // Scope "global" ends every session of the user, so b's token finds no session afterwards.
    EXPECT_EQ(logout(a.value("access_token").toString(), "global").status, 204);
    EXPECT_EQ(refresh(b.value("refresh_token").toString()).status, 400);
    EXPECT_EQ(logout(b.value("access_token").toString(), "local").object().value("error_code").toString(),
              "session_not_found");
    // An unknown scope name is refused with 400.
    EXPECT_EQ(logout(a.value("access_token").toString(), "everything").status, 400);
}

TEST_F(GatewayAuth, RefusesExpiredForgedAndMissingTokens)
{
    const auto user = client.createUser();
    QJsonObject claims = claimsOf(user.accessToken);
    // Re-signing the real claims with a past exp gives a correctly signed but expired token, so
    // the 403 comes from expiry alone.
    claims.insert("exp", QDateTime::currentSecsSinceEpoch() - 5);
    const auto expired = currentUser(client.signToken(claims));
    EXPECT_EQ(expired.status, 403);
    EXPECT_EQ(expired.object().value("error_code").toString(), "bad_jwt");
    // Replacing the last two characters breaks the signature.
    EXPECT_EQ(currentUser(user.accessToken.left(user.accessToken.size() - 2) + "xx").status, 403);
    // The anonymous key is a valid signed token but not a user's, so the user endpoint refuses it.
    EXPECT_EQ(currentUser(client.anonKey).status, 403);
    // "-" is no JWT at all and is answered with 401 instead of 403.
    EXPECT_EQ(client.request("GET", "/auth/v1/user", {}, {}, "-").status, 401);
    // An expired access token is refused by the REST interface as well.
    EXPECT_EQ(client.get(QStringLiteral("/rest/v1/profiles?select=id"), client.signToken(claims)).status, 401);
}

TEST_F(GatewayAuth, AdminUserCreationNeedsTheServiceKeyAndMakesAProfile)
{
    const auto user = client.createUser(QStringLiteral("Profiled Person"));
    // createUser goes through the admin endpoint; the profile row appearing with the given name
    // shows that user creation also made the profile.
    const auto profile =
        client.get(QStringLiteral("/rest/v1/profiles?select=id,name,email&id=eq.") + user.id, user.accessToken);
    ASSERT_EQ(profile.json().array().size(), 1) << profile.body.toStdString();
    EXPECT_EQ(profile.json().array().first().toObject().value("name").toString(), "Profiled Person");

    const QJsonObject body{{"email", "intruder@tests.zelvor.test"}, {"password", "secret-secret"}};
    EXPECT_EQ(client.post("/auth/v1/admin/users", QJsonDocument(body), user.accessToken).status, 403);
    EXPECT_EQ(client.post("/auth/v1/admin/users", QJsonDocument(body)).status, 403); // the publishable key is no admin
    // With the service key the request is accepted as admin, so the 422 comes from the address
    // already being taken.
    const auto duplicate = client.post("/auth/v1/admin/users",
                                       QJsonDocument(QJsonObject{{"email", user.email}, {"password", "secret-secret"}}),
                                       client.serviceKey);
    EXPECT_EQ(duplicate.status, 422);
    EXPECT_EQ(duplicate.object().value("error_code").toString(), "email_exists");
}

} // namespace
