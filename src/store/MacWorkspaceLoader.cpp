/*
 * Runs one workspace load for a signed-in user in stages. First the profile and projects, then
 * time-zone sync and directory activation, then tasks, ranks, working marks and organisation
 * fetched concurrently, then re-reads of working marks that moved during that fetch. After each
 * await it rechecks the loader's lifetime token, the store pointer and a checkpoint of user,
 * authorisation epoch and cancellation token, and stops without writing when any fails. A complete
 * load goes to the applier; a thrown error goes to recordLoadFailure.
 */
#include "store/MacWorkspaceLoader.h"

#include "models/ThisWeekTaskBucket.h"
#include "platform/async/SharedTask.h"
#include "platform/logging/ExceptionText.h"
#include "services/domain/CancellationRules.h"
#include "store/MacDataStore.h"

namespace {

// A project whose name starts with this prefix counts as personal even when its isPersonal flag is
// absent or false.
const QString personalPrefix = QStringLiteral("__personal__");

// Starts a request at once so the requests of a group overlap; its answer is awaited later.
template <typename T>
zelvor::async::SharedTask<T> startChild(QCoro::Task<T> request)
{
    return zelvor::async::SharedTask<T>::start(std::move(request));
}

QCoro::Task<std::optional<Organization>> organizationOrNone(MacWorkspaceLoadSources *sources,
                                                            std::optional<QString> name)
{
    // No name, or an empty one, skips the fetch entirely.
    if (!name || name->isEmpty())
        co_return std::nullopt;
    try {
        co_return co_await sources->fetchOrganization(*name);
    } catch (...) {
        // Without the row the workspace opens with the organisation defaults.
        co_return std::nullopt;
    }
}

} // namespace

MacWorkspaceLoader::MacWorkspaceLoader(MacDataStore &store, MacWorkspaceLoadSources &sources,
                                       MacWorkspaceApplier &applier)
    : m_store(&store), m_sources(sources), m_applier(applier)
{
}

bool MacWorkspaceLoader::isTeamProject(const Project &project)
{
    // Archived projects and personal ones, by flag or by name prefix, are never team projects; an
    // absent flag counts as false.
    return !project.isArchived.value_or(false) && !project.isPersonal.value_or(false)
        && !project.name.startsWith(personalPrefix);
}

bool MacWorkspaceLoader::isPersonalProjectOf(const Project &project, const QUuid &user)
{
    const bool personal = project.name.startsWith(personalPrefix) || project.isPersonal.value_or(false);
    // Only the first member owns a personal project; one with an absent or empty member list
    // belongs to nobody.
    return personal && project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == user;
}

bool MacWorkspaceLoader::isCurrent(const Checkpoint &checkpoint) const
{
    // Besides cancellation, the store's owner and the signed-in user must both still be the
    // checkpoint's user, and the realtime channel's epoch must equal the one captured at load
    // start, so a revocation arriving mid-load voids it.
    if (checkpoint.token.isCancelled() || !m_store || m_store->ownerId() != checkpoint.user)
        return false;
    const std::optional<QUuid> signedIn = m_store->services().currentUserId();
    return signedIn == checkpoint.user && m_sources.authorizationEpoch() == checkpoint.epoch;
}

QCoro::Task<> MacWorkspaceLoader::loadWorkspace(QUuid user, zelvor::async::CancellationToken token)
{
    if (!m_store)
        co_return;
    // Captured before the first suspension; if it has expired on resume, the loader was destroyed
    // meanwhile and its members must not be touched.
    const std::weak_ptr<const bool> lifetime = m_lifetime;
    QPointer<MacDataStore> store(m_store);
    MacLoadedWorkspace loaded;
    loaded.userId = user;
    loaded.authorizationEpoch = m_sources.authorizationEpoch();
    // Read before any fetch starts, so it marks the store's project ledger as it stood when this
    // load began.
    const quint64 baseLedgerRevision = store->projectLedgerRevision();
    const Checkpoint checkpoint{user, loaded.authorizationEpoch, token};

    bool complete = false;
    std::exception_ptr failure;
    try {
        complete = co_await loadInto(loaded, checkpoint, baseLedgerRevision);
    } catch (...) {
        failure = std::current_exception();
    }
    // Even a failure goes unrecorded once the loader or the store is gone, since recordLoadFailure
    // reads both.
    if (lifetime.expired() || !store)
        co_return;
    if (failure) {
        recordLoadFailure(user, failure);
        co_return;
    }
    // A false result means a currency check failed partway; that is not an error and nothing is
    // reported.
    if (!complete)
        co_return;
    // Named first: this compiler destroys a non-trivial temporary of a co_await expression twice.
    std::function<bool()> stillCurrent = [this, checkpoint, lifetime] {
        // The applier calls this before writing and again after the cache purge, so the lifetime
        // check also covers a loader destroyed during the purge.
        return !lifetime.expired() && isCurrent(checkpoint);
    };
    co_await m_applier.apply(std::move(loaded), std::move(stillCurrent));
}

