// The project edits of the sidebar's list and the bookkeeping they share with the section
// edits: the mutation context, the locks and the regroup after a confirmed change.
#include "viewmodels/projects/ProjectsViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectActivityAction.h"
#include "services/domain/ProjectActivityLog.h"
#include "services/domain/UserFacingMessage.h"
#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectsServices.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// Section membership lists hold project ids in this form, without braces and in lower case, so ids
// built here match the keys that `containsProject` and the removal in `moveProject` compare
// against.
QString lowerIdText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

// Wraps a name in straight double quotes for the sidebar's messages, e.g. Roadmap becomes
// "Roadmap".
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The text shown when the backend wrote the project but the store's ledger refused to record it,
// so the list cannot show the new row.
QString workspaceChangedMessage(const QString &name)
{
    return quoted(name) + QStringLiteral(" was created, but your workspace changed. Refresh to see it.");
}

} // namespace

// Built once on first call and returned by reference, so every caller compares against the same
// fixed id. It stands in `pendingProjectId` while a creation runs, because the real id is only
// known once the backend answers.
const QUuid &ProjectsViewModel::creationPlaceholderId()
{
    static const QUuid id(QStringLiteral("00000000-0000-0000-0000-000000000056"));
    return id;
}

// --- Bookkeeping ---

std::optional<ProjectMutationContext> ProjectsViewModel::currentMutationContext() const
{
    // The result can be empty, and `deleteProject` and `moveProject` give up silently when it is.
    // Otherwise it records the user, the load generation and the authorization epoch, the three
    // values `isCurrent` compares later.
    return ProjectMutationContext::capture(currentUserId(), m_loadGeneration, m_environment.authorizationEpoch());
}

bool ProjectsViewModel::isCurrent(const ProjectMutationContext &context) const
{
    // A context stops being current once the signed-in user, the load generation or the
    // authorization epoch differs from the one captured. The edits recheck this after each await,
    // before they touch the list, the sections or the ledger.
    return context.isCurrent(currentUserId(), m_loadGeneration, m_environment.authorizationEpoch());
}

void ProjectsViewModel::regroupAfterLocalChange(bool animated)
{
    // Rebuilds only the own organisation's groups from the local projects and the sections, then
    // appends the external groups unchanged, so other organisations always follow the viewer's own
    // groups.
    QList<ProjectsGroup> groups =
        ProjectSidebarGrouping::localSectionGroups(m_localProjects, m_sections, m_showsEmptySections);
    groups.append(m_externalGroups);
    setGroupsAnimated(std::move(groups), animated);
}

void ProjectsViewModel::insertLocalProject(const Project &project, bool animated)
{
    // Projects that the grouping does not list are dropped here. An id that is already present
    // returns before regrouping, so an insert for a project already shown neither duplicates the
    // row nor animates.
    if (!ProjectSidebarGrouping::isListed(project))
        return;
    for (const Project &local : m_localProjects) {
        if (local.id == project.id)
            return;
    }
    m_localProjects.append(project);
    regroupAfterLocalChange(animated);
}

void ProjectsViewModel::replaceLocalProject(const Project &project)
{
    // Works on a copy and replaces every entry with this id in place, without regrouping, so a
    // renamed project keeps its position. The local list and the external groups are updated too,
    // so that a later regroup keeps the new value.
    const auto replaceIn = [&project](QList<ProjectsGroup> groups) {
        for (ProjectsGroup &group : groups) {
            for (Project &listed : group.projects) {
                if (listed.id == project.id)
                    listed = project;
            }
        }
        return groups;
    };
    setGroups(replaceIn(m_groups));
    for (Project &local : m_localProjects) {
        if (local.id == project.id) {
            local = project;
            break;
        }
    }
    m_externalGroups = replaceIn(m_externalGroups);
}

