/*
 * Applies project, section and feed changes to the workspace state. A local project change or
 * removal is first claimed for the owner and recorded in the mutation log. It then restarts any
 * load that is running or needed, changes the in-memory state and calls noteChange.
 * applyProjectMutations and applySectionMutations lay the recorded changes over fetched lists, but
 * only for the signed-in owner. Check-in, calendar and notification edits apply only when the
 * store is ready for that user.
 */
#include "store/MacDataStore.h"

#include "services/domain/MembershipRules.h"
#include "store/MacTaskPlacement.h"

#include <QtCore/QPointer>

namespace {

bool isPersonalProjectOf(const Project &project, const QUuid &user)
{
    // A personal project belongs to the first member listed, so a missing or empty member list
    // matches nobody.
    return isPersonalProject(project) && project.memberIds && !project.memberIds->isEmpty()
        && project.memberIds->first() == user;
}

// Never throws: the refresh entry reports nothing to its callers.
QCoro::Task<> refreshWhileAlive(QPointer<MacDataStore> store, QUuid user)
{
    // The QPointer is null if the store was destroyed before the coroutine got here, and then no
    // refresh starts.
    if (store)
        co_await store->refreshWorkspace(user, true);
}

} // namespace

void MacDataStore::restartLoad(const QUuid &user)
{
    // This is computed before cancelLoad runs, because cancelling may clear the running load this
    // test reads.
    const bool loadWanted =
        m_loads.loadTask.has_value() || !m_phase.is(Phase::ready) || m_state.authorizationInvalidated;
    // A running load is cancelled even when no new load follows.
    m_loads.cancelLoad();
    if (!loadWanted)
        return;
    // The handle is not kept: the refresh entry owns the load it starts.
    refreshWhileAlive(QPointer<MacDataStore>(this), user);
}

