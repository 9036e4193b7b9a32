#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <optional>

// What the optimistic mutation ledgers share: the owner they are bound to, the running revision
// that stamps each change, the deletions by key, and the replay that lays changes newer than a
// fetch's base revision over what the fetch returned. Each ledger keeps its own rules for what a
// change is and how it shows on a row.
template <typename Key>
struct MacMutationReplay {
    template <typename Value>
    struct Change {
        quint64 revision = 0;
        Value value;
    };

    std::optional<QUuid> ownerId;
    quint64 revision = 0;
    QHash<Key, quint64> deletions;

    // Binds an unbound ledger to the user; whether the ledger now belongs to the user.
    bool bindMutationOwner(const QUuid &user)
    {
        if (!ownerId)
            ownerId = user;
        return *ownerId == user;
    }

    bool isLiveDeletion(const Key &id, quint64 baseRevision) const
    {
        const auto it = deletions.constFind(id);
        return it != deletions.cend() && *it > baseRevision;
    }

    // The fetched rows with live deletions and repeated ids dropped (first wins), each kept row
    // passed through `overlayFetched`, and the rows of `insertions` newer than `baseRevision`
    // that the fetch lacks in front, oldest first, passed through `overlayInserted`. Another
    // user's fetch is returned as it is.
    template <typename Row, typename FetchedOverlay, typename InsertedOverlay>
    QList<Row> replay(const QList<Row> &fetched, quint64 baseRevision, const QUuid &user,
                      const QHash<Key, Change<Row>> &insertions, FetchedOverlay overlayFetched,
                      InsertedOverlay overlayInserted) const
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
            kept.append(overlayFetched(row));
        }
        QList<Change<Row>> extra;
        for (auto it = insertions.cbegin(); it != insertions.cend(); ++it) {
            if (it->revision > baseRevision && !seen.contains(it.key()) && !isLiveDeletion(it.key(), baseRevision))
                extra.append(*it);
        }
        std::stable_sort(extra.begin(), extra.end(),
                         [](const Change<Row> &a, const Change<Row> &b) { return a.revision < b.revision; });
        QList<Row> result;
        result.reserve(extra.size() + kept.size());
        for (const Change<Row> &insertion : extra)
            result.append(overlayInserted(insertion.value));
        result.append(kept);
        return result;
    }

protected:
    void resetReplay(std::optional<QUuid> owner)
    {
        ownerId = owner;
        revision = 0;
        deletions.clear();
    }
};
