/*
 * Holds one quick-add draft (title, notes, project, assignees, due date, recurrence and pipeline
 * people) and submits it as a task. Projects come either from a task store source, read by hydrate
 * after a refresh, or from the backend when no source is set. Choosing a project runs
 * reconcilePeople, which drops people the project does not allow. submit follows one of two paths.
 * A locked lane creates the task and its rank in one call. Otherwise submit validates pipeline
 * targets, creates the task, logs and notifies, then places the task in each pipeline. After each
 * await a QPointer check guards state, since the model may be destroyed while waiting.
 */
#include "viewmodels/quickadd/QuickAddViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/ActivityLogWriter.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/PersonalTabBadgeInputChannel.h"
#include "services/domain/TaskEditActivityTexts.h"
#include "services/tasks/PipelineRankStore.h"
#include "viewmodels/quickadd/QuickAddProjectRules.h"
#include "viewmodels/quickadd/QuickAddStandaloneLoad.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

const QString pipelineUnavailable =
    QStringLiteral("That Pipeline is no longer available. Check the assignee and try again.");

// Rethrowing is how an exception_ptr is inspected. A std::exception shows its own message;
// anything else shows the generic text.
QString failureMessage(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Something went wrong. Try again.");
    }
}

QSet<QUuid> idSet(const QList<QUuid> &ids)
{
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

} // namespace

// The repositories dereference the client, and the directory's changed signal is connected here,
// so both services must be set. Directory changes pass through a 150 ms throttle before
// directoryChanged is emitted.
QuickAddViewModel::QuickAddViewModel(QuickAddServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_tasksRepo(*m_services.client),
      m_pipelineRanksRepo(*m_services.client, m_services.currentUserId),
      m_directoryThrottle(std::chrono::milliseconds(150))
{
    connect(&m_directoryThrottle, &zelvor::async::Throttler::fired, this, &QuickAddViewModel::directoryChanged);
    connect(m_services.directory, &DirectoryStore::changed, &m_directoryThrottle, &zelvor::async::Throttler::submit);
}

QuickAddViewModel::~QuickAddViewModel() = default;

void QuickAddViewModel::hydrate()
{
    // With no source there is nothing to read; a standalone load fills the same fields itself.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    bool peopleInputs = false;
    // Projects and organization are taken only from a ready snapshot, and peopleInputsChanged
    // fires only when either one actually differs.
    if (snapshot.isReady) {
        QList<Project> projects = QuickAddProjectRules::pickerProjects(
            snapshot.projects, snapshot.orgName, m_services.currentUserId(), m_personalProjectId, m_pipelineLaneUserId);
        peopleInputs = projects != m_projects || snapshot.orgName != m_userOrgName;
        m_userOrgName = snapshot.orgName;
        m_projects = std::move(projects);
        m_loadState = TaskViewLoadState::loaded();
    }
    // The failure check comes after the ready branch, so a snapshot that is both ready and failed
    // ends in the error state.
    if (snapshot.failure)
        m_loadState = TaskViewLoadState::error(*snapshot.failure);
    emit changed();
    if (peopleInputs)
        emit peopleInputsChanged();
}

QCoro::Task<> QuickAddViewModel::loadIfNeeded()
{
    // A draft that is loading or already loaded is left alone, while idle and error states load
    // again.
    if (m_loadState.is(TaskViewLoadState::Kind::loading) || m_loadState.is(TaskViewLoadState::Kind::loaded))
        co_return;
    co_await load();
}

QCoro::Task<> QuickAddViewModel::load()
{
    if (!m_source) {
        co_await loadStandalone();
        co_return;
    }
    // Only an idle draft switches to loading, so an earlier error stays shown during the refresh
    // until hydrate replaces it.
    if (m_loadState.is(TaskViewLoadState::Kind::idle))
        setLoadState(TaskViewLoadState::loading());
    QPointer<QuickAddViewModel> self(this);
    // The source is copied into the frame before the await. Afterwards, only the QPointer tells
    // whether hydrate may still run.
    const TaskStoreSource source = *m_source;
    co_await source.refresh(false);
    if (self)
        hydrate();
}

QCoro::Task<> QuickAddViewModel::loadStandalone()
{
    const std::optional<QUuid> userId = m_services.currentUserId();
    if (!userId) {
        setLoadState(TaskViewLoadState::error(QStringLiteral("Not signed in.")));
        co_return;
    }
    setLoadState(TaskViewLoadState::loading());
    QPointer<QuickAddViewModel> self(this);
    std::exception_ptr failure;
    std::optional<QuickAddStandaloneLoad> fetched;
    try {
        fetched = co_await QuickAddStandaloneLoad::fetch(*m_services.client, *userId);
    } catch (...) {
        failure = std::current_exception();
    }
    // The model may have been destroyed during the fetch, and then nothing may be touched.
    if (!self)
        co_return;
    if (failure) {
        // A cancelled load stays loading and shows nothing.
        if (!isCancellationError(failure))
            setLoadState(TaskViewLoadState::error(failureMessage(failure)));
        co_return;
    }
    // The organization here comes from the fetched profile rather than from a snapshot.
    const bool peopleInputs = fetched->profile.organizationName != m_userOrgName;
    m_userOrgName = fetched->profile.organizationName;
    QList<Project> offered = QuickAddProjectRules::pickerProjects(fetched->projects, m_userOrgName, userId,
                                                                  m_personalProjectId, m_pipelineLaneUserId);
    const bool projectsChanged = offered != m_projects;
    m_projects = std::move(offered);
    m_sidebarSections = std::move(fetched->sections);
    setLoadState(TaskViewLoadState::loaded());
    emit changed();
    if (peopleInputs || projectsChanged)
        emit peopleInputsChanged();
    // Members of every offered project are gathered into one set and prefetched in the background,
    // so names are on hand for suggestions without holding up the load.
    QSet<QUuid> members;
    for (const Project &project : std::as_const(m_projects)) {
        for (const QUuid &member : project.memberIds.value_or(QList<QUuid>{}))
            members.insert(member);
    }
    zelvor::async::runInBackground(directory().prefetchProfiles(members));
}

void QuickAddViewModel::setTitle(const QString &title)
{
    // Each setter ignores an equal value, so signals fire only on a real change. Title and notes
    // emit textChanged, and the other fields emit changed.
    if (title == m_title)
        return;
    m_title = title;
    emit textChanged();
}

void QuickAddViewModel::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    emit textChanged();
}

