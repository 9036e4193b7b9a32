#include "viewmodels/projects/ProjectsViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/session/TasksRealtimeService.h"
#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectsServices.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

ProjectsViewModel::ProjectsViewModel(TaskPageEnvironment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_services(std::make_shared<ProjectsServices>(*m_environment.client)), m_rows(new ProjectsSidebarRowModel(this))
{
    // The consumer ends with this object: the connection goes when it does.
    if (m_environment.realtime)
        connect(m_environment.realtime, &TasksRealtimeService::events, this, &ProjectsViewModel::handleRealtimeEvent);
}

ProjectsViewModel::~ProjectsViewModel() = default;

// --- Published state ---

void ProjectsViewModel::setGroups(QList<ProjectsGroup> groups)
{
    if (m_groups == groups)
        return;
    m_groups = std::move(groups);
    publishRows();
    emit groupsChanged();
}

void ProjectsViewModel::setGroupsAnimated(QList<ProjectsGroup> groups, bool animated)
{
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

void ProjectsViewModel::setCounts(QHash<QUuid, int> active, QHash<QUuid, int> overdue)
{
    if (m_activeTaskCounts == active && m_overdueTaskCounts == overdue)
        return;
    m_activeTaskCounts = std::move(active);
    m_overdueTaskCounts = std::move(overdue);
    publishRows();
    emit countsChanged();
}

void ProjectsViewModel::setPendingProjectId(const std::optional<QUuid> &id)
{
    if (m_pendingProjectId == id)
        return;
    m_pendingProjectId = id;
    emit pendingProjectIdChanged();
}

void ProjectsViewModel::setPendingSectionId(const std::optional<QString> &id)
{
    if (m_pendingSectionId == id)
        return;
    m_pendingSectionId = id;
    emit pendingSectionIdChanged();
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

void ProjectsViewModel::setSections(QList<SidebarSection> sections)
{
    if (m_sections == sections)
        return;
    m_sections = std::move(sections);
    emit sectionsChanged();
}

void ProjectsViewModel::setOrganizationName(const std::optional<QString> &name)
{
    m_organizationName = name;
}

void ProjectsViewModel::setProjectMutationSource(std::optional<ProjectMutationSource> source)
{
    m_projectMutationSource = std::move(source);
}

QString ProjectsViewModel::pendingProjectIdText() const
{
    return m_pendingProjectId ? m_pendingProjectId->toString(QUuid::WithoutBraces).toUpper() : QString();
}

void ProjectsViewModel::publishRows()
{
    QList<ProjectsSidebarRow> rows;
    QHash<QString, int> headingUses;
    for (const ProjectsGroup &group : m_groups) {
        // Two organisations whose names differ only in letter case share a group id.
        const int use = headingUses[group.id]++;
        QString key = QStringLiteral("group:") + group.id;
        if (use > 0)
            key += u'#' + QString::number(use);
        const int projectCount = static_cast<int>(group.projects.size());
        rows.append({key, group.id, group.label, group.isExternal, projectCount, std::nullopt, 0, 0});
        for (const Project &project : group.projects) {
            rows.append({QStringLiteral("project:") + project.id.toString(QUuid::WithoutBraces), group.id, group.label,
                         group.isExternal, projectCount, project, m_activeTaskCounts.value(project.id),
                         m_overdueTaskCounts.value(project.id)});
        }
    }
    m_rows->setRows(std::move(rows));
}

// --- Loading ---

QCoro::Task<> ProjectsViewModel::loadIfNeeded()
{
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load(false);
}

ProjectsViewModel::PreparedProjects
ProjectsViewModel::prepareProjects(const QList<Project> &fetched, std::optional<quint64> baseRevision,
                                   const std::optional<ProjectMutationSource> &source,
                                   const std::optional<QString> &organization) const
{
    const QList<Project> projects = source && baseRevision ? source->reconcile(fetched, *baseRevision) : fetched;
    ProjectSidebarGrouping::Split split = ProjectSidebarGrouping::split(projects, organization);
    return {std::move(split.local), ProjectSidebarGrouping::externalGroups(split.external)};
}

QCoro::Task<> ProjectsViewModel::load(bool force)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const quint64 epoch = m_environment.authorizationEpoch();
    const quint64 generation = m_loadGeneration;
    const std::optional<QUuid> user = currentUserId();
    if (!user) {
        setCanManageLocalProjects(false);
        setLoadState(LoadState::error(QStringLiteral("Not signed in.")));
        co_return;
    }
    const ProjectMutationContext context{*user, generation, epoch};
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    const std::optional<quint64> projectBase = ledger ? ledger->fetchRevision() : std::nullopt;
    setLoadState(LoadState::loading());

    const auto fail = [&](const std::exception_ptr &error) {
        if (!self || !isCurrent(context))
            return;
        setCanManageLocalProjects(false);
        if (const std::optional<QString> message = userFacingMessage(error))
            setLoadState(LoadState::error(*message));
    };

    std::optional<Profile> profile;
    QList<Project> fetched;
    // Both fetches run side by side; a failure of either is the load's, once both have ended.
    QCoro::Task<Profile> profileFetch = services->profiles.fetchProfile(*user);
    QCoro::Task<QList<Project>> projectsFetch = services->projects.fetchActiveProjects();
    std::exception_ptr failure;
    try {
        profile = co_await std::move(profileFetch);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        fetched = co_await std::move(projectsFetch);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure) {
        fail(failure);
        co_return;
    }
    if (!self || !isCurrent(context))
        co_return;

    const std::optional<QString> organization = profile->organizationName;
    PreparedProjects prepared = prepareProjects(fetched, projectBase, ledger, organization);
    const bool fetchesSections = organization && (!prepared.local.isEmpty() || m_showsEmptySections);
    QList<SidebarSection> sections;
    if (fetchesSections) {
        const std::optional<quint64> sectionBase = ledger ? ledger->sectionFetchRevision() : std::nullopt;
        try {
            sections = co_await services->sections.fetchSections();
        } catch (...) {
            fail(std::current_exception());
            co_return;
        }
        if (!self || !isCurrent(context))
            co_return;
        // Ledger changes recorded while the sections were fetched are replayed too.
        prepared = prepareProjects(fetched, projectBase, ledger, organization);
        if (!prepared.local.isEmpty() || m_showsEmptySections) {
            if (ledger && sectionBase)
                sections = ledger->reconcileSections(sections, *sectionBase);
        } else {
            sections.clear();
        }
    }

    setCanManageLocalProjects(isActiveManager(profile));
    setOrganizationName(organization);
    m_localProjects = prepared.local;
    m_externalGroups = prepared.external;
    setSections(sections);
    QList<ProjectsGroup> groups;
    if (organization && (!m_localProjects.isEmpty() || m_showsEmptySections))
        groups = ProjectSidebarGrouping::localSectionGroups(m_localProjects, m_sections, m_showsEmptySections);
    else if (!organization)
        groups = ProjectSidebarGrouping::flatGroups(m_localProjects);
    groups.append(m_externalGroups);
    setGroups(std::move(groups));
    setLoadState(LoadState::loaded());

    co_await refreshTaskCounts(listedProjectIds(), force, generation);
}

void ProjectsViewModel::reset()
{
    setGroups({});
    setSections({});
    m_localProjects.clear();
    m_externalGroups.clear();
    setOrganizationName(std::nullopt);
    setCounts({}, {});
    m_countedTaskProject.clear();
    m_countedTaskOverdue.clear();
    ++m_loadGeneration;
    m_projectMutationSource.reset();
    m_pendingMutationToken.reset();
    setPendingProjectId(std::nullopt);
    setPendingSectionId(std::nullopt);
    setMutationErrorMessage(std::nullopt);
    setCanManageLocalProjects(false);
    setLoadState(LoadState::idle());
}

void ProjectsViewModel::startForcedLoad()
{
    zelvor::async::runInBackground(load(true), AppLog::ui());
}

void ProjectsViewModel::handleRealtimeEvent(const TaskRealtimeEvent &event)
{
    if (event.kind == TaskRealtimeEvent::Kind::authorizationInvalidated) {
        reset();
        setLoadState(LoadState::loading());
        if (!m_source)
            startForcedLoad();
        return;
    }
    if (m_source)
        return; // the store applies the rows and the shell applies its projects again
    switch (event.kind) {
    case TaskRealtimeEvent::Kind::upserted:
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
    setCanManageLocalProjects(isActiveManager(profile));
    setOrganizationName(organization);
    ProjectSidebarGrouping::Split split = ProjectSidebarGrouping::split(projects, organization);
    m_localProjects = std::move(split.local);
    m_externalGroups = ProjectSidebarGrouping::externalGroups(split.external);
    QList<ProjectsGroup> groups = m_sections.isEmpty()
        ? ProjectSidebarGrouping::flatGroups(m_localProjects)
        : ProjectSidebarGrouping::localSectionGroups(m_localProjects, m_sections, m_showsEmptySections);
    groups.append(m_externalGroups);
    setGroups(std::move(groups));
    hydrate();
}

std::optional<SidebarSection> ProjectsViewModel::editableSection(const QString &groupId, bool isExternal) const
{
    if (!m_canManageLocalProjects || isExternal || groupId == ProjectSidebarGrouping::flatGroupId)
        return std::nullopt;
    const int index = sectionIndex(groupId);
    return index < 0 ? std::nullopt : std::optional<SidebarSection>(m_sections[index]);
}

std::optional<Project> ProjectsViewModel::projectWithId(const QUuid &projectId) const
{
    for (const ProjectsGroup &group : m_groups) {
        for (const Project &project : group.projects) {
            if (project.id == projectId)
                return project;
        }
    }
    return std::nullopt;
}

int ProjectsViewModel::sectionIndex(const QString &sectionId) const
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].id == sectionId)
            return i;
    }
    return -1;
}

