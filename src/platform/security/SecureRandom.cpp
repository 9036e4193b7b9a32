/*
 * Fills a buffer of the requested size from RAND_bytes. A count of zero returns an empty array
 * without calling the generator, and a negative count throws invalid_argument.
 */
#include "platform/security/SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace zelvor::security {

QByteArray SecureRandom::bytes(int count)
{
    if (count < 0) {
        throw std::invalid_argument("negative byte count");
    }
    QByteArray out(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1) {
        throw std::runtime_error("secure random generator failed");
    }
    return out;
}

} // namespace zelvor::security
