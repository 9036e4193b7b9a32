#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <optional>

// The signed-in user's optimistic project changes, each stamped with a running revision, so a
// fetch that began before a change can have the change laid over what it returned. A row's key
// is its `id`. Kept in memory only; replay never changes the ledger.
template <typename Key, typename Row>
struct MacProjectMutationLedger {
    struct Upsert {
        quint64 revision = 0;
        Row value;
    };

    std::optional<QUuid> ownerId;
    quint64 revision = 0;
    QHash<Key, Upsert> upserts;
    QHash<Key, quint64> deletions;

    // Binds an unbound ledger to the user; whether the ledger now belongs to the user.
    bool bindMutationOwner(const QUuid &user)
    {
        if (!ownerId)
            ownerId = user;
        return *ownerId == user;
    }

    void resetForOwner(std::optional<QUuid> owner)
    {
        ownerId = owner;
        revision = 0;
        upserts.clear();
        deletions.clear();
    }

    bool recordUpsert(const Row &row, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        ++revision;
        deletions.remove(row.id);
        upserts.insert(row.id, Upsert{revision, row});
        return true;
    }

    bool recordDeletion(const Key &id, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        ++revision;
        upserts.remove(id);
        deletions.insert(id, revision);
        return true;
    }

    // The fetched rows with every change recorded after `baseRevision` laid over them: live
    // deletions dropped, repeated ids dropped (first wins), rows created locally and not yet
    // fetched in front, oldest change first. A fetched row stays as fetched.
    QList<Row> apply(const QList<Row> &fetched, quint64 baseRevision, const QUuid &user) const
    {
        if (!ownerId || *ownerId != user)
            return fetched;
        QSet<Key> seen;
        QList<Row> kept;
        kept.reserve(fetched.size());
        for (const Row &row : fetched) {
            if (isLiveDeletion(row.id, baseRevision) || seen.contains(row.id))
                continue;
            seen.insert(row.id);
            kept.append(row);
        }
        QList<Upsert> extra;
        for (auto it = upserts.cbegin(); it != upserts.cend(); ++it) {
            if (it->revision > baseRevision && !seen.contains(it.key()) && !isLiveDeletion(it.key(), baseRevision))
                extra.append(*it);
        }
        std::stable_sort(extra.begin(), extra.end(),
                         [](const Upsert &a, const Upsert &b) { return a.revision < b.revision; });
        QList<Row> result;
        result.reserve(extra.size() + kept.size());
        for (const Upsert &upsert : extra)
            result.append(upsert.value);
        result.append(kept);
        return result;
    }

private:
    bool isLiveDeletion(const Key &id, quint64 baseRevision) const
    {
        const auto it = deletions.constFind(id);
        return it != deletions.cend() && *it > baseRevision;
    }
};