QList<QUuid> ProjectsViewModel::listedProjectIds() const
{
    QList<QUuid> ids;
    for (const ProjectsGroup &group : m_groups) {
        for (const Project &project : group.projects)
            ids.append(project.id);
    }
    return ids;
}

// --- Counts ---

QCoro::Task<> ProjectsViewModel::refreshTaskCounts(QList<QUuid> projectIds, bool force, quint64 generation)
{
    QPointer<ProjectsViewModel> self(this);
    const quint64 epoch = m_environment.authorizationEpoch();
    if (projectIds.isEmpty()) {
        setCounts({}, {});
        m_countedTaskProject.clear();
        m_countedTaskOverdue.clear();
        co_return;
    }
    const auto stillCurrent = [&] {
        return self && m_environment.authorizationEpoch() == epoch && m_loadGeneration == generation;
    };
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
        recountTasks(*tasks, projectIds);
        co_return;
    }
    QHash<QUuid, int> zeros;
    for (const QUuid &id : projectIds)
        zeros.insert(id, 0);
    setCounts(zeros, zeros);
    m_countedTaskProject.clear();
    m_countedTaskOverdue.clear();
}

void ProjectsViewModel::hydrate()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (snapshot.isReady)
        recountTasks(snapshot.activeTasks.toList(), listedProjectIds());
}

