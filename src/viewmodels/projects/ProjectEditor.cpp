// The sidebar's project edits and the bookkeeping of the one edit in progress.
#include "viewmodels/projects/ProjectEditor.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/ProjectActivityAction.h"
#include "services/domain/ProjectActivityLog.h"
#include "services/workspace/ProjectMutationError.h"
#include "viewmodels/projects/ProjectEditFailureTexts.h"
#include "viewmodels/projects/ProjectMutationGate.h"
#include "viewmodels/projects/ProjectSectionEditor.h"
#include "viewmodels/projects/ProjectsServices.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// The insert went through and only reading the row back failed.
bool isUnreadableCreation(const std::exception_ptr &failure)
{
    // The failure is rethrown only to test its type; anything else counts as not an unreadable
    // creation.
    try {
        std::rethrow_exception(failure);
    } catch (const ProjectMutationError &error) {
        return error.kind() == ProjectMutationError::Kind::createdProjectUnreadable;
    } catch (...) {
        return false;
    }
}

} // namespace

const QUuid &ProjectEditor::creationPlaceholderId()
{
    // Built once and the same for every call. The new project has no id until the insert returns,
    // so this fills pendingProjectId meanwhile.
    static const QUuid id(QStringLiteral("00000000-0000-0000-0000-000000000056"));
    return id;
}

ProjectEditor::ProjectEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectsServices> services,
                             ProjectMutationGate &gate, ProjectSectionEditor &sections, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_services(std::move(services)), m_gate(gate),
      m_sections(sections)
{
}

void ProjectEditor::setPendingProjectId(const std::optional<QUuid> &id)
{
    // The signal fires only when the pending id really changes.
    if (m_pendingProjectId == id)
        return;
    m_pendingProjectId = id;
    emit pendingProjectIdChanged();
}

void ProjectEditor::reset()
{
    // Dropping the token makes the finish step of any late creation or deletion do nothing,
    // because its token no longer matches.
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
}

QCoro::Task<ProjectEditor::Creation>
ProjectEditor::createProject(QString name, std::optional<QString> icon, std::optional<QString> color,
                             std::optional<QString> sectionId, QUuid creatorId, QList<QUuid> memberIds,
                             std::optional<QList<QUuid>> idsToNotify, std::optional<QString> organizationName,
                             std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = name.trimmed();
    const Creation nothingWritten;
    const Creation writtenUnshown{std::nullopt, true};
    // An empty trimmed name, another edit in progress, or a creator other than the signed-in user
    // writes nothing.
    if (trimmed.isEmpty() || m_pendingProjectId || currentUserId() != creatorId)
        co_return nothingWritten;
    if (!organizationName) {
        emit errorReported(QStringLiteral("Your account is not part of an organization yet."));
        co_return nothingWritten;
    }
    // The context records the creator and the gate's generation and authorization epoch. Every
    // later isCurrent check compares against it.
    const ProjectMutationContext context{creatorId, m_gate.generation(), m_gate.authorizationEpoch()};
    const QUuid token = QUuid::createUuid();
    // The token ties the finish step to this run, so a reset in the meantime keeps it from
    // clearing newer state.
    m_pendingMutationToken = token;
    setPendingProjectId(creationPlaceholderId());
    // Clears any earlier failure text before the write starts.
    emit errorReported(std::nullopt);
    // Every exit below runs finish; it touches the editor only while the editor still exists.
    const auto finish = [&] {
        if (self)
            finishPendingCreation(token);
    };

    std::optional<Project> created;
    try {
        created =
            co_await services->projects.createProject(trimmed, icon, color, creatorId, memberIds, *organizationName);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The failure text is shown only if the account and workspace are still the ones the
        // creation started in.
        if (self && m_gate.isCurrent(context))
            emit errorReported(ProjectEditFailureTexts::projectCreate(trimmed, failure));
        finish();
        // An insert whose read-back failed still reports the row as written, so the caller won't
        // offer to create it again.
        co_return isUnreadableCreation(failure) ? writtenUnshown : nothingWritten;
    }
    // The row exists, but the page is gone or the context is stale, so the list is not told.
    if (!self || !m_gate.isCurrent(context)) {
        finish();
        co_return writtenUnshown;
    }

    if (sectionId) {
        // Placement into the chosen section may suspend. A false answer ends the creation as
        // written but unshown.
        const bool goesOn = co_await m_sections.placeCreatedProject(context, *sectionId, created->id, trimmed, ledger);
        if (!self || !goesOn) {
            finish();
            co_return writtenUnshown;
        }
    }

    // Checked again because placement may have suspended while the context changed.
    if (!m_gate.isCurrent(context)) {
        finish();
        co_return writtenUnshown;
    }
    // The ledger may refuse the new project. The user is then told to refresh, and the list is not
    // changed.
    if (ledger && !ledger->apply(*created)) {
        emit errorReported(ProjectEditFailureTexts::createdButWorkspaceChanged(trimmed));
        finish();
        co_return writtenUnshown;
    }
    emit projectAdded(*created);
    // Member notices run on their own; the creation returns without waiting for them.
    zelvor::async::runInBackground(notifyCreatedProjectMembers(context, *created, creatorId, idsToNotify),
                                   AppLog::ui());
    finish();
    co_return Creation{created, true};
}

