/*
 * Hashes a group by project id and tracker list; equal groups hash alike.
 */
#include "viewmodels/trackers/TrackerProjectGroup.h"

#include <QtCore/QHashFunctions>

size_t qHash(const TrackerProjectGroup &group, size_t seed)
{
    return qHashMulti(seed, group.project.id, group.trackers);
}
