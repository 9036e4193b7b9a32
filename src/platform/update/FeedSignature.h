#pragma once

#include <QtCore/QByteArray>

namespace zelvor::update {

// Ed25519 signatures of update feeds, checked against the public key the build was configured
// with (32 raw bytes).
class FeedSignature {
public:
    static constexpr int publicKeySize = 32;
    static constexpr int signatureSize = 64;

    // Whether `signature` (raw bytes) signs `message` under `publicKey`; false for keys or
    // signatures of the wrong size.
    static bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);
};

} // namespace zelvor::update