QCoro::Task<> ProjectEditor::notifyCreatedProjectMembers(ProjectMutationContext context, Project project,
                                                         QUuid creatorId, std::optional<QList<QUuid>> idsToNotify)
{
    QPointer<ProjectEditor> self(this);
    // No notices go out once the context is stale or the page has no notification service.
    if (!m_gate.isCurrent(context) || !m_environment.notifications)
        co_return;
    NotificationAPIService *notifications = m_environment.notifications;
    // An explicit recipient list wins, even an empty one. Otherwise the project's member ids are
    // used, or none.
    const QList<QUuid> recipients = idsToNotify ? *idsToNotify : project.memberIds.value_or(QList<QUuid>());
    co_await notifications->notifyProjectMembersAdded(project.id, QList<QUuid>(), recipients, creatorId);
}

QCoro::Task<> ProjectEditor::renameProject(Project project, QString name)
{
    QPointer<ProjectEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    // While another project edit runs, a rename is ignored.
    if (m_pendingProjectId)
        co_return;
    const QString trimmed = name.trimmed();
    // A name that only differs by surrounding spaces writes nothing; for example, " Roadmap " on a
    // project named Roadmap.
    if (trimmed.isEmpty() || trimmed == project.name)
        co_return;
    setPendingProjectId(project.id);
    emit errorReported(std::nullopt);
    try {
        const Project renamed = co_await services->projects.renameProject(project.id, trimmed);
        // A vanished editor returns without any further bookkeeping.
        if (!self)
            co_return;
        emit projectChanged(renamed);
        // Activity is logged with the name the backend returned.
        logProjectActivityNow(ProjectActivityAction::rename(renamed.name), project);
    } catch (...) {
        if (!self)
            co_return;
        emit errorReported(ProjectEditFailureTexts::projectRename(project, std::current_exception()));
    }
    // The pending id is cleared only if it still names this project, so a newer edit's mark
    // survives.
    clearPendingProject(project.id);
}

QCoro::Task<> ProjectEditor::archiveProject(Project project)
{
    QPointer<ProjectEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (m_pendingProjectId)
        co_return;
    setPendingProjectId(project.id);
    emit errorReported(std::nullopt);
    try {
        co_await services->projects.setArchived(project.id, true);
        if (!self)
            co_return;
        // The project leaves the list only after the backend confirmed the archive.
        emit projectRemoved(project.id);
        logProjectActivityNow(ProjectActivityAction::archive(), project);
    } catch (...) {
        if (!self)
            co_return;
        emit errorReported(ProjectEditFailureTexts::projectArchive(project, std::current_exception()));
    }
    clearPendingProject(project.id);
}

QCoro::Task<bool> ProjectEditor::deleteProject(Project project, std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (m_pendingProjectId)
        co_return false;
    // Without a context captured from the gate, the delete neither starts nor marks anything
    // pending.
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return false;
    const QUuid token = QUuid::createUuid();
    m_pendingMutationToken = token;
    setPendingProjectId(project.id);
    emit errorReported(std::nullopt);
    try {
        // Refuses unless the backend confirms this very row is gone.
        co_await services->projects.deleteProject(project.id);
    } catch (...) {
        if (!self)
            co_return false;
        // Failure text is shown only while the context is still current. The pending state is
        // finished either way.
        if (m_gate.isCurrent(*context))
            emit errorReported(ProjectEditFailureTexts::projectDelete(project, std::current_exception()));
        finishPendingDeletion(token);
        co_return false;
    }
    if (!self)
        co_return false;
    if (!m_gate.isCurrent(*context)) {
        finishPendingDeletion(token);
        co_return false;
    }
    // The gate is advanced only after a confirmed delete whose context is still current, and
    // before the ledger and list change.
    m_gate.advance();
    // If the ledger refuses the removal, the delete returns false and the list is not told.
    if (ledger && !ledger->remove(project.id)) {
        finishPendingDeletion(token);
        co_return false;
    }
    emit projectRemoved(project.id);
    finishPendingDeletion(token);
    // True only when the project was removed from the list.
    co_return true;
}

void ProjectEditor::clearPendingProject(const QUuid &projectId)
{
    if (m_pendingProjectId == projectId)
        setPendingProjectId(std::nullopt);
}

void ProjectEditor::finishPendingCreation(const QUuid &token)
{
    // A token that no longer matches belongs to a finished or reset edit, so nothing is cleared.
    if (m_pendingMutationToken != token)
        return;
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
    // A creation also clears the section editor's pending id, which a placement into a section may
    // have set.
    m_sections.setPendingSectionId(std::nullopt);
}

void ProjectEditor::finishPendingDeletion(const QUuid &token)
{
    // Same as finishing a creation, but the section editor's pending id is left alone.
    if (m_pendingMutationToken != token)
        return;
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
}

void ProjectEditor::logProjectActivityNow(const ProjectActivityAction &action, const Project &project)
{
    // Activity is logged only while a user is signed in.
    if (const std::optional<QUuid> user = currentUserId())
        logProjectActivity(m_services->activityLog, action, project, *user);
}

#include "moc_ProjectEditor.cpp"
