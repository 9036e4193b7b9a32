/*
 * Runs the sidebar's project list. Projects, sections and the profile come either from
 * ProjectListLoader or from projects the shell applies. They are grouped into local section groups
 * followed by other organisations' groups, and published as rows with open and overdue task counts
 * through ProjectsSidebarRowModel. Edits are forwarded to ProjectEditor and ProjectSectionEditor.
 * Standalone, the list follows the realtime stream and fetches counts itself; once setSource gives
 * it a store, it reads counts from store snapshots instead. Async work captures a QPointer, the
 * shared services and the gate's generation and authorisation epoch, and lands nothing once any of
 * these has moved on; reset advances the gate.
 */
#include "viewmodels/projects/ProjectsViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/WithoutResult.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/session/TasksRealtimeService.h"
#include "viewmodels/projects/ProjectEditFailureTexts.h"
#include "viewmodels/projects/ProjectListLoader.h"
#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectsGroupList.h"
#include "viewmodels/projects/ProjectsServices.h"
#include "viewmodels/projects/ProjectsSidebarRows.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Hands the coroutine to runInBackground with the UI log, so the QML entry points can return at
// once.
void start(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), AppLog::ui());
}

// An empty string from QML becomes an absent value. For example, an icon of "" is passed on as no
// icon.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Both editors share the services and the gate. The project editor is also handed the section
// editor.
ProjectsViewModel::ProjectsViewModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_services(std::make_shared<ProjectsServices>(*m_environment.client)), m_rows(new ProjectsSidebarRowModel(this)),
      m_gate(m_environment), m_counts(m_environment),
      m_sectionEditor(std::make_unique<ProjectSectionEditor>(m_services, m_gate)),
      m_projectEditor(std::make_unique<ProjectEditor>(m_environment, m_services, m_gate, *m_sectionEditor))
{
    connectEditors();
    // Standalone the list follows the realtime stream itself; wiring it to the store ends that.
    if (m_environment.realtime)
        m_realtimeConnection = connect(m_environment.realtime, &TasksRealtimeService::events, this,
                                       &ProjectsViewModel::handleRealtimeEvent);
}

ProjectsViewModel::~ProjectsViewModel() = default;

// --- Published state ---

void ProjectsViewModel::setGroups(QList<ProjectsGroup> groups)
{
    // The equality check means an unchanged list neither rebuilds rows nor emits groupsChanged.
    if (m_groups == groups)
        return;
    m_groups = std::move(groups);
    // Rows are republished before groupsChanged, so listeners of that signal already see matching
    // rows.
    publishRows();
    emit groupsChanged();
}

void ProjectsViewModel::setGroupsAnimated(QList<ProjectsGroup> groups, bool animated)
{
    // The animation request goes out only with a provider set and an actual difference in groups.
    // It is emitted before the rows change, so the view has the curve first.
    if (animated && m_mutationAnimation && m_groups != groups)
        emit animateNextChange(m_mutationAnimation());
    setGroups(std::move(groups));
}

void ProjectsViewModel::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void ProjectsViewModel::publishCounts(bool changed)
{
    // When the counts helper reports nothing moved, the rows are not rebuilt and no signal is
    // sent.
    if (!changed)
        return;
    publishRows();
    emit countsChanged();
}

void ProjectsViewModel::setMutationErrorMessage(const std::optional<QString> &message)
{
    if (m_mutationErrorMessage == message)
        return;
    m_mutationErrorMessage = message;
    emit mutationErrorMessageChanged();
}

void ProjectsViewModel::setCanManageLocalProjects(bool can)
{
    if (m_canManageLocalProjects == can)
        return;
    m_canManageLocalProjects = can;
    emit canManageLocalProjectsChanged();
}

void ProjectsViewModel::setSource(std::optional<TaskStoreSource> source)
{
    m_source = std::move(source);
    // Any earlier revocation hook is dropped on every call, whether or not a new source is given.
    disconnect(m_accessConnection);
    m_accessConnection = {};
    if (!m_source)
        return;
    disconnect(m_realtimeConnection);
    m_realtimeConnection = {};
    // The store's revocation of access runs the same path as a realtime authorisation loss.
    m_accessConnection = m_source->onAccessRevoked(this, [this] { loseAccess(); });
}

