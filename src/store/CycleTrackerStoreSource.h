#pragma once

#include "models/CycleTracker.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// The trackers pages' cycle-tracker writes into the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class CycleTrackerStoreSource {
public:
    CycleTrackerStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const CycleTracker &tracker) const;
    void remove(const QUuid &trackerId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