void ProjectsViewModel::recountTasks(const QList<TaskItem> &tasks, const QList<QUuid> &projectIds)
{
    QHash<QUuid, int> active;
    QHash<QUuid, int> overdue;
    for (const QUuid &id : projectIds) {
        active.insert(id, 0);
        overdue.insert(id, 0);
    }
    QHash<QUuid, QUuid> countedProject;
    QHash<QUuid, bool> countedOverdue;
    const Timestamp now = m_environment.calendar.now();
    for (const TaskItem &task : tasks) {
        auto found = active.find(task.projectId);
        if (found == active.end())
            continue;
        ++*found;
        countedProject.insert(task.id, task.projectId);
        const bool isOverdue = isTaskOverdue(task, now);
        countedOverdue.insert(task.id, isOverdue);
        if (isOverdue)
            ++overdue[task.projectId];
    }
    setCounts(std::move(active), std::move(overdue));
    m_countedTaskProject = std::move(countedProject);
    m_countedTaskOverdue = std::move(countedOverdue);
}

bool ProjectsViewModel::isTaskOverdue(const TaskItem &task, Timestamp now) const
{
    if (!currentUserId() || !task.dueDate)
        return false;
    const CalendarContext &calendar = m_environment.calendar;
    return calendar.startOfDay(*task.dueDate) < calendar.startOfDay(now);
}

namespace {

void decrement(QHash<QUuid, int> &counts, const QUuid &id)
{
    counts.insert(id, std::max(0, counts.value(id) - 1));
}

} // namespace

void ProjectsViewModel::countChangedTask(const TaskItem &task)
{
    const QUuid &project = task.projectId;
    const bool counts = m_activeTaskCounts.contains(project) && task.isOpen();
    const bool overdue = counts && isTaskOverdue(task, m_environment.calendar.now());
    const std::optional<QUuid> previous = m_countedTaskProject.contains(task.id)
        ? std::optional<QUuid>(m_countedTaskProject.value(task.id))
        : std::nullopt;
    const bool wasOverdue = m_countedTaskOverdue.value(task.id, false);
    QHash<QUuid, int> active = m_activeTaskCounts;
    QHash<QUuid, int> overdueCounts = m_overdueTaskCounts;

    if (!previous) {
        if (!counts)
            return;
        active[project] += 1;
        if (overdue)
            overdueCounts[project] += 1;
        m_countedTaskProject.insert(task.id, project);
        m_countedTaskOverdue.insert(task.id, overdue);
    } else if (counts && *previous != project) {
        decrement(active, *previous);
        active[project] += 1;
        if (wasOverdue)
            decrement(overdueCounts, *previous);
        if (overdue)
            overdueCounts[project] += 1;
        m_countedTaskProject.insert(task.id, project);
        m_countedTaskOverdue.insert(task.id, overdue);
    } else if (counts) {
        if (overdue != wasOverdue) {
            if (overdue)
                overdueCounts[project] += 1;
            else
                decrement(overdueCounts, project);
        }
        m_countedTaskOverdue.insert(task.id, overdue);
    } else {
        decrement(active, *previous);
        if (wasOverdue)
            decrement(overdueCounts, *previous);
        m_countedTaskProject.remove(task.id);
        m_countedTaskOverdue.remove(task.id);
    }
    setCounts(std::move(active), std::move(overdueCounts));
}

void ProjectsViewModel::countRemovedTask(const QUuid &taskId)
{
    auto found = m_countedTaskProject.find(taskId);
    if (found == m_countedTaskProject.end())
        return;
    const QUuid previous = *found;
    m_countedTaskProject.erase(found);
    const bool wasOverdue = m_countedTaskOverdue.take(taskId);
    QHash<QUuid, int> active = m_activeTaskCounts;
    QHash<QUuid, int> overdue = m_overdueTaskCounts;
    decrement(active, previous);
    if (wasOverdue)
        decrement(overdue, previous);
    setCounts(std::move(active), std::move(overdue));
}
