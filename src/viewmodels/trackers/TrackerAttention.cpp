/*
 * Hashes an attention by its kind and shortfall, the same two fields its equality compares.
 */
#include "viewmodels/trackers/TrackerAttention.h"

#include <QtCore/QHashFunctions>

size_t qHash(const TrackerAttention &attention, size_t seed)
{
    return qHashMulti(seed, static_cast<int>(attention.kind), attention.shortfall);
}
