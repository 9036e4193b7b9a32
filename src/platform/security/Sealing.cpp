/*
 * Seals and opens AES-256-GCM boxes through OpenSSL's EVP interface. Both directions check the key
 * size and set up a context through startCipher. The context's unique_ptr frees it on every exit,
 * throws included. seal draws a random nonce and passes it to sealWithNonce, which writes nonce,
 * ciphertext and tag into one buffer. open splits that layout apart again and returns the
 * plaintext only once the tag checks.
 */
#include "platform/security/Sealing.h"

#include "platform/security/SealingError.h"
#include "platform/security/SecureRandom.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace zelvor::security {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        throw SealingError("cipher context unavailable");
    }
    return context;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
unsigned char *bytes(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

void requireKey(const QByteArray &key)
{
    if (key.size() != Sealing::keySize) {
        throw SealingError("sealing key must be 32 bytes");
    }
}

// Starts AES-256-GCM with a 12-byte nonce in the given direction (1 seal, 0 open).
CipherContext startCipher(const QByteArray &key, const QByteArray &nonce, int encrypt)
{
    auto context = newContext();
    // The IV length must be set after the cipher is chosen but before the key and nonce are
    // supplied, so set-up takes two init calls around the ctrl.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, Sealing::nonceSize, nullptr) != 1
        || EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce), encrypt) != 1) {
        throw SealingError("cipher set-up failed");
    }
    return context;
}

} // namespace

QByteArray Sealing::seal(const QByteArray &key, const QByteArray &plaintext)
{
    requireKey(key);
    return sealWithNonce(key, SecureRandom::bytes(nonceSize), plaintext);
}

QByteArray Sealing::sealWithNonce(const QByteArray &key, const QByteArray &nonce, const QByteArray &plaintext)
{
    requireKey(key);
    if (nonce.size() != nonceSize) {
        throw SealingError("nonce must be 12 bytes");
    }
    auto context = startCipher(key, nonce, 1);
    // One allocation holds the whole box; for example, a 5-byte plaintext gives 12 + 5 + 16 = 33
    // bytes.
    QByteArray box(nonceSize + plaintext.size() + tagSize, Qt::Uninitialized);
    std::copy(nonce.cbegin(), nonce.cend(), box.begin());
    unsigned char *ciphertext = bytes(box) + nonceSize;
    int written = 0;
    int finalWritten = 0;
    // Update is skipped for an empty plaintext. GCM is a stream mode, so Final adds nothing, and
    // written + finalWritten must equal the plaintext length exactly. The tag is then written
    // right after the ciphertext.
    if ((!plaintext.isEmpty()
         && EVP_EncryptUpdate(context.get(), ciphertext, &written, bytes(plaintext), static_cast<int>(plaintext.size()))
             != 1)
        || EVP_EncryptFinal_ex(context.get(), ciphertext + written, &finalWritten) != 1
        || written + finalWritten != plaintext.size()
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, ciphertext + plaintext.size()) != 1) {
        throw SealingError("sealing failed");
    }
    return box;
}

QByteArray Sealing::open(const QByteArray &key, const QByteArray &sealedBox)
{
    requireKey(key);
    // A box shorter than 28 bytes cannot hold a nonce and a tag; a box of exactly 28 bytes opens
    // to an empty plaintext.
    if (sealedBox.size() < overhead) {
        throw SealingError("sealed box too short");
    }
    const QByteArray nonce = sealedBox.left(nonceSize);
    const auto ciphertextSize = sealedBox.size() - overhead;
    QByteArray tag = sealedBox.right(tagSize);
    auto context = startCipher(key, nonce, 0);
    QByteArray plaintext(ciphertextSize, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    if (ciphertextSize > 0
        && EVP_DecryptUpdate(context.get(), bytes(plaintext), &written, bytes(sealedBox) + nonceSize,
                             static_cast<int>(ciphertextSize))
            != 1) {
        throw SealingError("opening failed");
    }
    // The expected tag must be set before Final, because GCM compares it there. On a mismatch the
    // partly decrypted buffer is dropped along with the throw.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes(tag)) != 1
        || EVP_DecryptFinal_ex(context.get(), bytes(plaintext) + written, &finalWritten) != 1) {
        throw SealingError("sealed box does not authenticate");
    }
    return plaintext;
}

} // namespace zelvor::security
