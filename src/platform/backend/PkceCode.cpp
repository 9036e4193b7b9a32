/*
 * Makes a PKCE verifier from system random bytes and derives its challenge as the unpadded
 * base64url SHA-256 of the verifier text.
 */
#include "platform/backend/PkceCode.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace zelvor::backend {

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

PkceCode PkceCode::generate()
{
    // 48 random bytes give a 64-character verifier, inside the 43-128 the standard allows.
    QByteArray bytes(48, Qt::Uninitialized);
    // Fills 12 32-bit words, exactly the 48 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    PkceCode code;
    code.verifier = QString::fromLatin1(bytes.toBase64(base64Url));
    code.challenge = challengeFor(code.verifier);
    return code;
}

QString PkceCode::challengeFor(const QString &verifier)
{
    // The verifier is base64url and so pure ASCII, which makes its Latin-1 bytes the bytes hashed.
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(base64Url));
}

} // namespace zelvor::backend
