/*
 * Hashes the whole buffer in one EVP_Digest call into a preallocated 32-byte array. It throws when
 * the call fails or reports any other digest length.
 */
#include "platform/security/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace zelvor::security {

QByteArray Sha256::hash(const QByteArray &data)
{
    QByteArray digest(digestSize, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), reinterpret_cast<unsigned char *>(digest.data()),
                   &length, EVP_sha256(), nullptr)
            != 1
        || length != digestSize) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

} // namespace zelvor::security
