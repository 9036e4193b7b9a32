#pragma once

#include "models/AppNotification.h"

#include <QtCore/QList>

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// The notification list's writes into the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class NotificationStoreSource {
public:
    NotificationStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const QList<AppNotification> &notifications) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
