/*
 * Holds the Workspace tab's state: team projects, both active and archived, open-task counts,
 * smart-filter visibility, the check-ins switch and note, and organisation renames; it also runs
 * the backend calls that change them. State arrives two ways: hydrate copies the store's snapshot,
 * which holds only active projects, and load fetches team projects, archived ones included, plus
 * filter visibility from the backend; m_archivedAheadOfStore reconciles the two. Each action
 * follows one pattern: a flag or busy id blocks a second one, the change is shown at once or
 * marked busy, a coroutine holding the shared services awaits the call, checks its QPointer before
 * touching state, then reverts or reports. Load results are kept only while user, load generation
 * and authorisation epoch still match.
 */
#include "ui/settings/MacWorkspaceSettingsModel.h"

#include "ui/settings/MacSettingsNameOrder.h"
#include "ui/settings/MacWorkspaceSettingsServices.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectActivityLog.h"
#include "services/workspace/MacSettingsError.h"
#include "store/MacDataStore.h"
#include "store/TaskStoreSnapshot.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

// A name equal to this after trimming is shown as "Personal"; any name starting with it is
// excluded from team projects.
const QString workspacePersonalPrefix = QStringLiteral("__personal__");

bool workspaceIsArchived(const Project &project)
{
    // A project with no archived flag counts as active.
    return project.isArchived.value_or(false);
}

QCoro::Task<QMap<QString, bool>> workspaceVisibilityOrEmpty(std::shared_ptr<MacWorkspaceSettingsServices> services,
                                                            std::optional<QString> organizationName)
{
    // No organisation means no request and an empty map; any failure also gives an empty map, so
    // visibility never fails the load.
    if (!organizationName || organizationName->isEmpty())
        co_return QMap<QString, bool>{};
    try {
        // fetchSmartFilterVisibility is awaited directly so its exception is caught here.
        co_return co_await services->admin.fetchSmartFilterVisibility(*organizationName);
    } catch (...) {
        co_return QMap<QString, bool>{};
    }
}

} // namespace