void ProjectsViewModel::removeLocalProject(const QUuid &projectId, bool animated)
{
    // Filters the project out of every published group. An emptied group stays only if it is one
    // of the viewer's own sections and empty sections are shown; an emptied external group always
    // goes.
    QList<ProjectsGroup> groups;
    for (ProjectsGroup group : m_groups) {
        group.projects.removeIf([&projectId](const Project &project) { return project.id == projectId; });
        if (!group.projects.isEmpty() || (!group.isExternal && m_showsEmptySections))
            groups.append(std::move(group));
    }
    setGroupsAnimated(std::move(groups), animated);

    // Drops the project's open and overdue counts. Every per-task entry recorded against this
    // project is erased along with its overdue flag, so no task record still points at the removed
    // project.
    QHash<QUuid, int> active = m_activeTaskCounts;
    QHash<QUuid, int> overdue = m_overdueTaskCounts;
    active.remove(projectId);
    overdue.remove(projectId);
    setCounts(std::move(active), std::move(overdue));
    for (auto it = m_countedTaskProject.begin(); it != m_countedTaskProject.end();) {
        if (it.value() == projectId) {
            m_countedTaskOverdue.remove(it.key());
            it = m_countedTaskProject.erase(it);
        } else {
            ++it;
        }
    }

    // Mirrors the removal in the sources the regroup reads from. Without this, the next
    // `regroupAfterLocalChange` would bring the project back.
    m_localProjects.removeIf([&projectId](const Project &project) { return project.id == projectId; });
    QList<ProjectsGroup> external;
    for (ProjectsGroup group : m_externalGroups) {
        group.projects.removeIf([&projectId](const Project &project) { return project.id == projectId; });
        if (!group.projects.isEmpty())
            external.append(std::move(group));
    }
    m_externalGroups = std::move(external);
}

void ProjectsViewModel::clearPendingProject(const QUuid &projectId)
{
    // Clears the lock only while it still names this project.
    if (m_pendingProjectId == projectId)
        setPendingProjectId(std::nullopt);
}

void ProjectsViewModel::finishPendingCreation(const QUuid &token)
{
    // Only the edit that set this token may clear the locks. A finish from an edit whose token has
    // since been replaced leaves the newer edit's state alone. A creation also clears the section
    // lock, which it may have taken while assigning the new project to its section.
    if (m_pendingMutationToken != token)
        return;
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
    setPendingSectionId(std::nullopt);
}

void ProjectsViewModel::finishPendingDeletion(const QUuid &token)
{
    // Unlike a creation, a deletion never takes the section lock, so only the project lock is
    // released.
    if (m_pendingMutationToken != token)
        return;
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
}

std::optional<QString> ProjectsViewModel::sectionWriteFailureMessage(const QString &prefix,
                                                                     const std::exception_ptr &error)
{
    // A cancellation yields no message, which clears the alert when passed on. Any other failure
    // is logged and becomes the prefix plus a retry hint, e.g. "Couldn't move the project. Please
    // try again."
    if (isCancellationError(error))
        return std::nullopt;
    FailureLog::error(AppLog::ui(), u"sidebar section write failed: %1", {FailureLog::describe(error)});
    return prefix + QStringLiteral(" Please try again.");
}

void ProjectsViewModel::logProjectActivityNow(const ProjectActivityAction &action, const Project &project)
{
    // Without a signed-in user, no activity entry is written.
    if (const std::optional<QUuid> user = currentUserId())
        logProjectActivity(m_services->activityLog, action, project, *user);
}

// --- Permission ---

bool ProjectsViewModel::canManageProject(const Project &project) const
{
    // Every condition must hold: the viewer may manage local projects, the project is a team
    // project, and both organisation names exist and are equal. A project with no organisation
    // name is never manageable.
    return m_canManageLocalProjects && isTeamProject(project) && m_organizationName && project.organizationName
        && *m_organizationName == *project.organizationName;
}

