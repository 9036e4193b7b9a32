#pragma once

#include "models/Comment.h"

#include <QCoro/QCoroTask>

#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;

// A project page's comment reads and writes through the workspace store.
// Bound to the user it was made for and holding the store weakly: once the store is gone every
// call does nothing, and the store refuses the calls of a former owner. Main thread only.
class CommentStoreSource {
public:
    CommentStoreSource(MacDataStore &store, const QUuid &owner);

    // The returned work holds what it needs itself: it may outlive this handle.
    QCoro::Task<> refresh(const QUuid &projectId) const;
    void apply(const Comment &comment) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