MacWorkspaceSettingsModel::MacWorkspaceSettingsModel(MacSettingsEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_services(std::make_shared<MacWorkspaceSettingsServices>(*m_environment.client))
{
}

MacWorkspaceSettingsModel::~MacWorkspaceSettingsModel() = default;

QString MacWorkspaceSettingsModel::displayName(const Project &project)
{
    // Either the personal flag or the reserved name makes the project show as "Personal".
    if (project.isPersonal.value_or(false) || project.name.trimmed() == workspacePersonalPrefix)
        return QStringLiteral("Personal");
    return project.name;
}

bool MacWorkspaceSettingsModel::isTeamProject(const Project &project)
{
    return !project.isPersonal.value_or(false) && !project.name.startsWith(workspacePersonalPrefix);
}

void MacWorkspaceSettingsModel::sortByDisplayName(QList<Project> &projects)
{
    // The stable sort keeps the incoming order among projects whose display names rank equal.
    std::stable_sort(projects.begin(), projects.end(), [](const Project &a, const Project &b) {
        return MacSettingsNameOrder::precedes(displayName(a), displayName(b));
    });
}

void MacWorkspaceSettingsModel::setNoteDraft(const QString &draft)
{
    // An unchanged draft emits nothing, so setting the same text again does not refresh the page.
    if (m_noteDraft == draft)
        return;
    m_noteDraft = draft;
    emit changed();
}

QList<Project> MacWorkspaceSettingsModel::activeProjects() const
{
    QList<Project> active;
    std::copy_if(m_projects.begin(), m_projects.end(), std::back_inserter(active),
                 [](const Project &p) { return !workspaceIsArchived(p); });
    return active;
}

QList<Project> MacWorkspaceSettingsModel::archivedProjects() const
{
    QList<Project> archived;
    std::copy_if(m_projects.begin(), m_projects.end(), std::back_inserter(archived), workspaceIsArchived);
    return archived;
}

int MacWorkspaceSettingsModel::openTaskTotal() const
{
    int total = 0;
    // Archived projects' tasks are left out; a project with no open tasks adds 0.
    for (const Project &project : m_projects) {
        if (!workspaceIsArchived(project))
            total += m_openTasksByProject.value(project.id, 0);
    }
    return total;
}

bool MacWorkspaceSettingsModel::canRenameOrganization(const std::optional<Profile> &profile, const QUuid &userId) const
{
    // An active manager may rename when no owner is known or when the user is the owner.
    return isActiveManager(profile) && (!m_organizationOwnerId || *m_organizationOwnerId == userId);
}

bool MacWorkspaceSettingsModel::noteHasChanges() const
{
    // The stored note is kept trimmed, so a draft of "hi " against a stored "hi" counts as
    // unchanged.
    return m_noteDraft.trimmed() != m_storedNote;
}

void MacWorkspaceSettingsModel::hydrate(const TaskStoreSnapshot &snapshot)
{
    // A snapshot that is not ready leaves every field as it was.
    if (!snapshot.isReady)
        return;
    QList<Project> projects;
    QSet<QUuid> snapshotIds;
    for (const Project &project : snapshot.projects) {
        snapshotIds.insert(project.id);
        // Kept: team projects the snapshot shows active, minus those archived here while the
        // snapshot still shows them active.
        if (isTeamProject(project) && !workspaceIsArchived(project) && !m_archivedAheadOfStore.contains(project.id))
            projects.append(project);
    }
    // Once the store's snapshot has dropped a project archived here, it has caught up.
    m_archivedAheadOfStore.removeIf([&](const QUuid &id) { return !snapshotIds.contains(id); });
    // The snapshot holds active projects only; the archived ones a load brought stay, unless the
    // snapshot already has the project (restored elsewhere, or hydrated mid-archive). A project
    // archived here stays archived while the snapshot still shows it active from before.
    if (m_archivedIsKnown) {
        // For a project P archived here whose snapshot copy is still active, the active copy was
        // skipped above and this archived copy is kept, so P appears once, archived.
        for (const Project &project : std::as_const(m_projects)) {
            if (workspaceIsArchived(project)
                && (!snapshotIds.contains(project.id) || m_archivedAheadOfStore.contains(project.id)))
                projects.append(project);
        }
    }
    sortByDisplayName(projects);
    m_projects = projects;
    // Counts are rebuilt from scratch; each active task adds one to its project's count.
    m_openTasksByProject.clear();
    for (const TaskItem &task : snapshot.activeTasks)
        m_openTasksByProject[task.projectId] += 1;
    // While a check-ins save runs, the snapshot does not overwrite the value already shown.
    if (!m_isSavingCheckIns)
        m_checkInsEnabled = snapshot.checkInsEnabled.value_or(false);
    // Visibility is left alone while a filter change is pending, and also when the snapshot
    // carries none.
    if (!m_pendingFilterId && snapshot.smartFilterVisibility) {
        m_visibility = *snapshot.smartFilterVisibility;
        m_visibilityIsKnown = true;
    }
    m_organizationOwnerId = snapshot.organizationOwnerId;
    m_storedNote = snapshot.checkInsPageNote.value_or(QString()).trimmed();
    // The draft is seeded only from the first snapshot, so later snapshots never overwrite what
    // the user typed.
    if (!m_noteInitialized) {
        m_noteDraft = m_storedNote;
        m_noteInitialized = true;
    }
    emit changed();
}

bool MacWorkspaceSettingsModel::isCurrent(const QUuid &userId, quint64 generation, quint64 epoch) const
{
    const std::optional<QUuid> signedIn = m_environment.currentUserId();
    // With no epoch function the epoch is 0 both here and when the work started, so only user and
    // generation decide.
    const quint64 currentEpoch = m_environment.authorizationEpoch ? m_environment.authorizationEpoch() : 0;
    return signedIn && *signedIn == userId && generation == m_loadGeneration && epoch == currentEpoch;
}

void MacWorkspaceSettingsModel::cancelLoad()
{
    // Bumping the generation makes isCurrent fail for any load or delete that started earlier, so
    // their results are dropped.
    ++m_loadGeneration;
    m_loadCancellation.cancel();
    // The cancelled source is replaced, so the next load gets a token that is not cancelled.
    m_loadCancellation = zelvor::async::CancellationSource();
    m_loadTask.reset();
    m_loadingFor.reset();
}

QCoro::Task<> MacWorkspaceSettingsModel::loadIfNeeded(QUuid userId, std::optional<QString> organizationName)
{
    // Only a completed load for this user is skipped; a failed or running one goes through load,
    // which joins or retries.
    if (m_loadedFor == userId && m_loadState.is(MacSettingsLoadState::Kind::loaded))
        co_return;
    co_await load(userId, std::move(organizationName));
}

QCoro::Task<> MacWorkspaceSettingsModel::load(QUuid userId, std::optional<QString> organizationName)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    // A request for someone no longer signed in does nothing.
    if (m_environment.currentUserId() != userId)
        co_return;
    if (m_loadTask) {
        // A load already running for this user is joined rather than started twice.
        if (m_loadingFor == userId) {
            // A local copy keeps the shared task alive even if another call resets m_loadTask
            // while this one waits.
            const auto running = *m_loadTask;
            co_await running.result();
            co_return;
        }
        // A load for another user is cancelled before this one starts.
        cancelLoad();
    }
    // Switching users clears everything tied to the previous user before the new load begins.
    if (m_loadedFor && *m_loadedFor != userId) {
        m_projects.clear();
        m_archivedAheadOfStore.clear();
        m_archivedIsKnown = false;
        m_visibility.clear();
        m_visibilityIsKnown = false;
        m_statusMessage.reset();
        m_busyProjectId.reset();
        m_deleteMutationToken.reset();
        m_loadedFor.reset();
    }
    m_loadState = {MacSettingsLoadState::Kind::loading, {}};
    m_loadingFor = userId;
    const zelvor::async::CancellationToken token = m_loadCancellation.token();
    // The shared task lets later callers await the same result instead of fetching again.
    const auto task = zelvor::async::SharedTask<bool>::start(
        performLoad(userId, std::move(organizationName), m_loadGeneration, token));
    m_loadTask = task;
    emit changed();
    co_await task.result();
    if (!self)
        co_return;
    // Cleared only when no newer load has replaced this one in the meantime.
    if (m_loadTask == task && m_loadingFor == userId) {
        m_loadTask.reset();
        m_loadingFor.reset();
    }
}