bool ProjectsViewModel::refusedToMember(const Project &project, const QString &verb)
{
    // Uses the same own-team test as `canManageProject`, without the right. Managers, and projects
    // of other organisations, return false here, and the caller's `canManageProject` check then
    // drops them silently. For example, a member renaming Roadmap sees: Only managers can rename
    // "Roadmap".
    const bool ownTeamProject = isTeamProject(project) && m_organizationName && project.organizationName
        && *m_organizationName == *project.organizationName;
    if (m_canManageLocalProjects || !ownTeamProject)
        return false;
    // The menu offers the edit to members too: a confirmed edit that silently does nothing would
    // read as done, so the sidebar says why it did not happen.
    setMutationErrorMessage(QStringLiteral("Only managers can ") + verb + u' ' + quoted(project.name) + u'.');
    return true;
}

// --- Creation ---

std::optional<QString> ProjectsViewModel::projectCreateFailureMessage(const QString &name,
                                                                      const std::exception_ptr &error)
{
    // A cancellation gives no message. Only the createdProjectUnreadable kind shows its own text;
    // every other error, including other kinds of `ProjectMutationError`, is logged and becomes
    // the generic "Couldn't create …" text.
    if (isCancellationError(error))
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ProjectMutationError &mutation) {
        if (mutation.kind() == ProjectMutationError::Kind::createdProjectUnreadable)
            return QString::fromUtf8(mutation.what());
    } catch (...) {
    }
    FailureLog::error(AppLog::ui(), u"project create failed: %1", {FailureLog::describe(error)});
    return QStringLiteral("Couldn't create ") + quoted(name) + QStringLiteral(". Please try again.");
}

