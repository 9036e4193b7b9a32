#pragma once

#include "models/TrackerStep.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// A project page's milestone writes into the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class TrackerStepStoreSource {
public:
    TrackerStepStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const TrackerStep &step) const;
    void remove(const QUuid &stepId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