void ProjectsViewModel::setProjectMutationSource(std::optional<ProjectMutationSource> source)
{
    m_projectMutationSource = std::move(source);
}

QString ProjectsViewModel::pendingProjectIdText() const
{
    // Same upper-case, brace-free form as the row model's projectId role.
    return pendingProjectId() ? pendingProjectId()->toString(QUuid::WithoutBraces).toUpper() : QString();
}

void ProjectsViewModel::publishRows()
{
    // Rows are rebuilt in full from the groups and both count maps on every group or count change.
    m_rows->setRows(ProjectsSidebarRows::build(m_groups, m_counts.active(), m_counts.overdue()));
}

// --- Loading ---

QCoro::Task<> ProjectsViewModel::loadIfNeeded()
{
    // An idle or failed list loads; a list already loading or loaded does not.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

QCoro::Task<> ProjectsViewModel::load(bool force)
{
    // The user, epoch and generation are captured before the first await, so a later change of any
    // of them marks this load stale.
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const quint64 epoch = m_environment.authorizationEpoch();
    const quint64 generation = m_gate.generation();
    const std::optional<QUuid> user = currentUserId();
    // Without a signed-in user nothing is fetched and the list shows an error.
    if (!user) {
        setCanManageLocalProjects(false);
        setLoadState(LoadState::error(QStringLiteral("Not signed in.")));
        co_return;
    }
    const ProjectMutationContext context{*user, generation, epoch};
    // A copy of the ledger, so a reset during the await does not change what this load uses.
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    setLoadState(LoadState::loading());

    // A load that no longer belongs to this list's user, generation and authorisation lands
    // nothing.
    std::function<bool()> stillCurrent = [self, context] { return self && self->isCurrent(context); };
    std::optional<ProjectListLoader::Loaded> loaded;
    try {
        loaded =
            co_await ProjectListLoader::load(services, *user, ledger, m_showsEmptySections, std::move(stillCurrent));
    } catch (...) {
        // A failure from a load that is no longer current changes nothing.
        if (!self || !isCurrent(context))
            co_return;
        setCanManageLocalProjects(false);
        // When userFacingMessage gives no text, the load state stays at loading.
        if (const std::optional<QString> message = userFacingMessage(std::current_exception()))
            setLoadState(LoadState::error(*message));
        co_return;
    }
    if (!loaded || !self)
        co_return;

    setCanManageLocalProjects(isActiveManager(loaded->profile));
    setOrganizationName(loaded->profile->organizationName);
    m_localProjects = loaded->local;
    m_externalGroups = loaded->external;
    // The sections are stored so that later regroups from edits or applyProjects use the loaded
    // ones.
    m_sectionEditor->setSections(loaded->sections);
    setGroups(loaded->groups(m_showsEmptySections));
    setLoadState(LoadState::loaded());

    // Counts are fetched for the ids listed now, under the generation captured at the start, so a
    // reset during the load discards them.
    co_await refreshTaskCounts(listedProjectIds(), force, generation);
}

void ProjectsViewModel::reset()
{
    setGroups({});
    m_sectionEditor->setSections({});
    m_localProjects.clear();
    m_externalGroups.clear();
    setOrganizationName(std::nullopt);
    publishCounts(m_counts.clear());
    // Advancing the gate makes every captured context stale, so loads and edits still in flight
    // land nothing.
    m_gate.advance();
    // Loads and edits run without a ledger until setProjectMutationSource is called again.
    m_projectMutationSource.reset();
    m_projectEditor->reset();
    m_sectionEditor->setPendingSectionId(std::nullopt);
    setMutationErrorMessage(std::nullopt);
    setCanManageLocalProjects(false);
    // Idle lets loadIfNeeded load again.
    setLoadState(LoadState::idle());
}

void ProjectsViewModel::startForcedLoad()
{
    // A forced load skips the state check in loadIfNeeded.
    zelvor::async::runInBackground(load(true), AppLog::ui());
}

void ProjectsViewModel::loseAccess()
{
    reset();
    // After the reset the list shows loading rather than idle while access is re-established.
    setLoadState(LoadState::loading());
    // Store-wired, the store reloads itself; the list stays loading until its next forced load.
    if (!m_source)
        startForcedLoad();
}

void ProjectsViewModel::handleRealtimeEvent(const TaskRealtimeEvent &event)
{
    // Loss of authorisation is handled in both modes; every other kind only matters when the list
    // is standalone.
    if (event.kind == TaskRealtimeEvent::Kind::authorizationInvalidated) {
        loseAccess();
        return;
    }
    if (m_source)
        return; // the store applies the rows and the shell applies its projects again
    switch (event.kind) {
    case TaskRealtimeEvent::Kind::upserted:
        // An upsert that carries no task is ignored.
        if (event.task)
            countChangedTask(*event.task);
        break;
    case TaskRealtimeEvent::Kind::deleted:
        countRemovedTask(event.deletedId);
        break;
    case TaskRealtimeEvent::Kind::reconcileRequested:
        startForcedLoad();
        break;
    case TaskRealtimeEvent::Kind::authorizationInvalidated:
        break;
    }
}

// --- Grouping ---

void ProjectsViewModel::applyProjects(const QList<Project> &projects, const std::optional<Profile> &profile)
{
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    // Permission and organisation are set before splitting, because the split and later permission
    // checks read the organisation.
    setCanManageLocalProjects(isActiveManager(profile));
    setOrganizationName(organization);
    ProjectSidebarGrouping::Split split = ProjectSidebarGrouping::split(projects, organization);
    m_localProjects = std::move(split.local);
    m_externalGroups = ProjectSidebarGrouping::externalGroups(split.external);
    // With no sections the local projects form one flat group; otherwise they form section groups,
    // with empty sections shown according to m_showsEmptySections.
    QList<ProjectsGroup> groups = m_sectionEditor->sections().isEmpty()
        ? ProjectSidebarGrouping::flatGroups(m_localProjects)
        : ProjectSidebarGrouping::localSectionGroups(m_localProjects, m_sectionEditor->sections(),
                                                     m_showsEmptySections);
    // External groups always follow the local ones.
    groups.append(m_externalGroups);
    setGroups(std::move(groups));
    // Counts are recounted for the newly listed ids, but only when the list is store-wired and the
    // snapshot is ready.
    hydrate();
}

std::optional<SidebarSection> ProjectsViewModel::editableSection(const QString &groupId, bool isExternal) const
{
    // None for non-managers, external groups, the flat group, or an id the section editor does not
    // know.
    if (!m_canManageLocalProjects || isExternal || groupId == ProjectSidebarGrouping::flatGroupId)
        return std::nullopt;
    const int index = m_sectionEditor->sectionIndex(groupId);
    return index < 0 ? std::nullopt : std::optional<SidebarSection>(m_sectionEditor->sections()[index]);
}

std::optional<Project> ProjectsViewModel::projectWithId(const QUuid &projectId) const
{
    return ProjectsGroupList::projectWithId(m_groups, projectId);
}

QList<QUuid> ProjectsViewModel::listedProjectIds() const
{
    return ProjectsGroupList::projectIds(m_groups);
}

// --- Counts ---

QCoro::Task<> ProjectsViewModel::refreshTaskCounts(QList<QUuid> projectIds, bool force, quint64 generation)
{
    QPointer<ProjectsViewModel> self(this);
    const quint64 epoch = m_environment.authorizationEpoch();
    if (projectIds.isEmpty()) {
        // With no listed projects the counts are cleared and nothing is fetched.
        publishCounts(m_counts.clear());
        co_return;
    }
    // True only while the list exists and neither the authorisation epoch nor the gate generation
    // has moved since the refresh began.
    const auto stillCurrent = [&] {
        return self && m_environment.authorizationEpoch() == epoch && m_gate.generation() == generation;
    };
    // Store-wired, the store refreshes itself and the counts are read back from its snapshot.
    if (m_source) {
        co_await m_source->refresh(force);
        if (stillCurrent())
            hydrate();
        co_return;
    }
    const std::shared_ptr<ProjectsServices> services = m_services;
    std::optional<QList<TaskItem>> tasks;
    try {
        tasks = co_await services->tasks.fetchOpenTasks(projectIds);
    } catch (...) {
        // Counts are a hint: a failed fetch shows zeros and is not reported.
    }
    if (!stillCurrent())
        co_return;
    if (tasks) {
        // Only the requested projects are recounted.
        recountTasks(*tasks, projectIds);
        co_return;
    }
    // A failed fetch shows zero for each requested project.
    publishCounts(m_counts.showZeros(projectIds));
}

void ProjectsViewModel::hydrate()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // A snapshot that is not ready leaves the counts as they are.
    if (snapshot.isReady)
        recountTasks(snapshot.activeTasks.toList(), listedProjectIds());
}