void MacDataStore::applyProject(const Project &project, const QUuid &user)
{
    bool replaced = false;
    // A held copy is replaced in place and keeps its position, while a new project goes to the
    // front.
    for (Project &held : m_state.projects) {
        if (held.id == project.id) {
            held = project;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_state.projects.prepend(project);
    // Classification runs on every apply, so the id sets follow changes in archiving or
    // membership.
    m_state.classifyProject(project, user);
}

void MacDataStore::applyLocalProject(const Project &project, const QUuid &user)
{
    // The result of recordProjectChange is dropped, so a refused claim or a rejected record
    // changes nothing here.
    recordProjectChange(project, user);
}

bool MacDataStore::recordProjectChange(const Project &project, const QUuid &user)
{
    // Both steps must succeed, and the && means a refused claim records nothing.
    if (!claimOwner(user, false) || !m_projectMutations.recordUpsert(project, user))
        return false;
    restartLoad(user);
    applyProject(project, user);
    noteChange();
    return true;
}

bool MacDataStore::removeProject(const QUuid &projectId, const QUuid &user)
{
    // Allowed after access was revoked, so a removal the user made is still remembered.
    if (!claimOwner(user, true) || !m_projectMutations.recordDeletion(projectId, user))
        return false;
    restartLoad(user);
    // The project leaves the list and all three id sets before its tasks are removed.
    m_state.projects.removeIf([&](const Project &project) { return project.id == projectId; });
    m_state.knownProjectIds.remove(projectId);
    m_state.visibleProjectIds.remove(projectId);
    m_state.personalProjectIds.remove(projectId);
    MacTaskPlacement::removeProjectTasks(m_state, projectId);
    // Pruning runs after the project's tasks are removed, so heldTaskIds() no longer includes
    // them.
    pruneDetachedData(m_state.knownProjectIds, m_state.heldTaskIds());
    noteChange();
    return true;
}

void MacDataStore::applyRestoredProject(const Project &project, const QList<TaskItem> &tasks, const QUuid &user)
{
    // Only a non-archived project that is personal to this user, in a store ready for that user,
    // is restored; other cases return silently.
    if (!isReadyFor(user) || project.isArchived.value_or(false) || !isPersonalProjectOf(project, user))
        return;
    applyProject(project, user);
    // Placement uses the current time, the day-clock offset and the calendar.
    const MacTaskPlacement placement(now(), m_services.dayClockOffset(), m_services.calendar);
    placement.placeRestoredProject(m_state, project.id, tasks);
    noteChange();
}

std::optional<quint64> MacDataStore::projectMutationRevision(const QUuid &user)
{
    // A refused owner claim yields nullopt instead of a revision.
    if (!claimOwner(user, false))
        return std::nullopt;
    return m_projectMutations.revision;
}

QList<Project> MacDataStore::applyProjectMutations(const QList<Project> &fetched, quint64 baseRevision,
                                                   const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    // The fetched list passes through unchanged unless this user owns the store and is the
    // signed-in user.
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return fetched;
    return m_projectMutations.apply(fetched, baseRevision, user);
}

void MacDataStore::applyCheckIn(const CheckIn &checkIn, const QUuid &user)
{
    if (!isReadyFor(user) || !m_state.checkInsEnabled.value_or(false))
        return;
    QList<CheckIn> &checkIns = m_state.checkIns;
    // Any held copy with the same id is dropped first, so an update replaces it instead of
    // duplicating it.
    checkIns.removeIf([&](const CheckIn &held) { return held.id == checkIn.id; });
    qsizetype at = 0;
    // This finds the first held check-in created earlier than the new one, which keeps the list
    // newest first. With times 9, 7, 5 and a new 6, the index stops at 2 and gives 9, 7, 6, 5;
    // equal times place the new one after them.
    while (at < checkIns.size() && !(checkIns[at].createdAt < checkIn.createdAt))
        ++at;
    checkIns.insert(at, checkIn);
    noteChange();
}

template <typename Row>
void MacDataStore::removeFeedItem(QList<Row> MacWorkspaceState::*list, const QUuid &itemId, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    // noteChange runs only when a row was actually removed.
    if ((m_state.*list).removeIf([&](const Row &row) { return row.id == itemId; }) == 0)
        return;
    noteChange();
}

void MacDataStore::removeCheckIn(const QUuid &checkInId, const QUuid &user)
{
    removeFeedItem(&MacWorkspaceState::checkIns, checkInId, user);
}

void MacDataStore::removeCalendarItem(const QUuid &itemId, const QUuid &user)
{
    removeFeedItem(&MacWorkspaceState::calendarItems, itemId, user);
}

void MacDataStore::setSmartFilterVisibility(const QString &filterId, bool visible)
{
    if (!isReadyForWrites())
        return;
    // A missing map starts empty.
    QMap<QString, bool> visibility = m_state.smartFilterVisibility.value_or(QMap<QString, bool>{});
    const auto known = visibility.constFind(filterId);
    // A filter already at the wanted value changes nothing; an unknown filter is always inserted.
    if (known != visibility.cend() && *known == visible)
        return;
    visibility.insert(filterId, visible);
    m_state.smartFilterVisibility = std::move(visibility);
    noteChange();
}

void MacDataStore::applyNotifications(const QList<AppNotification> &list, const QUuid &user)
{
    if (!isReadyFor(user))
        return;
    // The whole list is replaced, with no merge.
    m_state.notifications = list;
    noteChange();
}

std::optional<quint64> MacDataStore::sectionMutationRevision(const QUuid &user)
{
    if (!claimOwner(user, false))
        return std::nullopt;
    return m_sectionMutations.revision;
}

QList<SidebarSection> MacDataStore::applySectionMutations(const QList<SidebarSection> &sections, quint64 baseRevision,
                                                          const QUuid &user) const
{
    const std::optional<QUuid> signedIn = m_services.currentUserId();
    if (!ownsStore(user) || !signedIn || *signedIn != user)
        return sections;
    return m_sectionMutations.apply(sections, baseRevision, user);
}

bool MacDataStore::recordSectionInsert(const SidebarSection &section, const QUuid &user)
{
    // The && short-circuits, so a refused claim records nothing.
    return claimOwner(user, false) && m_sectionMutations.recordInsertion(section, user);
}

bool MacDataStore::recordSectionLabel(const QString &sectionId, const QString &label, const QUuid &user)
{
    return claimOwner(user, false) && m_sectionMutations.recordLabel(sectionId, label, user);
}

bool MacDataStore::recordSectionMembership(const QString &sectionId, const QList<QString> &projectIds,
                                           const QUuid &user)
{
    return claimOwner(user, false) && m_sectionMutations.recordMembership(sectionId, projectIds, user);
}

bool MacDataStore::recordSectionPosition(const QString &sectionId, qint64 position, const QUuid &user)
{
    return claimOwner(user, false) && m_sectionMutations.recordPosition(sectionId, position, user);
}

bool MacDataStore::recordSectionRemoval(const QString &sectionId, const QUuid &user)
{
    return claimOwner(user, false) && m_sectionMutations.recordDeletion(sectionId, user);
}
