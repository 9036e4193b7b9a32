#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QList>

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// Optimistic project writes of My Home and the project page.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class MacProjectStoreSource {
public:
    MacProjectStoreSource(MacDataStore &store, const QUuid &owner);

    void apply(const Project &project) const;
    void applyRestored(const Project &project, const QList<TaskItem> &tasks) const;
    // Whether the store took the removal.
    bool remove(const QUuid &projectId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