void ProjectsViewModel::recountTasks(const QList<TaskItem> &tasks, const QList<QUuid> &projectIds)
{
    publishCounts(m_counts.recount(tasks, projectIds));
}

bool ProjectsViewModel::isTaskOverdue(const TaskItem &task, Timestamp now) const
{
    return m_counts.isTaskOverdue(task, now);
}

void ProjectsViewModel::countChangedTask(const TaskItem &task)
{
    publishCounts(m_counts.countChangedTask(task));
}

void ProjectsViewModel::countRemovedTask(const QUuid &taskId)
{
    publishCounts(m_counts.countRemovedTask(taskId));
}

// --- Edits ---

void ProjectsViewModel::connectEditors()
{
    connect(m_sectionEditor.get(), &ProjectSectionEditor::sectionsChanged, this, &ProjectsViewModel::sectionsChanged);
    connect(m_sectionEditor.get(), &ProjectSectionEditor::pendingSectionIdChanged, this,
            &ProjectsViewModel::pendingSectionIdChanged);
    // Section edits rebuild the local groups with animation.
    connect(m_sectionEditor.get(), &ProjectSectionEditor::sectionsEdited, this,
            [this] { regroupAfterLocalChange(true); });
    connect(m_sectionEditor.get(), &ProjectSectionEditor::errorReported, this,
            &ProjectsViewModel::setMutationErrorMessage);
    connect(m_projectEditor.get(), &ProjectEditor::pendingProjectIdChanged, this,
            &ProjectsViewModel::pendingProjectIdChanged);
    connect(m_projectEditor.get(), &ProjectEditor::projectAdded, this,
            [this](const Project &project) { insertLocalProject(project, true); });
    // A changed project is replaced in place, with no regrouping and no animation.
    connect(m_projectEditor.get(), &ProjectEditor::projectChanged, this, &ProjectsViewModel::replaceLocalProject);
    // A removed project leaves the groups with animation and drops out of the counts.
    connect(m_projectEditor.get(), &ProjectEditor::projectRemoved, this,
            [this](const QUuid &projectId) { removeLocalProject(projectId, true); });
    connect(m_projectEditor.get(), &ProjectEditor::errorReported, this, &ProjectsViewModel::setMutationErrorMessage);
}

