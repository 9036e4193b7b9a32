/*
 * Passes the sidebar's project and section changes to the store, tagged with the owner this source
 * was made for. The store is held through a QPointer, so once it is destroyed every call falls
 * back without touching it. In that case, recording calls answer false, revision reads answer
 * nothing, and reconcile calls give back the fetched list unchanged. The revisions are the quint64
 * values the store reports for this owner, and the reconcile calls take them as their base
 * revision.
 */
#include "store/ProjectMutationSource.h"

#include "store/MacDataStore.h"

ProjectMutationSource::ProjectMutationSource(MacDataStore &store, const QUuid &owner) : m_store(&store), m_owner(owner)
{
}

std::optional<quint64> ProjectMutationSource::fetchRevision() const
{
    // Empty when the store is gone, and also whenever the store itself reports no revision for
    // this owner.
    return m_store ? m_store->projectMutationRevision(m_owner) : std::nullopt;
}

QList<Project> ProjectMutationSource::reconcile(const QList<Project> &fetched, quint64 baseRevision) const
{
    // With no store, the fetched projects come back as they are, so the caller always gets a
    // usable list.
    return m_store ? m_store->applyProjectMutations(fetched, baseRevision, m_owner) : fetched;
}

bool ProjectMutationSource::apply(const Project &project) const
{
    // The && stops before calling a destroyed store, making the answer false; otherwise the answer
    // is the store's own.
    return m_store && m_store->recordProjectChange(project, m_owner);
}

bool ProjectMutationSource::remove(const QUuid &projectId) const
{
    return m_store && m_store->removeProject(projectId, m_owner);
}

std::optional<quint64> ProjectMutationSource::sectionFetchRevision() const
{
    return m_store ? m_store->sectionMutationRevision(m_owner) : std::nullopt;
}

QList<SidebarSection> ProjectMutationSource::reconcileSections(const QList<SidebarSection> &fetched,
                                                               quint64 baseRevision) const
{
    // Same fallback as reconcile: without a store, the fetched sections are returned unchanged.
    return m_store ? m_store->applySectionMutations(fetched, baseRevision, m_owner) : fetched;
}

bool ProjectMutationSource::insertSection(const SidebarSection &section) const
{
    return m_store && m_store->recordSectionInsert(section, m_owner);
}

bool ProjectMutationSource::applySectionLabel(const QString &sectionId, const QString &label) const
{
    return m_store && m_store->recordSectionLabel(sectionId, label, m_owner);
}

bool ProjectMutationSource::applySectionMembership(const QString &sectionId, const QList<QString> &projectIds) const
{
    return m_store && m_store->recordSectionMembership(sectionId, projectIds, m_owner);
}

bool ProjectMutationSource::applySectionPosition(const QString &sectionId, qint64 position) const
{
    return m_store && m_store->recordSectionPosition(sectionId, position, m_owner);
}

bool ProjectMutationSource::removeSection(const QString &sectionId) const
{
    return m_store && m_store->recordSectionRemoval(sectionId, m_owner);
}