QCoro::Task<bool> MacWorkspaceLoader::loadInto(MacLoadedWorkspace &loaded, Checkpoint checkpoint,
                                               quint64 baseLedgerRevision)
{
    const std::weak_ptr<const bool> lifetime = m_lifetime;
    QPointer<MacDataStore> store(m_store);
    const QUuid user = checkpoint.user;

    auto profileRequest = startChild(m_sources.fetchProfile(user));
    auto projectsRequest = startChild(m_sources.fetchActiveProjects());
    // Both requests are already running; awaiting the profile first makes its error the one
    // reported if both fail.
    loaded.profile = co_await profileRequest.result(checkpoint.token);
    QList<Project> fetchedProjects = co_await projectsRequest.result(checkpoint.token);
    if (lifetime.expired() || !store || !isCurrent(checkpoint))
        co_return false;

    // The load carries the store's merged project list, not the raw fetch.
    loaded.projects = store->applyProjectMutations(fetchedProjects, baseLedgerRevision, user);
    // May replace the profile; it catches its own errors, so a failed zone update never ends the
    // load.
    co_await syncTimeZone(loaded);
    if (lifetime.expired() || !store || !isCurrent(checkpoint))
        co_return false;

    co_await m_sources.activateDirectory(loaded.profile);
    // Awaited after activation, so the directory knows the signed-in profile before it reads the
    // organisation's people.
    co_await m_sources.refreshOrganizationDirectory(loaded.profile.organizationName, loaded.projects);
    if (lifetime.expired() || !store || !isCurrent(checkpoint))
        co_return false;

    // Two passes put every team id before any personal id in taskProjectIds, each group in project
    // order.
    for (const Project &project : loaded.projects) {
        if (isTeamProject(project))
            loaded.teamProjectIds.append(project.id);
    }
    for (const Project &project : loaded.projects) {
        if (isPersonalProjectOf(project, user))
            loaded.personalProjectIds.append(project.id);
    }
    const QList<QUuid> taskProjectIds = loaded.teamProjectIds + loaded.personalProjectIds;
    const CalendarContext &calendar = store->services().calendar;
    // The offset in seconds becomes microseconds, truncated toward zero: 1.5 s gives 1 500 000 µs,
    // and -0.0000015 s gives -1. The week bounds below are taken around the shifted time.
    const qint64 offsetMicros = qint64(store->services().dayClockOffset() * Timestamp::microsPerSecond);
    const Timestamp reference = Timestamp::fromMicros(calendar.now().micros() + offsetMicros);
    const Timestamp weekStart = ThisWeekTaskBucket::weekStart(reference, calendar);
    const Timestamp weekEnd = ThisWeekTaskBucket::nextWeekStart(reference, calendar);

    auto openRequest = startChild(m_sources.fetchOpenTasks(taskProjectIds));
    auto focusRequest = startChild(m_sources.fetchFocusTasks(taskProjectIds));
    // Completed tasks are fetched only for team projects; personal projects get no completed list
    // from this load.
    auto completedRequest = startChild(m_sources.fetchCompletedTasks(loaded.teamProjectIds, weekStart, weekEnd));
    auto ranksRequest = startChild(m_sources.fetchRanks());
    // Read before the working fetch starts, so a change landing during that fetch leaves the
    // revision ahead of the gate and settleWorking reads again.
    const quint64 capturedGate = m_sources.workingRevision();
    auto workingRequest = startChild(m_sources.fetchWorking());
    auto organizationRequest = startChild(organizationOrNone(&m_sources, loaded.profile.organizationName));

    // Awaited in this order, so of two failures the earlier request's error is the one reported.
    loaded.openTasks = co_await openRequest.result(checkpoint.token);
    loaded.focusTasks = co_await focusRequest.result(checkpoint.token);
    loaded.completedThisWeek = co_await completedRequest.result(checkpoint.token);
    loaded.ranks = co_await ranksRequest.result(checkpoint.token);
    loaded.working = co_await workingRequest.result(checkpoint.token);
    loaded.organization = co_await organizationRequest.result(checkpoint.token);
    if (lifetime.expired() || !store || !isCurrent(checkpoint))
        co_return false;

    co_return co_await settleWorking(loaded, capturedGate, checkpoint);
}

QCoro::Task<> MacWorkspaceLoader::syncTimeZone(MacLoadedWorkspace &loaded)
{
    const QString device = m_sources.deviceTimeZone();
    // An empty device zone, or one equal to the stored zone, writes nothing.
    if (device.isEmpty() || loaded.profile.timezone == device)
        co_return;
    try {
        // The profile the server returns replaces the loaded one, so later steps see the new zone.
        loaded.profile = co_await m_sources.updateTimezone(loaded.userId, device);
    } catch (...) {
        // The stored zone stays; the next load tries again.
    }
}

QCoro::Task<bool> MacWorkspaceLoader::settleWorking(MacLoadedWorkspace &loaded, quint64 capturedGate,
                                                    Checkpoint checkpoint)
{
    const std::weak_ptr<const bool> lifetime = m_lifetime;
    QPointer<MacDataStore> store(m_store);
    quint64 seen = capturedGate;
    // Example: gate 5, revision 6 after the concurrent fetch. Re-read 0 sets seen to 6 and fetches
    // again; if the revision is then 7, re-read 1 follows. The loop ends when the revision stops
    // moving or after three re-reads, keeping the last read. A fetch error here propagates to
    // loadWorkspace's catch.
    for (int reread = 0; reread < maximumWorkingRereads && m_sources.workingRevision() != seen; ++reread) {
        seen = m_sources.workingRevision();
        loaded.working = co_await m_sources.fetchWorking();
        if (lifetime.expired() || !store || !isCurrent(checkpoint))
            co_return false;
    }
    co_return true;
}

void MacWorkspaceLoader::recordLoadFailure(const QUuid &user, const std::exception_ptr &error)
{
    // Another owner or another signed-in user means the error belongs to a load nobody is waiting
    // for.
    if (!m_store || m_store->ownerId() != user || m_store->services().currentUserId() != user)
        return;
    if (isCancellationError(error))
        return;
    // Only a non-cancellation error for the current user reaches the store, as its text.
    m_store->failLoad(zelvor::logging::exceptionText(error));
}
