#pragma once

#include <QByteArray>

namespace zelvor::security {

// AES-256-GCM sealed boxes in their combined form: nonce (12 bytes), ciphertext (as long as the
// plaintext), tag (16 bytes); no associated data. Safe to use from any thread.
class Sealing {
public:
    static constexpr int keySize = 32;
    static constexpr int nonceSize = 12;
    static constexpr int tagSize = 16;
    static constexpr int overhead = nonceSize + tagSize;

    // Seals under a fresh random nonce. Throws SealingError for a key that is not 32 bytes.
    static QByteArray seal(const QByteArray &key, const QByteArray &plaintext);
    // The same with a given nonce, for known-answer checks; a nonce must never be used twice
    // with one key.
    static QByteArray sealWithNonce(const QByteArray &key, const QByteArray &nonce, const QByteArray &plaintext);
    // Checks the tag and returns the plaintext; throws SealingError on any mismatch.
    static QByteArray open(const QByteArray &key, const QByteArray &sealedBox);
};

} // namespace zelvor::security
