/*
 * Answers page-model reads from the store's state, phase and owner, which are held by reference so
 * each read sees them as they are at call time. A user who does not own the store gets nothing
 * from any per-user read. The lists also wait for the ready phase, and the task lookup and the
 * status preview also refuse once authorization was invalidated.
 */
#include "store/MacStoreReads.h"

#include "store/FullRelativeTimeText.h"
#include "store/MacDataStore.h"
#include "store/MacWorkspaceSnapshot.h"

namespace {

bool isBlankMessage(const std::optional<QString> &message)
{
    return !message || message->trimmed().isEmpty();
}

} // namespace

MacStoreReads::MacStoreReads(const MacWorkspaceState &state, const MacDataStorePhase &phase,
                             const std::optional<QUuid> &owner, const MacDataStoreServices &services)
    : m_state(state), m_phase(phase), m_owner(owner), m_services(services)
{
}

bool MacStoreReads::isReadyFor(const QUuid &user) const
{
    return m_phase.is(MacDataStorePhase::ready) && !m_state.authorizationInvalidated && ownsStore(user);
}

TaskStoreSnapshot MacStoreReads::snapshotFor(const QUuid &user) const
{
    // The order of these checks matters: revoked access wins over a failed load, and a non-owner
    // sees nothing even in those cases.
    if (!ownsStore(user))
        return TaskStoreSnapshot::empty();
    if (m_state.authorizationInvalidated)
        return MacWorkspaceSnapshot::accessRevoked(MacDataStore::accessChangedMessage);
    if (m_phase.is(MacDataStorePhase::failed))
        return MacWorkspaceSnapshot::loadFailed(m_phase.message);
    if (!m_phase.is(MacDataStorePhase::ready))
        return TaskStoreSnapshot::empty();
    // The banner appears only when the shown workspace came from disk and the last load failed; a
    // live workspace, or a disk copy with no failure, gets no banner.
    std::optional<QString> failure;
    if (m_state.isFromDisk && m_state.lastFailure)
        failure = offlineBannerText();
    return MacWorkspaceSnapshot::of(m_state, std::move(failure));
}

QList<TaskItem> MacStoreReads::activeTasksWithIdFor(const QUuid &taskId, const QUuid &user) const
{
    QList<TaskItem> held;
    if (!ownsStore(user) || m_state.authorizationInvalidated || !m_phase.is(MacDataStorePhase::ready))
        return held;
    m_state.activeTasks.forEachWithKey(taskId, [&held](const TaskItem &task) { held.append(task); });
    return held;
}

StoreList<TaskPipelineRank> MacStoreReads::ranksFor(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(MacDataStorePhase::ready))
        return {};
    return m_state.ranks;
}

QList<Project> MacStoreReads::projectsFor(const QUuid &user) const
{
    if (!ownsStore(user) || !m_phase.is(MacDataStorePhase::ready))
        return {};
    return m_state.projects;
}

QString MacStoreReads::offlineBannerText() const
{
    // Without a save time the banner cannot say how old the copy is, so it falls back to the
    // generic wording.
    if (!m_state.diskSavedAt)
        return QStringLiteral("Showing your last saved workspace. Zelvor could not be reached.");
    return QStringLiteral("Showing your workspace as it was %1. Zelvor could not be reached.")
        .arg(FullRelativeTimeText::format(*m_state.diskSavedAt, m_services.calendar.now(),
                                          m_services.calendar.locale()));
}

std::optional<MacStatusUpdatePreview> MacStoreReads::statusUpdatePreview(const QUuid &taskId, const QUuid &user) const
{
    if (!isReadyFor(user))
        return std::nullopt;
    const auto latest = m_state.latestStatusUpdateByTask.constFind(taskId);
    // A latest update whose message is missing or only whitespace gives no preview.
    if (latest == m_state.latestStatusUpdateByTask.cend() || isBlankMessage(latest->message))
        return std::nullopt;
    return MacStatusUpdatePreview{*latest, m_services.profileById(latest->userId)};
}
