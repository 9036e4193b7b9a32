/*
 * Wraps an OpenSSL Ed25519 key generated at construction and gives tests its public key and its
 * signatures over messages, both base64 encoded.
 */
#pragma once

#include <QtCore/QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

// A signing key made at test time, as the release process would hold one.
class Ed25519KeyPair {
public:
    // The deleter is bound before the key exists so the pointer can start null; construction
    // throws if OpenSSL makes no context or no key.
    Ed25519KeyPair() : m_key(nullptr, &EVP_PKEY_free)
    {
        EVP_PKEY *made = nullptr;
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
            throw std::runtime_error("no Ed25519 key");
        m_key.reset(made);
    }

    QByteArray publicKeyBase64() const
    {
        // Ed25519 public keys are 32 raw bytes, so the buffer is sized for them before OpenSSL
        // fills it.
        QByteArray raw(32, '\0');
        size_t size = size_t(raw.size());
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(raw.data()), &size);
        return raw.toBase64();
    }

    QByteArray signatureBase64(const QByteArray &message) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // Ed25519 signatures are 64 bytes; no digest is named because Ed25519 signs the whole
        // message in one EVP_DigestSign call.
        QByteArray signature(64, '\0');
        size_t size = size_t(signature.size());
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
        return signature.toBase64();
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};
