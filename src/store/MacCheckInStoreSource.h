#pragma once

#include "models/CheckIn.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// The check-ins page's writes into the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class MacCheckInStoreSource {
public:
    MacCheckInStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const CheckIn &checkIn) const;
    void remove(const QUuid &checkInId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
