#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// HS256 JSON Web Tokens: the anon and service keys, access tokens, realtime joins.
class Jwt {
public:
    enum class Failure { None, Malformed, BadSignature, Expired };

    struct Verified {
        Failure failure = Failure::Malformed;
        QJsonObject claims;
        bool ok() const { return failure == Failure::None; }
    };

    explicit Jwt(QByteArray secret);

    QByteArray sign(const QJsonObject &claims) const;
    // Checks the header (HS256 only), the signature and "exp" against nowSeconds.
    Verified verify(const QByteArray &token, qint64 nowSeconds) const;

    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);

private:
    QByteArray m_secret;
};