void QuickAddViewModel::setAssigneeIds(QList<QUuid> ids)
{
    if (ids == m_assigneeIds)
        return;
    m_assigneeIds = std::move(ids);
    emit changed();
}

void QuickAddViewModel::setDueDate(std::optional<Timestamp> dueDate)
{
    if (dueDate == m_dueDate)
        return;
    m_dueDate = dueDate;
    emit changed();
}

void QuickAddViewModel::setRecurrenceFrequency(std::optional<TaskRecurrenceFrequency> frequency)
{
    if (frequency == m_recurrence)
        return;
    m_recurrence = frequency;
    emit changed();
}

void QuickAddViewModel::setPipelineUserIds(QList<QUuid> ids)
{
    if (ids == m_pipelineUserIds)
        return;
    m_pipelineUserIds = std::move(ids);
    emit changed();
}

std::optional<Project> QuickAddViewModel::selectedProject() const
{
    if (!m_projectId)
        return std::nullopt;
    for (const Project &project : m_projects) {
        if (project.id == *m_projectId)
            return project;
    }
    return std::nullopt;
}

bool QuickAddViewModel::isExternal(const Project &project) const
{
    // A project is external only when both organizations are known, the project's is non-empty and
    // the two differ. A project or user without an organization is never external.
    return project.organizationName && !project.organizationName->isEmpty() && m_userOrgName
        && *project.organizationName != *m_userOrgName;
}

void QuickAddViewModel::selectProject(const QUuid &projectId)
{
    // The id is stored even if no offered project matches it. In that case reconcilePeople returns
    // early and the people stay as they were.
    m_projectId = projectId;
    reconcilePeople();
    emit changed();
    emit peopleInputsChanged();
}