QCoro::Task<std::optional<ProjectsViewModel::ProjectCreation>>
ProjectsViewModel::createProject(QString name, std::optional<QString> icon, std::optional<QString> color,
                                 std::optional<QString> sectionId, QUuid creatorId, QList<QUuid> memberIds,
                                 std::optional<QList<QUuid>> idsToNotify)
{
    // `self` turns null if the view model is destroyed during an await, and every resumption
    // checks it before touching members. The shared services pointer keeps the services alive for
    // the awaited calls.
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = name.trimmed();
    // A name that is empty after trimming, a project edit already pending, or a creator other than
    // the signed-in user ends the call with no result and no message.
    if (trimmed.isEmpty() || m_pendingProjectId || currentUserId() != creatorId)
        co_return std::nullopt;
    if (!m_organizationName) {
        setMutationErrorMessage(QStringLiteral("Your account is not part of an organization yet."));
        co_return std::nullopt;
    }
    // Captured before any await. A sign-out, a reload or an epoch change during the creation makes
    // every later `isCurrent` check fail.
    const ProjectMutationContext context{creatorId, m_loadGeneration, m_environment.authorizationEpoch()};
    // The ledger is read once here, so every later record goes to the ledger that was set when the
    // creation started.
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    const QUuid token = QUuid::createUuid();
    m_pendingMutationToken = token;
    setPendingProjectId(creationPlaceholderId());
    setMutationErrorMessage(std::nullopt);
    // Captures by reference and checks `self` first. Every exit after the lock was taken calls it,
    // so the placeholder and any section lock always go.
    const auto finish = [&] {
        if (self)
            finishPendingCreation(token);
    };

    std::optional<Project> created;
    try {
        created =
            co_await services->projects.createProject(trimmed, icon, color, creatorId, memberIds, *m_organizationName);
    } catch (...) {
        // A failure is reported only while the context is current. A stale failure releases the
        // locks without any message.
        if (self && isCurrent(context))
            setMutationErrorMessage(projectCreateFailureMessage(trimmed, std::current_exception()));
        finish();
        co_return std::nullopt;
    }
    if (!self || !isCurrent(context)) {
        finish();
        co_return std::nullopt;
    }

    // The section is looked up only after the insert. If it has vanished, the creation still goes
    // on without it, and the message tells the user how to assign one later.
    if (sectionId) {
        const int index = sectionIndex(*sectionId);
        if (index < 0) {
            setMutationErrorMessage(quoted(trimmed)
                                    + QStringLiteral(" was created, but its section is no longer available. Choose a "
                                                     "section from the Project menu."));
        } else {
            const QString label = m_sections[index].label;
            setPendingSectionId(*sectionId);
            // The whole membership list is written: the existing ids plus the new id in lower
            // case, e.g. two ids become three, with the new one last.
            const QList<QString> projectIds = m_sections[index].projectIds + QList<QString>{lowerIdText(created->id)};
            std::exception_ptr failure;
            try {
                co_await services->sections.updateProjectIds(*sectionId, projectIds);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || !isCurrent(context)) {
                finish();
                co_return std::nullopt;
            }
            // A failed assignment is shown and logged, but the project is still inserted, just
            // without a section.
            if (failure) {
                setMutationErrorMessage(userFacingMessage(
                    failure,
                    quoted(trimmed) + QStringLiteral(" was created, but it couldn't be added to ") + quoted(label)
                        + QStringLiteral(". Choose a section from the Project menu.")));
                FailureLog::error(AppLog::ui(), u"new project section assignment failed: %1",
                                  {FailureLog::describe(failure)});
            } else if (const int now = sectionIndex(*sectionId); now >= 0) {
                // The store must accept the membership before the local sections change. If it
                // refuses, the creation ends with the workspace-changed text and returns no
                // project.
                if (ledger && !ledger->applySectionMembership(*sectionId, projectIds)) {
                    setMutationErrorMessage(workspaceChangedMessage(trimmed));
                    finish();
                    co_return std::nullopt;
                }
                QList<SidebarSection> sections = m_sections;
                sections[now].projectIds = projectIds;
                setSections(std::move(sections));
            }
        }
    }

    if (!isCurrent(context)) {
        finish();
        co_return std::nullopt;
    }
    // The store records the project before the list shows it. If it refuses, the creation returns
    // nothing, even though the backend row exists.
    if (ledger && !ledger->apply(*created)) {
        setMutationErrorMessage(workspaceChangedMessage(trimmed));
        finish();
        co_return std::nullopt;
    }
    // Inserted with animation. The first group that lists the new id becomes `renderedSectionId`;
    // it stays empty when the grouping does not list the project.
    insertLocalProject(*created, true);
    std::optional<QString> renderedSectionId;
    for (const ProjectsGroup &group : m_groups) {
        if (group.containsProject(created->id)) {
            renderedSectionId = group.id;
            break;
        }
    }
    // The member notification runs detached, so the creation returns without waiting for it. It
    // rechecks the context itself.
    zelvor::async::runInBackground(notifyCreatedProjectMembers(context, *created, creatorId, idsToNotify),
                                   AppLog::ui());
    finish();
    co_return ProjectCreation{*created, renderedSectionId};
}

QCoro::Task<> ProjectsViewModel::notifyCreatedProjectMembers(ProjectMutationContext context, Project project,
                                                             QUuid creatorId, std::optional<QList<QUuid>> idsToNotify)
{
    QPointer<ProjectsViewModel> self(this);
    // Sends nothing once the context is stale or no notification service is set.
    if (!isCurrent(context) || !m_environment.notifications)
        co_return;
    NotificationAPIService *notifications = m_environment.notifications;
    // An explicit recipient list wins; otherwise the project's members are used, or nobody if it
    // has none.
    const QList<QUuid> recipients = idsToNotify ? *idsToNotify : project.memberIds.value_or(QList<QUuid>());
    co_await notifications->notifyProjectMembersAdded(project.id, QList<QUuid>(), recipients, creatorId);
}

// --- Rename, archive, delete ---

std::optional<QString> ProjectsViewModel::projectRenameFailureMessage(const Project &project,
                                                                      const std::exception_ptr &error)
{
    // Unlike creation, every `ProjectMutationError` shows its own text here. Other errors get the
    // generic retry text, and a cancellation gives none.
    if (isCancellationError(error))
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const ProjectMutationError &mutation) {
        return QString::fromUtf8(mutation.what());
    } catch (...) {
    }
    return QStringLiteral("Couldn't rename ") + quoted(project.name) + QStringLiteral(". Please try again.");
}