bool ProjectsViewModel::isCurrent(const ProjectMutationContext &context) const
{
    return m_gate.isCurrent(context);
}

void ProjectsViewModel::regroupAfterLocalChange(bool animated)
{
    // Only the local groups are rebuilt; the external groups are appended as last computed.
    QList<ProjectsGroup> groups =
        ProjectSidebarGrouping::localSectionGroups(m_localProjects, m_sectionEditor->sections(), m_showsEmptySections);
    groups.append(m_externalGroups);
    setGroupsAnimated(std::move(groups), animated);
}

void ProjectsViewModel::insertLocalProject(const Project &project, bool animated)
{
    // A project that ProjectSidebarGrouping does not list, or one already held locally, is not
    // added.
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
    // The shown groups are updated first, then both backing lists, so the next regroup keeps the
    // new values.
    setGroups(ProjectsGroupList::withProjectReplaced(m_groups, project));
    for (Project &local : m_localProjects) {
        if (local.id == project.id) {
            local = project;
            break;
        }
    }
    m_externalGroups = ProjectsGroupList::withProjectReplaced(std::move(m_externalGroups), project);
}

void ProjectsViewModel::removeLocalProject(const QUuid &projectId, bool animated)
{
    // Groups shown on screen keep empty local sections by the list's setting, while the external
    // backing list always drops groups left empty.
    setGroupsAnimated(ProjectsGroupList::withoutProject(m_groups, projectId, m_showsEmptySections), animated);
    publishCounts(m_counts.removeProject(projectId));
    m_localProjects.removeIf([&projectId](const Project &project) { return project.id == projectId; });
    m_externalGroups = ProjectsGroupList::withoutProject(m_externalGroups, projectId, false);
}

