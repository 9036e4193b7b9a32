#pragma once

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

class MacDataStore;

// How the sidebar project list records its optimistic project and section changes in the
// store's mutation ledgers and replays them over what it fetches. Bound to one user; a call
// that cannot claim the store for that user (or finds the store gone) answers false or
// nothing, and a replay gives back what was fetched.
class ProjectMutationSource {
public:
    ProjectMutationSource(MacDataStore &store, const QUuid &owner);

    std::optional<quint64> fetchRevision() const;
    QList<Project> reconcile(const QList<Project> &fetched, quint64 baseRevision) const;
    bool apply(const Project &project) const;
    bool remove(const QUuid &projectId) const;
    std::optional<quint64> sectionFetchRevision() const;
    QList<SidebarSection> reconcileSections(const QList<SidebarSection> &fetched, quint64 baseRevision) const;
    bool insertSection(const SidebarSection &section) const;
    bool applySectionLabel(const QString &sectionId, const QString &label) const;
    bool applySectionMembership(const QString &sectionId, const QList<QString> &projectIds) const;
    bool applySectionPosition(const QString &sectionId, qint64 position) const;
    bool removeSection(const QString &sectionId) const;

private:
    QPointer<MacDataStore> m_store;
    QUuid m_owner;
};
