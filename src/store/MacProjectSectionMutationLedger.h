#pragma once

#include "store/MacMutationReplay.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

// The signed-in user's optimistic sidebar-section changes: whole inserted sections and single
// label, membership and position edits, each stamped with a running revision, replayed over
// fetched sections until a fetch that began after them carries them. Keyed by the section's
// `id` text. Kept in memory only; replay never changes the ledger.
template <typename Section>
struct MacProjectSectionMutationLedger : MacMutationReplay<QString> {
    template <typename Value>
    using Change = MacMutationReplay<QString>::Change<Value>;

    QHash<QString, Change<Section>> insertions;
    QHash<QString, Change<QString>> labels;
    QHash<QString, Change<QList<QString>>> memberships;
    QHash<QString, Change<qint64>> positions;

    void resetForOwner(std::optional<QUuid> owner)
    {
        resetReplay(owner);
        insertions.clear();
        labels.clear();
        memberships.clear();
        positions.clear();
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
        const auto overlayFetched = [&](const Section &section) {
            const auto inserted = insertions.constFind(section.id);
            const bool liveInsertion = inserted != insertions.cend() && inserted->revision > baseRevision;
            return overlayChanges(liveInsertion ? inserted->value : section, baseRevision);
        };
        const auto overlayInserted = [&](const Section &section) { return overlayChanges(section, baseRevision); };
        return replay(fetched, baseRevision, user, insertions, overlayFetched, overlayInserted);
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
};
