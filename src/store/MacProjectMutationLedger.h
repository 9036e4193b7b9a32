#pragma once

#include "store/MacMutationReplay.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// The signed-in user's optimistic project changes, each stamped with a running revision, so a
// fetch that began before a change can have the change laid over what it returned. A row's key
// is its `id`. Kept in memory only; replay never changes the ledger.
template <typename Key, typename Row>
struct MacProjectMutationLedger : MacMutationReplay<Key> {
    using Upsert = typename MacMutationReplay<Key>::template Change<Row>;

    QHash<Key, Upsert> upserts;

    void resetForOwner(std::optional<QUuid> owner)
    {
        this->resetReplay(owner);
        upserts.clear();
    }

    bool recordUpsert(const Row &row, const QUuid &user)
    {
        if (!this->bindMutationOwner(user))
            return false;
        ++this->revision;
        this->deletions.remove(row.id);
        upserts.insert(row.id, Upsert{this->revision, row});
        return true;
    }

    bool recordDeletion(const Key &id, const QUuid &user)
    {
        if (!this->bindMutationOwner(user))
            return false;
        ++this->revision;
        upserts.remove(id);
        this->deletions.insert(id, this->revision);
        return true;
    }

    // The fetched rows with every change recorded after `baseRevision` laid over them: live
    // deletions dropped, repeated ids dropped (first wins), rows created locally and not yet
    // fetched in front, oldest change first. A fetched row stays as fetched.
    QList<Row> apply(const QList<Row> &fetched, quint64 baseRevision, const QUuid &user) const
    {
        const auto asItIs = [](const Row &row) { return row; };
        return this->replay(fetched, baseRevision, user, upserts, asItIs, asItIs);
    }
};
