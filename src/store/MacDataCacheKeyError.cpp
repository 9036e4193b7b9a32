/*
 * Builds the keychain failure exception and puts the status code into what(), so a logged message
 * shows it.
 */
#include "store/MacDataCacheKeyError.h"

#include <string>

MacDataCacheKeyError MacDataCacheKeyError::couldNotStore(qint32 status)
{
    return MacDataCacheKeyError(Kind::couldNotStore, status);
}

MacDataCacheKeyError::MacDataCacheKeyError(Kind kind, qint32 status)
    : std::runtime_error("the cache key could not be stored in the keychain (status " + std::to_string(status) + ")"),
      m_kind(kind), m_status(status)
{
}