void QuickAddViewModel::reconcilePeople()
{
    const std::optional<Project> project = selectedProject();
    if (!project)
        return;
    // A locked lane overrides everything else: the lane user becomes the sole assignee and the
    // sole pipeline person.
    if (m_pipelineLaneUserId) {
        m_assigneeIds = {*m_pipelineLaneUserId};
        m_pipelineUserIds = {*m_pipelineLaneUserId};
        m_droppedAssignees.clear();
        return;
    }
    const bool personal = isPersonalProject(*project);
    QSet<QUuid> allowed;
    // For a personal project the allowed set stays empty, so every assignee is dropped.
    if (!personal) {
        for (const Profile &profile : directory().assignableProfiles(*project))
            allowed.insert(profile.id);
    }
    QList<QUuid> kept;
    m_droppedAssignees.clear();
    for (const QUuid &id : std::as_const(m_assigneeIds)) {
        if (allowed.contains(id)) {
            kept.append(id);
            continue;
        }
        // A dropped assignee is remembered only when the directory knows the profile. An unknown
        // id simply disappears.
        const auto known = directory().profilesById().constFind(id);
        if (known != directory().profilesById().cend())
            m_droppedAssignees.append(*known);
    }
    m_assigneeIds = kept;
    QSet<QUuid> targets;
    for (const Profile &profile : laneCandidates(*project))
        targets.insert(profile.id);
    QList<QUuid> placed;
    // A pipeline person stays only while also allowed as an assignee and offered as a lane target.
    // When the viewer may not fill lanes, laneCandidates is empty and every pipeline person is
    // dropped.
    for (const QUuid &id : std::as_const(m_pipelineUserIds)) {
        if (allowed.contains(id) && targets.contains(id))
            placed.append(id);
    }
    m_pipelineUserIds = placed;
}

void QuickAddViewModel::lockToPersonalProject(const QUuid &projectId)
{
    // Locking clears the people but leaves the project list alone. The lock narrows the projects
    // through pickerProjects at the next hydrate or load.
    m_personalProjectId = projectId;
    m_assigneeIds.clear();
    m_pipelineUserIds.clear();
    m_droppedAssignees.clear();
    emit changed();
}

void QuickAddViewModel::lockToPipelineLane(const QUuid &userId)
{
    m_pipelineLaneUserId = userId;
    // A lane lock clears any personal lock, because pickerProjects would otherwise let the
    // personal one win.
    m_personalProjectId.reset();
    m_assigneeIds = {userId};
    m_pipelineUserIds = {userId};
    m_droppedAssignees.clear();
    emit changed();
}

QList<Profile> QuickAddViewModel::assignableProfiles() const
{
    const std::optional<Project> project = selectedProject();
    if (!project || isPersonalProject(*project))
        return {};
    return directory().assignableProfiles(*project);
}

QList<Profile> QuickAddViewModel::assigneeCandidates() const
{
    // With a project chosen, only its assignable people count. Otherwise the candidates are the
    // union over every non-personal offered project, deduplicated by id and sorted by
    // profileOrderLess.
    if (m_projectId)
        return assignableProfiles();
    QHash<QUuid, Profile> byId;
    const std::optional<Profile> &viewer = directory().currentUserProfile();
    for (const Project &project : m_projects) {
        if (isPersonalProject(project))
            continue;
        QList<Profile> members = directory().projectMembers(project);
        // For a project the viewer manages, the member list is widened by
        // addingOrganizationMembers before it is merged.
        if (currentUserManagesProject(project, viewer))
            members = directory().addingOrganizationMembers(project, members);
        for (const Profile &member : std::as_const(members))
            byId.insert(member.id, member);
    }
    QList<Profile> people = byId.values();
    std::sort(people.begin(), people.end(), profileOrderLess);
    return people;
}

QList<Profile> QuickAddViewModel::laneCandidates(const Project &project) const
{
    // The directory also offers lanes to a manager whose status is unset, but the rank store
    // refuses every placement unless the manager is active: offering them would only fail.
    if (!QuickAddProjectRules::mayFillLanes(directory().currentUserProfile()))
        return {};
    return directory().pipelineTargets(project);
}

void QuickAddViewModel::prunePipelineUsers()
{
    if (m_pipelineUserIds.isEmpty())
        return;
    // Pipeline people are kept only while they are still assignees. Going through
    // setPipelineUserIds means changed fires only if the list actually shrinks.
    const QSet<QUuid> assigned = idSet(m_assigneeIds);
    QList<QUuid> kept;
    for (const QUuid &id : std::as_const(m_pipelineUserIds)) {
        if (assigned.contains(id))
            kept.append(id);
    }
    setPipelineUserIds(kept);
}

bool QuickAddViewModel::canSubmit() const
{
    // Requires a chosen project, a title with non-space text, and no submission already under way.
    return !m_isSubmitting && m_projectId && !m_title.trimmed().isEmpty();
}