// --- Permission ---

bool ProjectsViewModel::canManageProject(const Project &project) const
{
    // Requires a manager, a team project, and organisation names that are present on both sides
    // and equal.
    return m_canManageLocalProjects && isTeamProject(project) && m_organizationName && project.organizationName
        && *m_organizationName == *project.organizationName;
}

bool ProjectsViewModel::refusedToMember(const Project &project, const QString &verb)
{
    const bool ownTeamProject = isTeamProject(project) && m_organizationName && project.organizationName
        && *m_organizationName == *project.organizationName;
    // Managers, and projects that are not the user's own team projects, return false;
    // canManageProject then decides whether the edit goes ahead.
    if (m_canManageLocalProjects || !ownTeamProject)
        return false;
    // The menu offers the edit to members too: a confirmed edit that silently does nothing would
    // read as done, so the sidebar says why it did not happen.
    setMutationErrorMessage(QStringLiteral("Only managers can ") + verb + u' '
                            + ProjectEditFailureTexts::quoted(project.name) + u'.');
    return true;
}

QCoro::Task<ProjectsViewModel::ProjectCreationOutcome>
ProjectsViewModel::createProject(QString name, std::optional<QString> icon, std::optional<QString> color,
                                 std::optional<QString> sectionId, QUuid creatorId, QList<QUuid> memberIds,
                                 std::optional<QList<QUuid>> idsToNotify)
{
    QPointer<ProjectsViewModel> self(this);
    const ProjectEditor::Creation created = co_await m_projectEditor->createProject(
        std::move(name), std::move(icon), std::move(color), std::move(sectionId), creatorId, std::move(memberIds),
        std::move(idsToNotify), m_organizationName, m_projectMutationSource);
    // With no project created, or the list gone, the outcome still carries whether the row was
    // written.
    if (!created.project || !self)
        co_return ProjectCreationOutcome{std::nullopt, created.rowWritten};
    // groupIdListing finds the group listing the new project, or none when it is not listed.
    co_return ProjectCreationOutcome{
        ProjectCreation{*created.project, ProjectsGroupList::groupIdListing(m_groups, created.project->id)}, true};
}

QCoro::Task<> ProjectsViewModel::renameProject(Project project, QString name)
{
    // The member refusal is shown only while no project edit is pending; while one is pending the
    // request is dropped without a message.
    if (!pendingProjectId() && refusedToMember(project, QStringLiteral("rename")))
        co_return;
    // This check also drops requests for external projects and for projects of another
    // organisation.
    if (pendingProjectId() || !canManageProject(project))
        co_return;
    co_await m_projectEditor->renameProject(std::move(project), std::move(name));
}

QCoro::Task<> ProjectsViewModel::archiveProject(Project project)
{
    if (!pendingProjectId() && refusedToMember(project, QStringLiteral("archive")))
        co_return;
    if (pendingProjectId() || !canManageProject(project))
        co_return;
    co_await m_projectEditor->archiveProject(std::move(project));
}

QCoro::Task<bool> ProjectsViewModel::deleteProject(Project project)
{
    if (!pendingProjectId() && refusedToMember(project, QStringLiteral("delete")))
        co_return false;
    if (pendingProjectId() || !canManageProject(project))
        co_return false;
    // The editor's result is returned; every refusal above returns false.
    co_return co_await m_projectEditor->deleteProject(std::move(project), m_projectMutationSource);
}

QCoro::Task<> ProjectsViewModel::moveProject(QUuid projectId, QString destinationSectionId)
{
    if (!m_canManageLocalProjects)
        co_return;
    std::optional<Project> project;
    // Only local projects are looked for, so an external project is never moved.
    for (const Project &local : m_localProjects) {
        if (local.id == projectId) {
            project = local;
            break;
        }
    }
    if (!project || !canManageProject(*project))
        co_return;
    co_await m_sectionEditor->moveProject(projectId, std::move(destinationSectionId), m_projectMutationSource);
}

// --- Sidebar sections ---

