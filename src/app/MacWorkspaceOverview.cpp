/*
 * Keeps the title, status and team project names in step with the store. The constructor, setUser,
 * and every store revision or phase change each run refresh, and refresh emits changed only when
 * one of the three values differs from the ones kept.
 */
#include "app/MacWorkspaceOverview.h"

#include "services/domain/MembershipRules.h"
#include "store/MacDataStore.h"

MacWorkspaceOverview::MacWorkspaceOverview(MacDataStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(&m_store, &MacDataStore::revisionChanged, this, &MacWorkspaceOverview::refresh);
    connect(&m_store, &MacDataStore::phaseChanged, this, &MacWorkspaceOverview::refresh);
    refresh();
}

void MacWorkspaceOverview::setUser(std::optional<QUuid> user)
{
    if (m_user == user)
        return;
    m_user = user;
    refresh();
}

void MacWorkspaceOverview::refresh()
{
    QString title = QStringLiteral("Zelvor");
    QString status;
    QStringList names;
    // The title and names come from the store only while it holds this user's workspace; with no
    // user, or with another owner's data, the title stays the default and the list stays empty.
    if (m_user && m_store.ownerId() == m_user) {
        if (m_store.state().orgName && !m_store.state().orgName->isEmpty())
            title = *m_store.state().orgName;
        for (const Project &project : m_store.projectsForOwner(*m_user)) {
            if (isTeamProject(project) && !project.isArchived.value_or(false))
                names.append(project.name);
        }
    }
    // Status needs only a user to be set, so it shows loading or failure even before the store
    // owns that user's data.
    if (m_user) {
        const MacDataStore::Phase &phase = m_store.phase();
        if (phase.is(MacDataStore::Phase::ready))
            status = m_store.state().isFromDisk ? QStringLiteral("Showing your saved workspace while it refreshes")
                                                : QStringLiteral("Up to date");
        else if (phase.is(MacDataStore::Phase::failed))
            status = phase.message;
        else
            status = QStringLiteral("Loading your workspace…");
    }
    if (title == m_title && status == m_status && names == m_projectNames)
        return;
    m_title = title;
    m_status = status;
    m_projectNames = names;
    emit changed();
}

#include "moc_MacWorkspaceOverview.cpp"
