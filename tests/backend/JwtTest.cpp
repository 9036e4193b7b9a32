// Token signing and checking: only our own HS256 signature over unexpired claims passes.
#include "Jwt.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// A 32-byte HMAC key shared by every check below.
const QByteArray secret = "0123456789abcdef0123456789abcdef";

// Expiry is exclusive: with exp 2000 the token passes at time 1999 and is Expired at 2000. A
// different key of the same length must fail with BadSignature, not with some other failure.
TEST(Jwt, VerifiesItsOwnTokensAndRejectsTheRest)
{
    const Jwt jwt(secret);
    const QByteArray token = jwt.sign(QJsonObject{{"sub", "u1"}, {"role", "authenticated"}, {"exp", 2000}});
    EXPECT_TRUE(jwt.verify(token, 1999).ok());
    EXPECT_EQ(jwt.verify(token, 1999).claims.value("sub").toString(), "u1");
    EXPECT_EQ(jwt.verify(token, 2000).failure, Jwt::Failure::Expired);
    EXPECT_EQ(Jwt("another secret of enough length!").verify(token, 0).failure, Jwt::Failure::BadSignature);

    // Claims that raise the role, placed between the original header and signature, must fail the
    // signature check.
    QList<QByteArray> parts = token.split('.');
    const QByteArray forgedClaims = QJsonDocument(QJsonObject{{"sub", "u1"}, {"role", "service_role"}})
                                        .toJson(QJsonDocument::Compact)
                                        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_EQ(jwt.verify(parts[0] + '.' + forgedClaims + '.' + parts[2], 0).failure, Jwt::Failure::BadSignature);

    // An unsigned token that declares alg none and has an empty third part must not pass, and
    // neither may a two-part or an empty string.
    const QByteArray noneHeader = QByteArray(R"({"alg":"none","typ":"JWT"})")
                                      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_FALSE(jwt.verify(noneHeader + '.' + parts[1] + '.', 0).ok());
    EXPECT_FALSE(jwt.verify("a.b", 0).ok());
    EXPECT_FALSE(jwt.verify("", 0).ok());
}

} // namespace