std::optional<QString> ProjectsViewModel::projectArchiveFailureMessage(const Project &project,
                                                                       const std::exception_ptr &error)
{
    // Archive and delete failures both go through `userFacingMessage`, with the generic text as
    // its fallback.
    return userFacingMessage(
        error, QStringLiteral("Couldn't archive ") + quoted(project.name) + QStringLiteral(". Please try again."));
}

std::optional<QString> ProjectsViewModel::projectDeleteFailureMessage(const Project &project,
                                                                      const std::exception_ptr &error)
{
    return userFacingMessage(
        error, QStringLiteral("Couldn't delete ") + quoted(project.name) + QStringLiteral(". Please try again."));
}

QCoro::Task<> ProjectsViewModel::renameProject(Project project, QString name)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    // A member is told why only when no project edit is pending. A pending edit, or a project the
    // viewer cannot manage, ends the call silently, and so does a name that is empty or unchanged
    // after trimming.
    if (!m_pendingProjectId && refusedToMember(project, QStringLiteral("rename")))
        co_return;
    if (m_pendingProjectId || !canManageProject(project))
        co_return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == project.name)
        co_return;
    setPendingProjectId(project.id);
    setMutationErrorMessage(std::nullopt);
    try {
        // The backend's returned project replaces the listed one. The activity entry carries the
        // new name but is logged against the project as it was before the rename.
        const Project renamed = co_await services->projects.renameProject(project.id, trimmed);
        if (!self)
            co_return;
        replaceLocalProject(renamed);
        logProjectActivityNow(ProjectActivityAction::rename(renamed.name), project);
    } catch (...) {
        if (!self)
            co_return;
        setMutationErrorMessage(projectRenameFailureMessage(project, std::current_exception()));
    }
    // Reached after both success and failure, so the lock always goes unless the view model was
    // destroyed.
    clearPendingProject(project.id);
}

QCoro::Task<> ProjectsViewModel::archiveProject(Project project)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (!m_pendingProjectId && refusedToMember(project, QStringLiteral("archive")))
        co_return;
    if (m_pendingProjectId || !canManageProject(project))
        co_return;
    setPendingProjectId(project.id);
    setMutationErrorMessage(std::nullopt);
    try {
        // Only after the backend confirms the archive does the project leave the list, with
        // animation.
        co_await services->projects.setArchived(project.id, true);
        if (!self)
            co_return;
        removeLocalProject(project.id, true);
        logProjectActivityNow(ProjectActivityAction::archive(), project);
    } catch (...) {
        if (!self)
            co_return;
        setMutationErrorMessage(projectArchiveFailureMessage(project, std::current_exception()));
    }
    clearPendingProject(project.id);
}

QCoro::Task<bool> ProjectsViewModel::deleteProject(Project project)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (!m_pendingProjectId && refusedToMember(project, QStringLiteral("delete")))
        co_return false;
    if (m_pendingProjectId || !canManageProject(project))
        co_return false;
    // Without a context, the deletion returns false before taking any lock or showing any message.
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return false;
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    const QUuid token = QUuid::createUuid();
    m_pendingMutationToken = token;
    setPendingProjectId(project.id);
    setMutationErrorMessage(std::nullopt);
    try {
        // Refuses unless the backend confirms this very row is gone.
        co_await services->projects.deleteProject(project.id);
    } catch (...) {
        if (!self)
            co_return false;
        // The failure text appears only while the context is current, but the token is released
        // either way.
        if (isCurrent(*context))
            setMutationErrorMessage(projectDeleteFailureMessage(project, std::current_exception()));
        finishPendingDeletion(token);
        co_return false;
    }
    if (!self)
        co_return false;
    if (!isCurrent(*context)) {
        finishPendingDeletion(token);
        co_return false;
    }
    // Raising the generation makes every context captured before this point stale. Edits that
    // recheck their context after an await then drop their results instead of writing over the
    // deletion.
    ++m_loadGeneration;
    // If the store refuses the removal, the list keeps the project and the call returns false.
    if (ledger && !ledger->remove(project.id)) {
        finishPendingDeletion(token);
        co_return false;
    }
    removeLocalProject(project.id, true);
    finishPendingDeletion(token);
    // True only when the backend, the context and the ledger all agreed, and the row has left the
    // list.
    co_return true;
}

