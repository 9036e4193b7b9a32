/*
 * Signs and checks compact JSON Web Tokens with HMAC-SHA256 over the shared secret. sign
 * base64url-encodes a fixed HS256 header and the claims, joins them with a dot and appends the
 * encoded HMAC of that text. verify splits a token into the same three parts, decodes them,
 * recomputes the HMAC of the first two parts and compares it, then checks expiry. Encoding omits
 * padding, and decoding aborts on any invalid base64url input.
 */
#include "Jwt.h"

#include <QJsonDocument>
#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray encodeJson(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toBase64(base64url);
}

// Returns nullopt when the part is not base64url or does not decode to a JSON object, for example
// when it decodes to a JSON array.
std::optional<QJsonObject> decodeJson(const QByteArray &part)
{
    const auto decoded = QByteArray::fromBase64Encoding(part, base64url | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(*decoded, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

Jwt::Jwt(QByteArray secret) : m_secret(std::move(secret))
{
}

QByteArray Jwt::hmacSha256(const QByteArray &key, const QByteArray &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char *>(data.constData()), static_cast<size_t>(data.size()), out, &len);
    return QByteArray(reinterpret_cast<const char *>(out), static_cast<qsizetype>(len));
}

QByteArray Jwt::sign(const QJsonObject &claims) const
{
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = encodeJson(header) + '.' + encodeJson(claims);
    return signingInput + '.' + hmacSha256(m_secret, signingInput).toBase64(base64url);
}

Jwt::Verified Jwt::verify(const QByteArray &token, qint64 nowSeconds) const
{
    Verified result;
    const QList<QByteArray> parts = token.split('.');
    // Each early return leaves failure at its default, Malformed, with no claims.
    if (parts.size() != 3)
        return result;
    const auto header = decodeJson(parts[0]);
    const auto claims = decodeJson(parts[1]);
    const auto signature =
        QByteArray::fromBase64Encoding(parts[2], base64url | QByteArray::AbortOnBase64DecodingErrors);
    // Only HS256: accepting "none" or another algorithm would let a caller pick how it is checked.
    if (!header || !claims || !signature || header->value("alg").toString() != QLatin1String("HS256"))
        return result;
    const QByteArray expected = hmacSha256(m_secret, parts[0] + '.' + parts[1]);
    // CRYPTO_memcmp takes the same time whichever bytes differ; the size check comes first so it
    // never reads past either buffer.
    if (signature.decoded.size() != expected.size()
        || CRYPTO_memcmp(signature.decoded.constData(), expected.constData(), static_cast<size_t>(expected.size()))
            != 0) {
        result.failure = Failure::BadSignature;
        return result;
    }
    // Claims are set before the expiry check, so an Expired result still carries them.
    result.claims = *claims;
    const auto exp = claims->value("exp");
    // Only a numeric exp is compared, and a token is expired at the exp second itself: exp 1000
    // with nowSeconds 1000 fails.
    if (exp.isDouble() && static_cast<qint64>(exp.toDouble()) <= nowSeconds) {
        result.failure = Failure::Expired;
        return result;
    }
    result.failure = Failure::None;
    return result;
}