QCoro::Task<bool> MacWorkspaceSettingsModel::performLoad(QUuid userId, std::optional<QString> organizationName,
                                                         quint64 generation, zelvor::async::CancellationToken token)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    // The epoch is taken before any await, so a sign-out or re-authorisation during the fetch
    // makes isCurrent fail.
    const quint64 epoch = m_environment.authorizationEpoch ? m_environment.authorizationEpoch() : 0;
    MacDataStore *store = m_environment.store;
    // The store's revision is taken before the fetch, so project changes made here while it runs
    // are reapplied to the fetched list below.
    const std::optional<quint64> baseRevision = store ? store->projectMutationRevision(userId) : std::nullopt;
    // QCoro tasks start at once, so the visibility request runs while projects are fetched.
    auto visibility = workspaceVisibilityOrEmpty(services, organizationName);
    QList<Project> fetched;
    bool fetchFailed = false;
    try {
        fetched = co_await services->projects.fetchTeamProjects();
    } catch (...) {
        fetchFailed = true;
    }
    // Visibility is awaited even after a failed fetch, so the task is not left pending.
    const QMap<QString, bool> map = co_await std::move(visibility);
    // Every path returns true; a cancelled, stale or orphaned load changes nothing.
    if (!self || token.isCancelled() || !isCurrent(userId, generation, epoch))
        co_return true;
    // A failed fetch keeps the projects already shown and only sets the failure message.
    if (fetchFailed) {
        m_loadState =
            MacSettingsLoadState::failed(QStringLiteral("Could not load your projects. Try again in a moment."));
        emit changed();
        co_return true;
    }
    // The revision captured before the fetch picks out the local changes to reapply.
    if (baseRevision && store)
        fetched = store->applyProjectMutations(fetched, *baseRevision, userId);
    QList<Project> projects;
    for (const Project &project : std::as_const(fetched)) {
        // The organisation comparison includes the empty case: with no organisation, only projects
        // with no organisation name are kept.
        if (isTeamProject(project) && project.organizationName == organizationName)
            projects.append(project);
    }
    sortByDisplayName(projects);
    m_projects = projects;
    // The backend list is complete, so the markers for archives the store had not caught up with
    // are dropped.
    m_archivedAheadOfStore.clear();
    m_archivedIsKnown = true;
    m_visibility = map;
    // An organisation name marks visibility known even when the map is empty, including the empty
    // map a failed visibility request returns.
    m_visibilityIsKnown = !map.isEmpty() || organizationName.has_value();
    m_loadedFor = userId;
    m_loadState = {MacSettingsLoadState::Kind::loaded, {}};
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS settings workspace loaded %1 project(s), %2 archived")
               .arg(projects.size())
               .arg(std::count_if(projects.begin(), projects.end(), workspaceIsArchived));
    emit changed();
    co_return true;
}