// --- Move to a section ---

QCoro::Task<> ProjectsViewModel::moveProject(QUuid projectId, QString destinationSectionId)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    // Each guard that follows ends the call silently: the viewer needs the right and a manageable
    // project from the local list, no section edit may be pending, the destination must exist, a
    // context must be capturable, and the project must not already be in the destination.
    if (!m_canManageLocalProjects)
        co_return;
    std::optional<Project> project;
    for (const Project &local : m_localProjects) {
        if (local.id == projectId) {
            project = local;
            break;
        }
    }
    if (!project || !canManageProject(*project) || m_pendingSectionId)
        co_return;
    if (sectionIndex(destinationSectionId) < 0)
        co_return;
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return;
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    // The lower-case key matches how `lowerIdText` stores ids. The removal below lower-cases each
    // stored id before comparing, so mixed-case entries are removed too.
    const QString key = lowerIdText(projectId);
    if (m_sections[sectionIndex(destinationSectionId)].containsProject(key))
        co_return;
    setPendingSectionId(destinationSectionId);
    setMutationErrorMessage(std::nullopt);
    // Clears the section lock on every exit, but only while the view model still exists.
    const auto release = [&] {
        if (self)
            setPendingSectionId(std::nullopt);
    };
    // On failure, the sections shown become the ones confirmed so far. A project already removed
    // from its old section therefore shows unassigned rather than restored, followed by the
    // failure text.
    const auto failed = [&](const std::exception_ptr &error, const QList<SidebarSection> &working) {
        setSections(working);
        regroupAfterLocalChange(true);
        setMutationErrorMessage(sectionWriteFailureMessage(QStringLiteral("Couldn't move the project."), error));
    };

    QList<SidebarSection> working = m_sections;
    // First phase: one backend write per section that holds the project, one after another. For a
    // project listed in A and B, A is written, then B, and each confirmed write updates `working`
    // before the next.
    for (int i = 0; i < working.size(); ++i) {
        if (!working[i].containsProject(key))
            continue;
        QList<QString> remaining = working[i].projectIds;
        remaining.removeIf([&key](const QString &id) { return id.toLower() == key; });
        std::exception_ptr failure;
        try {
            co_await services->sections.updateProjectIds(working[i].id, remaining);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || !isCurrent(*context)) {
            release();
            co_return;
        }
        if (failure) {
            failed(failure, working);
            release();
            co_return;
        }
        // If the store refuses a membership, the move stops with no message, and the local
        // sections are left unchanged.
        if (ledger && !ledger->applySectionMembership(working[i].id, remaining)) {
            release();
            co_return;
        }
        working[i].projectIds = remaining;
    }

    // Always found: the destination was checked at the start, and `working` was copied before any
    // await, so it still holds that id.
    int destination = -1;
    for (int i = 0; i < working.size(); ++i) {
        if (working[i].id == destinationSectionId) {
            destination = i;
            break;
        }
    }
    // The project goes to the end of the destination's list. Only after this second write is
    // confirmed are the sections published and the list regrouped with animation.
    const QList<QString> projectIds = working[destination].projectIds + QList<QString>{key};
    std::exception_ptr failure;
    try {
        co_await services->sections.updateProjectIds(destinationSectionId, projectIds);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !isCurrent(*context)) {
        release();
        co_return;
    }
    if (failure) {
        failed(failure, working);
        release();
        co_return;
    }
    if (ledger && !ledger->applySectionMembership(destinationSectionId, projectIds)) {
        release();
        co_return;
    }
    working[destination].projectIds = projectIds;
    setSections(std::move(working));
    regroupAfterLocalChange(true);
    release();
}
