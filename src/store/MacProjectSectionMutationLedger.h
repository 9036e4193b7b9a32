#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <optional>

// The signed-in user's optimistic sidebar-section changes: whole inserted sections and single
// label, membership and position edits, each stamped with a running revision, replayed over
// fetched sections until a fetch that began after them carries them. Keyed by the section's
// `id` text. Kept in memory only; replay never changes the ledger.
template <typename Section>
struct MacProjectSectionMutationLedger {
    template <typename Value>
    struct Change {
        quint64 revision = 0;
        Value value;
    };

    std::optional<QUuid> ownerId;
    quint64 revision = 0;
    QHash<QString, Change<Section>> insertions;
    QHash<QString, Change<QString>> labels;
    QHash<QString, Change<QList<QString>>> memberships;
    QHash<QString, Change<qint64>> positions;
    QHash<QString, quint64> deletions;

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
        insertions.clear();
        labels.clear();
        memberships.clear();
        positions.clear();
        deletions.clear();
    }

    bool recordInsertion(const Section &section, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        ++revision;
        dropEdits(section.id);
        deletions.remove(section.id);
        insertions.insert(section.id, {revision, section});
        return true;
    }

    bool recordLabel(const QString &id, const QString &label, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        labels.insert(id, {++revision, label});
        return true;
    }

    bool recordMembership(const QString &id, const QList<QString> &projectIds, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        memberships.insert(id, {++revision, projectIds});
        return true;
    }

    bool recordPosition(const QString &id, qint64 position, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        positions.insert(id, {++revision, position});
        return true;
    }

    bool recordDeletion(const QString &id, const QUuid &user)
    {
        if (!bindMutationOwner(user))
            return false;
        ++revision;
        insertions.remove(id);
        dropEdits(id);
        deletions.insert(id, revision);
        return true;
    }

    // The fetched sections with every change recorded after `baseRevision` laid over them:
    // live deletions dropped, repeated ids dropped, a live insertion replacing the fetched row,
    // newer edits on top, and inserted sections the fetch lacks in front, oldest first.
    QList<Section> apply(const QList<Section> &fetched, quint64 baseRevision, const QUuid &user) const
    {
        if (!ownerId || *ownerId != user)
            return fetched;
        QSet<QString> seen;
        QList<Section> kept;
        kept.reserve(fetched.size());
        for (const Section &section : fetched) {
            if (isLiveDeletion(section.id, baseRevision) || seen.contains(section.id))
                continue;
            seen.insert(section.id);
            const auto inserted = insertions.constFind(section.id);
            const bool liveInsertion = inserted != insertions.cend() && inserted->revision > baseRevision;
            kept.append(overlayChanges(liveInsertion ? inserted->value : section, baseRevision));
        }
        QList<Change<Section>> extra;
        for (auto it = insertions.cbegin(); it != insertions.cend(); ++it) {
            if (it->revision > baseRevision && !seen.contains(it.key()) && !isLiveDeletion(it.key(), baseRevision))
                extra.append(*it);
        }
        std::stable_sort(extra.begin(), extra.end(),
                         [](const Change<Section> &a, const Change<Section> &b) { return a.revision < b.revision; });
        QList<Section> result;
        result.reserve(extra.size() + kept.size());
        for (const Change<Section> &insertion : extra)
            result.append(overlayChanges(insertion.value, baseRevision));
        result.append(kept);
        return result;
    }

    // The section with its label, project ids and position edits newer than `baseRevision`.
    Section overlayChanges(Section section, quint64 baseRevision) const
    {
        if (const auto it = labels.constFind(section.id); it != labels.cend() && it->revision > baseRevision)
            section.label = it->value;
        if (const auto it = memberships.constFind(section.id); it != memberships.cend() && it->revision > baseRevision)
            section.projectIds = it->value;
        if (const auto it = positions.constFind(section.id); it != positions.cend() && it->revision > baseRevision)
            section.position = it->value;
        return section;
    }

private:
    void dropEdits(const QString &id)
    {
        labels.remove(id);
        memberships.remove(id);
        positions.remove(id);
    }

    bool isLiveDeletion(const QString &id, quint64 baseRevision) const
    {
        const auto it = deletions.constFind(id);
        return it != deletions.cend() && *it > baseRevision;
    }
};