void MacWorkspaceSettingsModel::report(const QString &text, bool isError)
{
    m_statusMessage = MacSettingsStatus::make(text, isError);
    emit changed();
}

std::optional<Profile> MacWorkspaceSettingsModel::currentProfile() const
{
    // No directory means no profile, which fails the manager checks in the actions.
    return m_environment.directory ? m_environment.directory->currentUserProfile() : std::nullopt;
}

void MacWorkspaceSettingsModel::replaceProject(const Project &project)
{
    const auto found =
        std::find_if(m_projects.begin(), m_projects.end(), [&](const Project &p) { return p.id == project.id; });
    // A project no longer in the list is left out rather than added back.
    if (found != m_projects.end())
        *found = project;
}

void MacWorkspaceSettingsModel::finishDelete(const QUuid &token)
{
    // Only the delete that set this token clears the busy mark.
    if (m_deleteMutationToken != token)
        return;
    m_deleteMutationToken.reset();
    m_busyProjectId.reset();
    emit changed();
}

QCoro::Task<> MacWorkspaceSettingsModel::refreshStore()
{
    const std::optional<QUuid> user = m_environment.currentUserId();
    if (!user || !m_environment.store)
        co_return;
    co_await m_environment.store->refreshWorkspace(*user, true);
}

void MacWorkspaceSettingsModel::setArchived(const Project &project, bool archived, const QUuid &userId)
{
    // One project action at a time, and only for a user who manages the project.
    if (m_busyProjectId || !currentUserManagesProject(project, currentProfile()))
        return;
    Project updated = project;
    updated.isArchived = archived;
    // The flip is shown before the request; the catch below puts back the old copy of just this
    // project.
    replaceProject(updated);
    m_busyProjectId = project.id;
    emit changed();
    zelvor::async::runInBackground(performSetArchived(project, updated, archived, userId),
                                   zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performSetArchived(Project before, Project updated, bool archived,
                                                            QUuid userId)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    ActivityLogWriter *activityLog = m_environment.activityLog;
    const QString name = displayName(updated);
    const QString verb = archived ? QStringLiteral("archive") : QStringLiteral("restore");
    Project stored;
    try {
        // The server's copy replaces the optimistic one once the call succeeds.
        stored = co_await services->projects.setArchived(updated.id, archived);
    } catch (...) {
        if (!self)
            co_return;
        // Only this project goes back: a load or hydrate that landed meanwhile stays.
        replaceProject(before);
        m_busyProjectId.reset();
        report(QStringLiteral("Could not ") + verb + u' ' + name + u'.', true);
        co_return;
    }
    // The activity entry is written only for archiving, and before the self check, so it is
    // written even if the model is gone.
    if (archived && activityLog)
        logProjectActivity(*activityLog, ProjectActivityAction::archive(), updated, userId);
    if (!self)
        co_return;
    replaceProject(stored);
    // An archived result is marked as ahead of the store, so a hydrate that still lists it active
    // keeps it archived; a restore removes the mark so the snapshot copy is used.
    if (workspaceIsArchived(stored))
        m_archivedAheadOfStore.insert(stored.id);
    else
        m_archivedAheadOfStore.remove(stored.id);
    m_busyProjectId.reset();
    report(name + QStringLiteral(" was ") + (archived ? QStringLiteral("archived") : QStringLiteral("restored")),
           false);
}

void MacWorkspaceSettingsModel::deleteProject(const Project &project, const QUuid &userId)
{
    // Also refused when the given user is not the one signed in.
    if (m_busyProjectId || m_environment.currentUserId() != userId)
        return;
    if (!currentUserManagesProject(project, currentProfile()))
        return;
    const quint64 epoch = m_environment.authorizationEpoch ? m_environment.authorizationEpoch() : 0;
    // A fresh token ties the later finishDelete to this delete alone.
    const QUuid token = QUuid::createUuid();
    m_deleteMutationToken = token;
    m_busyProjectId = project.id;
    emit changed();
    // Generation and epoch are captured now, so a load started or a re-authorisation before the
    // reply makes the result stale.
    zelvor::async::runInBackground(performDelete(token, project, userId, m_loadGeneration, epoch),
                                   zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performDelete(QUuid token, Project project, QUuid userId, quint64 generation,
                                                       quint64 epoch)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    // Starts true; only a thrown call marks the delete as failed.
    bool deleted = true;
    try {
        // The row goes first and must be confirmed gone; its files follow.
        co_await services->projects.deleteProject(project.id);
    } catch (...) {
        deleted = false;
    }
    if (!self)
        co_return;
    // A stale result reports nothing, but finishDelete below still clears the busy mark.
    if (isCurrent(userId, generation, epoch)) {
        if (!deleted) {
            report(QStringLiteral("Could not delete ") + displayName(project) + u'.', true);
        } else {
            // An in-flight load is cancelled so it cannot bring the deleted project back.
            cancelLoad();
            // The local list drops the project and reports success only when the store removed it
            // too; otherwise no message is shown.
            if (m_environment.store && m_environment.store->removeProject(project.id, userId)) {
                m_projects.removeIf([&](const Project &p) { return p.id == project.id; });
                report(displayName(project) + QStringLiteral(" was deleted"), false);
            }
        }
    }
    finishDelete(token);
}

void MacWorkspaceSettingsModel::renameOrganization(const QString &newName, std::optional<QString> currentName,
                                                   const QUuid &userId)
{
    const QString trimmed = newName.trimmed();
    // A blank or whitespace-only name, or a rename already running, is ignored.
    if (trimmed.isEmpty() || m_isRenamingOrganization)
        return;
    m_isRenamingOrganization = true;
    emit changed();
    zelvor::async::runInBackground(performRename(std::move(currentName), trimmed, userId),
                                   zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performRename(std::optional<QString> currentName, QString newName,
                                                       QUuid userId)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    DirectoryStore *directory = m_environment.directory;
    OrganizationRenameOutcome outcome;
    try {
        // A missing current name is sent as an empty string.
        const QString current = currentName.value_or(QString());
        outcome = co_await services->organizations.renameOrganization(current, newName);
    } catch (...) {
        if (!self)
            co_return;
        m_isRenamingOrganization = false;
        report(QStringLiteral("Could not reach the server. Check your connection and try again."), true);
        co_return;
    }
    if (!self)
        co_return;
    // A refusal is shown with the server's own message and ends the rename.
    if (!outcome.isSuccess()) {
        const QString text = outcome.refusal()->message();
        qCDebug(zelvor::logging::AppLog::ui()).noquote()
            << QStringLiteral("macOS organization rename refused: %1").arg(text);
        m_isRenamingOrganization = false;
        report(text, true);
        co_return;
    }
    // Failures here are swallowed; the rename already succeeded.
    try {
        const Profile profile = co_await services->profiles.fetchProfile(userId);
        // The directory is not updated after its authorisation has been invalidated.
        if (directory && !directory->authorizationInvalidated()) {
            co_await directory->authorizeCompletionActors(profile.id);
            co_await directory->reconcileCurrentUser(profile, std::nullopt);
        }
    } catch (...) {
        // The rename stands; the directory catches up at its next load.
    }
    if (!self)
        co_return;
    // The server's confirmed name is preferred over the one typed.
    const QString confirmed = outcome.name().value_or(newName);
    report(QStringLiteral("Everyone in this organization now sees ") + confirmed, false);
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS organization renamed, now %1").arg(confirmed);
    // The rename flag stays set until the store has refreshed, so the form stays busy until then.
    co_await refreshStore();
    if (!self)
        co_return;
    m_isRenamingOrganization = false;
    emit changed();
}

void MacWorkspaceSettingsModel::setCheckInsEnabled(bool enabled)
{
    if (m_isSavingCheckIns)
        return;
    // The previous value is kept so a failed save can put it back.
    const bool previous = m_checkInsEnabled;
    m_checkInsEnabled = enabled;
    m_isSavingCheckIns = true;
    emit changed();
    zelvor::async::runInBackground(performSetCheckIns(enabled, previous), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performSetCheckIns(bool enabled, bool previous)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    try {
        co_await services->orgSettings.setCheckInsEnabled(enabled);
    } catch (...) {
        if (!self)
            co_return;
        // On failure the switch returns to its previous value.
        m_checkInsEnabled = previous;
        m_isSavingCheckIns = false;
        report(QStringLiteral("Could not change the check-ins setting."), true);
        co_return;
    }
    if (!self)
        co_return;
    report(enabled ? QStringLiteral("Daily check-ins are on") : QStringLiteral("Daily check-ins are off"), false);
    co_await refreshStore();
    if (!self)
        co_return;
    // Like the rename, the save counts as running until the store refresh finishes.
    m_isSavingCheckIns = false;
    emit changed();
}

void MacWorkspaceSettingsModel::saveCheckInsNote()
{
    // Nothing to save, or a save already running, does nothing.
    if (!noteHasChanges() || m_isSavingNote)
        return;
    m_isSavingNote = true;
    emit changed();
    // The trimmed draft is sent, the same form as the stored note.
    const QString note = m_noteDraft.trimmed();
    zelvor::async::runInBackground(performSaveNote(note), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performSaveNote(QString note)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    bool saved = false;
    try {
        // A 2xx answer that says "ok": false did not store the note.
        const CheckInsPageNoteResponse answer = co_await services->orgSettings.saveCheckInsPageNote(note);
        saved = answer.ok;
    } catch (...) {
        saved = false;
    }
    if (!self)
        co_return;
    if (!saved) {
        m_isSavingNote = false;
        report(QStringLiteral("Could not save that note."), true);
        co_return;
    }
    // Draft and stored note become equal, so noteHasChanges is false after a save.
    m_storedNote = note;
    m_noteDraft = note;
    report(QStringLiteral("Check-ins note saved"), false);
    co_await refreshStore();
    if (!self)
        co_return;
    m_isSavingNote = false;
    emit changed();
}

void MacWorkspaceSettingsModel::setFilterVisibility(const QString &filterId, bool visible)
{
    // One filter change at a time.
    if (m_pendingFilterId)
        return;
    // The whole map is copied so a failure restores every entry, not just this one.
    const QMap<QString, bool> previous = m_visibility;
    m_visibility[filterId] = visible;
    m_pendingFilterId = filterId;
    emit changed();
    zelvor::async::runInBackground(performSetFilter(filterId, visible, previous), zelvor::logging::AppLog::ui());
}

QCoro::Task<> MacWorkspaceSettingsModel::performSetFilter(QString filterId, bool visible, QMap<QString, bool> previous)
{
    QPointer<MacWorkspaceSettingsModel> self(this);
    const std::shared_ptr<MacWorkspaceSettingsServices> services = m_services;
    QString failure;
    try {
        // A 2xx answer that says "ok": false did not store the change.
        const std::optional<bool> ok = co_await services->admin.setSmartFilterVisibility(filterId, visible);
        // Only an explicit false is a failure; an answer with no ok value counts as success.
        if (ok == false)
            failure = QStringLiteral("Could not update navigation.");
    } catch (const MacSettingsError &error) {
        // A settings error shows its own message instead of the generic one.
        failure = error.message();
    } catch (...) {
        failure = QStringLiteral("Could not update navigation.");
    }
    if (!self)
        co_return;
    // The pending mark is cleared before any revert, so hydrate may set visibility again from here
    // on.
    m_pendingFilterId.reset();
    if (!failure.isEmpty()) {
        m_visibility = previous;
        report(failure, true);
        co_return;
    }
    // The store learns the new visibility only after the server accepted it.
    if (m_environment.store)
        m_environment.store->setSmartFilterVisibility(filterId, visible);
    report(QStringLiteral("Navigation updated"), false);
}

#include "moc_MacWorkspaceSettingsModel.cpp"