QCoro::Task<QuickAddSubmission> QuickAddViewModel::submit(int position, bool atTop)
{
    if (!canSubmit())
        co_return QuickAddSubmission{};
    const std::optional<QUuid> userId = m_services.currentUserId();
    const std::optional<Project> project = selectedProject();
    if (!userId || !project)
        co_return QuickAddSubmission{};
    const bool personal = isPersonalProject(*project);
    // A personal project takes no people, so any leftovers are cleared from the draft and changed
    // is emitted before sending.
    if (personal && (!m_assigneeIds.isEmpty() || !m_pipelineUserIds.isEmpty())) {
        m_assigneeIds.clear();
        m_pipelineUserIds.clear();
        emit changed();
    }
    // The values are copied before the first await, so edits made while the request runs do not
    // change what is sent.
    const QList<QUuid> assignees = personal ? QList<QUuid>{} : m_assigneeIds;
    const QList<QUuid> pipelinePeople = personal ? QList<QUuid>{} : m_pipelineUserIds;
    const QString title = m_title.trimmed();
    const QString trimmedNotes = m_notes.trimmed();
    const std::optional<QString> notes = trimmedNotes.isEmpty() ? std::nullopt : std::optional(trimmedNotes);
    setSubmitting(true);
    QPointer<QuickAddViewModel> self(this);

    // The lane path skips both target validation and topPosition, and the lane call takes no
    // position.
    if (m_pipelineLaneUserId) {
        QuickAddSubmission created =
            co_await createInPipelineLane(*project, *m_pipelineLaneUserId, title, notes, *userId);
        if (self)
            setSubmitting(false);
        co_return created;
    }

    // An empty result stops the submission with pipelineUnavailable before any task is created.
    const std::optional<QList<QUuid>> targets =
        co_await m_services.pipelineRanks->validatedPipelineTargets(*project, assignees, pipelinePeople);
    if (!self)
        co_return QuickAddSubmission{};
    if (!targets) {
        setLoadState(TaskViewLoadState::error(pipelineUnavailable));
        setSubmitting(false);
        co_return QuickAddSubmission{};
    }

    // With atTop the given position is ignored and the task goes one above the project's smallest
    // known position, or to 0 when there is no source.
    const int rowPosition = atTop ? topPosition(project->id) : position;
    std::optional<TaskItem> task;
    std::exception_ptr failure;
    try {
        task = co_await m_tasksRepo.createTask(title, *project, assignees, rowPosition, m_dueDate, notes, m_recurrence);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the model died during creation, whatever task came back is still returned, but it is not
    // logged, notified or placed.
    if (!self)
        co_return QuickAddSubmission{task, 0};
    if (failure) {
        fail(failure);
        setSubmitting(false);
        co_return QuickAddSubmission{};
    }

    // The store learns of the task at once, so lists can show it before any refresh.
    if (m_source)
        m_source->upsert(*task);
    logCreation(*task, *userId, assignees);
    // The notification runs in the background without being awaited. Previous assignees are empty
    // because the task is new.
    if (m_services.notifications)
        zelvor::async::runInBackground(
            m_services.notifications->notifyAssignmentChanges(*task, QList<QUuid>(), assignees, *userId, false));
    // Placement comes after creation, so a failed placement leaves the task in place and is
    // reported only in the count.
    const int failed = co_await placeInPipelines(*task, *targets);
    if (!self)
        co_return QuickAddSubmission{task, failed};
    m_lastCreated = task;
    setSubmitting(false);
    co_return QuickAddSubmission{task, failed};
}

void QuickAddViewModel::logCreation(const TaskItem &task, const QUuid &userId, const QList<QUuid> &assignees) const
{
    ActivityLogWriter *log = m_services.activityLog;
    if (!log)
        return;
    // Writes one entry for the creation and one for each assignee change text. Nothing is written
    // when there is no activity log.
    log->log(userId, QStringLiteral("created task"), ActivityEvent::TargetType::task, task.id, task.title);
    // Names come from the directory as it stands; a person it does not know yet reads "Someone".
    for (const QString &text : assigneeChangeTexts({}, assignees, userId, directory().profilesById()))
        log->log(userId, text, ActivityEvent::TargetType::task, task.id, task.title);
}

// Users are placed one after another, each call awaited in turn. Afterwards the store receives the
// rank store's full rank list, but only while the model and a source remain.
QCoro::Task<int> QuickAddViewModel::placeInPipelines(TaskItem task, QList<QUuid> userIds)
{
    if (userIds.isEmpty())
        co_return 0;
    QPointer<QuickAddViewModel> self(this);
    PipelineRankStore *ranks = m_services.pipelineRanks;
    int failed = 0;
    for (const QUuid &userId : std::as_const(userIds)) {
        const bool placed = co_await ranks->addToPipeline(task, userId);
        if (!placed)
            ++failed;
    }
    if (self && m_source)
        m_source->syncRanks(ranks->ranks());
    if (failed > 0)
        qCCritical(AppLog::ui()).noquote() << QStringLiteral("Task created but one or more Pipeline placements failed");
    co_return failed;
}

QCoro::Task<QuickAddSubmission> QuickAddViewModel::createInPipelineLane(Project project, QUuid laneUserId,
                                                                        QString title, std::optional<QString> notes,
                                                                        QUuid userId)
{
    // The draft is set to the lane user before the call, so the view shows who the task goes to
    // while the request runs.
    setAssigneeIds(QList<QUuid>(1, laneUserId));
    setPipelineUserIds(QList<QUuid>(1, laneUserId));
    QPointer<QuickAddViewModel> self(this);
    std::optional<PipelineLaneCreation> created;
    std::exception_ptr failure;
    try {
        created = co_await m_pipelineRanksRepo.createTaskInPipelineLane(project.id, title, laneUserId, m_dueDate, notes,
                                                                        m_recurrence);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return QuickAddSubmission{};
    if (failure) {
        fail(failure);
        if (!isCancellationError(failure) && m_source) {
            // The procedure may have created the task and its rank although its answer was
            // refused: the store learns of them now, so a retry does not add a second task.
            const TaskViewLoadState error = m_loadState;
            const TaskStoreSource source = *m_source;
            co_await source.refresh(true);
            if (self)
                setLoadState(error);
        }
        co_return QuickAddSubmission{};
    }

    const TaskItem &task = created->task;
    // Braced lists inside a coroutine's expressions trip g++ 12: the lists are named first.
    const QList<QUuid> lane(1, laneUserId);
    const QSet<QUuid> laneSet(lane.cbegin(), lane.cend());
    const QList<QUuid> nobody;
    if (m_source) {
        m_source->upsert(task);
        // The store's ranks are rebuilt without any rank for the same task and user, and then the
        // created rank is appended. That way the pair never appears twice.
        QList<TaskPipelineRank> ranks;
        for (const TaskPipelineRank &rank : m_source->snapshot().pipelineRanks) {
            if (rank.taskId != created->rank.taskId || rank.userId != created->rank.userId)
                ranks.append(rank);
        }
        ranks.append(created->rank);
        m_source->syncRanks(ranks);
    }
    if (m_services.badgeInputs)
        m_services.badgeInputs->send(PersonalTabBadgeInputChange::pipeline(laneSet));
    // This prefetch is awaited so that the lane user's name is known when logCreation writes the
    // assignee texts.
    co_await directory().prefetchProfiles(laneSet);
    if (!self)
        co_return QuickAddSubmission{task, 0};
    logCreation(task, userId, lane);
    if (m_services.activityLog)
        m_services.activityLog->log(userId, QStringLiteral("added to pipeline"), ActivityEvent::TargetType::task,
                                    task.id, task.title);
    if (m_services.notifications) {
        zelvor::async::runInBackground(
            m_services.notifications->notifyAssignmentChanges(task, nobody, lane, userId, false));
        zelvor::async::runInBackground(m_services.notifications->notifyPipelinePlaced(task.id, laneUserId, userId));
    }
    m_lastCreated = task;
    co_return QuickAddSubmission{task, 0};
}

void QuickAddViewModel::fail(const std::exception_ptr &failure)
{
    // A cancelled submission is the user's own doing: it is neither shown nor logged.
    if (isCancellationError(failure))
        return;
    qCWarning(AppLog::ui()).noquote() << QStringLiteral("Quick add failed: ") + zelvor::logging::exceptionText(failure);
    setLoadState(TaskViewLoadState::error(failureMessage(failure)));
}

void QuickAddViewModel::setLoadState(TaskViewLoadState state)
{
    // Equal states are ignored, so changed fires only on a real transition.
    if (state == m_loadState)
        return;
    m_loadState = std::move(state);
    emit changed();
}

void QuickAddViewModel::setSubmitting(bool submitting)
{
    if (submitting == m_isSubmitting)
        return;
    m_isSubmitting = submitting;
    emit changed();
}

int QuickAddViewModel::topPosition(const QUuid &projectId) const
{
    // With no source, no positions are known and the top is 0.
    if (!m_source)
        return 0;
    return QuickAddProjectRules::topPosition(m_source->snapshot(), projectId);
}

#include "moc_QuickAddViewModel.cpp"
