#pragma once

#include "models/CalendarItem.h"

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// The calendar page's writes into the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class CalendarStoreSource {
public:
    CalendarStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const CalendarItem &item) const;
    void remove(const QUuid &itemId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