bool ProjectsViewModel::canMoveSection(const QString &sectionId, bool down) const
{
    return m_sectionEditor->canMoveSection(sectionId, down);
}

bool ProjectsViewModel::canDeleteSection(const QString &sectionId) const
{
    return m_sectionEditor->canDeleteSection(sectionId);
}

std::optional<ProjectsViewModel::SectionDeletion> ProjectsViewModel::sectionDeletion(const QString &sectionId) const
{
    // The section's current project count is passed along with its id.
    return m_sectionEditor->deletion(sectionId, ProjectsGroupList::projectCountOf(m_groups, sectionId));
}

QCoro::Task<> ProjectsViewModel::addSection(QString label)
{
    // Section edits are open only to managers; any further checks are made by the section editor.
    if (!m_canManageLocalProjects)
        co_return;
    co_await m_sectionEditor->addSection(std::move(label), m_organizationName, m_projectMutationSource);
}

QCoro::Task<> ProjectsViewModel::renameSection(QString sectionId, QString label)
{
    if (!m_canManageLocalProjects)
        co_return;
    co_await m_sectionEditor->renameSection(std::move(sectionId), std::move(label), m_projectMutationSource);
}

QCoro::Task<> ProjectsViewModel::moveSection(QString sectionId, bool down)
{
    if (!m_canManageLocalProjects)
        co_return;
    co_await m_sectionEditor->moveSection(std::move(sectionId), down, m_projectMutationSource);
}

QCoro::Task<> ProjectsViewModel::deleteSection(QString sectionId)
{
    if (!m_canManageLocalProjects)
        co_return;
    co_await m_sectionEditor->deleteSection(std::move(sectionId), m_projectMutationSource);
}

// --- Entry points for QML ---

std::optional<Project> ProjectsViewModel::projectWithIdText(const QString &projectId) const
{
    const std::optional<QUuid> id = UuidText::parse(projectId);
    // Text that does not parse as an id gives none, so each by-id entry point then does nothing.
    return id ? projectWithId(*id) : std::nullopt;
}

void ProjectsViewModel::createProjectNamed(const QString &name, const QString &icon, const QString &color,
                                           const QString &sectionId, const QStringList &memberIds)
{
    const std::optional<QUuid> creator = currentUserId();
    // Without a signed-in user nothing is created.
    if (!creator)
        return;
    QList<QUuid> members;
    for (const QString &text : memberIds) {
        // Member ids that do not parse are skipped without notice.
        if (const std::optional<QUuid> id = UuidText::parse(text))
            members.append(*id);
    }
    auto creation = createProject(name, unlessEmpty(icon), unlessEmpty(color), unlessEmpty(sectionId), *creator,
                                  std::move(members), std::nullopt);
    // The creation outcome is dropped; QML learns of the result through the list's signals and
    // state.
    start(zelvor::async::withoutResult(std::move(creation)));
}

void ProjectsViewModel::renameProjectById(const QString &projectId, const QString &name)
{
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(renameProject(*project, name));
}

void ProjectsViewModel::moveProjectById(const QString &projectId, const QString &sectionId)
{
    // The lookup covers every group, but moveProject only acts on local projects.
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(moveProject(project->id, sectionId));
}

void ProjectsViewModel::archiveProjectById(const QString &projectId)
{
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(archiveProject(*project));
}

void ProjectsViewModel::deleteProjectById(const QString &projectId)
{
    const std::optional<Project> project = projectWithIdText(projectId);
    if (!project)
        return;
    // The deletion's bool result is dropped.
    start(zelvor::async::withoutResult(deleteProject(*project)));
}

void ProjectsViewModel::addSectionNamed(const QString &label)
{
    // Section entry points pass their arguments straight through; the manager check happens inside
    // each coroutine.
    start(addSection(label));
}

void ProjectsViewModel::renameSectionById(const QString &sectionId, const QString &label)
{
    start(renameSection(sectionId, label));
}

void ProjectsViewModel::moveSectionById(const QString &sectionId, bool down)
{
    start(moveSection(sectionId, down));
}

void ProjectsViewModel::deleteSectionById(const QString &sectionId)
{
    start(deleteSection(sectionId));
}

#include "moc_ProjectsViewModel.cpp"
