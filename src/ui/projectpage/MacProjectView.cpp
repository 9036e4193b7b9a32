#include "ui/projectpage/MacProjectView.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/LinkRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacProjectColumn.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "ui/shell/MacShellSession.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksPageTexts.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectMilestoneDates.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QPointer>

#include <QtGui/QDesktopServices>
#include <algorithm>

using zelvor::logging::AppLog;

MacProjectView::MacProjectView(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_store(parts.store),
      m_directory(parts.directory), m_projectMemory(parts.projectMemory), m_taskMemory(parts.taskMemory),
      m_session(parts.session),
      m_column(new MacProjectColumnModel(*m_model->activeRows(), *m_model->completedRows(), *this, this)),
      m_links(new MacProjectLinkListModel(this)), m_notes(new MacProjectNotesCard(*m_model, this)),
      m_memberStack(new MacMemberAvatarStack(this)),
      m_milestonePicker(new MacMilestoneDatePicker(m_model->calendar(), this)), m_toast(new MacTasksPageToast(this))
{
    // Read once per page: reopening a project reads them again.
    const QUuid projectId = m_model->project().id;
    if (m_projectMemory)
        m_collapsed = m_projectMemory->collapsedSections(m_userId, projectId);
    if (m_taskMemory) {
        m_hidesTaskUpdates = m_taskMemory->hidesTaskUpdates(m_userId);
        m_hidesTrackers = m_taskMemory->hidesTrackers(m_userId);
    }
    if (m_store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_store, *m_model);
    m_links->setProject(m_model->project());
    m_wasSelectMode = m_model->isSelectMode();
    connect(m_toast, &MacTasksPageToast::changed, this, &MacProjectView::statusChanged);
    connect(&m_expansion, &MacTaskExpansion::expansionChanged, this, [this] { m_column->refreshTaskRows(); });
    followModel();
    followMemberStack();
    connect(m_milestonePicker, &MacMilestoneDatePicker::picked, this,
            [this](const QString &milestoneId, std::optional<Timestamp> date) {
                m_model->pickMilestoneDate(milestoneId, date ? date->toQDateTime() : QDateTime());
            });
    m_milestoneComposer = new MacMilestoneComposer(m_model->calendar(), this);
    connect(m_milestoneComposer, &MacMilestoneComposer::submitted, m_model.get(),
            &ProjectDetailViewModel::addDraftedMilestone);
    // Collapsing the milestones card discards an open composer.
    connect(this, &MacProjectView::sectionsChanged, m_milestoneComposer, [this] {
        if (!milestonesExpanded() && m_milestoneComposer->isAdding())
            m_milestoneComposer->reset();
    });
    rebuildColumn();
}

void MacProjectView::openMilestoneDate(const QString &milestoneId)
{
    const std::optional<QUuid> id = UuidText::parse(milestoneId);
    for (const TrackerStep &step : m_model->trackerSteps()) {
        if (id && step.id == *id) {
            const CalendarContext &calendar = m_model->calendar();
            const ProjectMilestoneDates::Face face = ProjectMilestoneDates::face(step, calendar.now(), calendar);
            m_milestonePicker->present(milestoneId, face.date, face.allowsClearing);
            return;
        }
    }
}

MacProjectView::~MacProjectView()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacProjectView::followModel()
{
    ProjectDetailViewModel *model = m_model.get();
    connect(model, &ProjectDetailViewModel::activeTasksChanged, this, &MacProjectView::handleTasksChanged);
    connect(model, &ProjectDetailViewModel::completedTasksChanged, this, &MacProjectView::handleTasksChanged);
    connect(model, &ProjectDetailViewModel::taskRowsChanged, this, &MacProjectView::handleTaskRowsChanged);
    connect(model, &ProjectDetailViewModel::taskMarksChanged, m_column, &MacProjectColumnModel::refreshTaskRows);
    connect(model, &ProjectDetailViewModel::showCompletedChanged, this, &MacProjectView::rebuildColumn);
    connect(model, &ProjectDetailViewModel::loadStateChanged, this, &MacProjectView::handleLoadStateChanged);
    connect(model, &ProjectDetailViewModel::isSelectModeChanged, this, &MacProjectView::handleSelectModeChanged);
    connect(model, &ProjectDetailViewModel::selectedIdsChanged, this, [this] {
        emit selectionChanged();
        publishCommandState();
        emit bulkAssignRosterChanged();
    });
    // An open Assign popover follows its tasks: after an assign the person reads as on every
    // task, and the next click takes them off.
    connect(model, &ProjectDetailViewModel::taskRowsChanged, this, &MacProjectView::bulkAssignRosterChanged);
    connect(model, &ProjectDetailViewModel::activeTasksChanged, this, &MacProjectView::bulkAssignRosterChanged);
    connect(model, &ProjectDetailViewModel::projectChanged, this, [this] {
        m_links->setProject(m_model->project());
        emit projectChanged();
    });
    if (m_session) {
        connect(m_session, &MacShellSession::pendingRevealChanged, this, [this] { revealPendingTask(); });
        connect(m_session, &MacShellSession::refreshTokenChanged, this, &MacProjectView::reload);
    }
}

void MacProjectView::followMemberStack()
{
    connect(m_model.get(), &ProjectDetailViewModel::projectChanged, this, &MacProjectView::feedMemberStack);
    connect(m_model.get(), &ProjectDetailViewModel::directoryChanged, this, &MacProjectView::feedMemberStack);
    connect(m_model.get(), &ProjectDetailViewModel::isMutatingMembersChanged, this, &MacProjectView::feedMemberStack);
    // Member changes are not awaited: their outcome comes back as the project's new members.
    connect(m_memberStack, &MacMemberAvatarStack::addRequested, this,
            [this](const QUuid &personId) { m_model->addMemberById(UuidText::upper(personId)); });
    connect(m_memberStack, &MacMemberAvatarStack::removeRequested, this,
            [this](const QUuid &memberId) { m_model->removeMemberById(UuidText::upper(memberId)); });
    connect(m_memberStack, &MacMemberAvatarStack::refreshCandidatesRequested, this, [this] {
        if (m_directory)
            MacProjectPageWrites::launch(m_directory->refreshExternalMembers());
    });
    feedMemberStack();
}

void MacProjectView::feedMemberStack()
{
    MacMemberAvatarStack::Inputs inputs;
    inputs.project = m_model->project();
    inputs.isMutating = m_model->isMutatingMembers();
    if (m_directory) {
        inputs.members = m_directory->projectMembers(inputs.project);
        inputs.candidates = m_model->memberCandidates();
        inputs.canManage = currentUserManagesProject(inputs.project, m_directory->currentUserProfile());
    }
    if (m_store)
        inputs.viewerOrgName = m_store->snapshotForOwner(m_userId).orgName;
    m_memberStack->setInputs(std::move(inputs));
}

// --- Derived texts ---

QString MacProjectView::title() const
{
    return m_model->projectName();
}

QVariant MacProjectView::projectColor() const
{
    const std::optional<QString> &color = m_model->project().color;
    return color ? QVariant(*color) : QVariant();
}

QString MacProjectView::subtitleFor(int openCount, int completedCount)
{
    if (openCount == 0 && completedCount == 0)
        return {};
    QString open = openCount == 1 ? QStringLiteral("1 open task") : QStringLiteral("%1 open tasks").arg(openCount);
    if (completedCount == 0)
        return open;
    return QStringLiteral("%1, %2 completed").arg(open).arg(completedCount);
}

QString MacProjectView::subtitle() const
{
    return subtitleFor(static_cast<int>(m_model->activeTasks().size()),
                       static_cast<int>(m_model->completedTasks().size()));
}

QString MacProjectView::newTaskHelp() const
{
    return QStringLiteral("New task in ") + m_model->projectName();
}

QString MacProjectView::content() const
{
    const TaskViewLoadState &state = m_model->loadState();
    const bool hasTasks = !m_model->activeTasks().isEmpty() || !m_model->completedTasks().isEmpty();
    if (hasTasks || state.is(TaskViewLoadState::Kind::loaded))
        return QStringLiteral("column");
    if (state.is(TaskViewLoadState::Kind::error))
        return QStringLiteral("error");
    return QStringLiteral("spinner");
}

QString MacProjectView::errorTitle() const
{
    return QStringLiteral("Could not load ") + m_model->projectName();
}

QString MacProjectView::errorMessage() const
{
    const TaskViewLoadState &state = m_model->loadState();
    return state.is(TaskViewLoadState::Kind::error) ? state.message : QString();
}

QString MacProjectView::completedToggleSymbol() const
{
    return m_showsCompletedSection ? QStringLiteral("eye") : QStringLiteral("eye.slash");
}

QString MacProjectView::completedToggleHelp() const
{
    return m_showsCompletedSection ? QStringLiteral("Hide completed tasks") : QStringLiteral("Show completed tasks");
}

bool MacProjectView::isSelectMode() const
{
    return m_model->isSelectMode();
}

int MacProjectView::pickedCount() const
{
    return static_cast<int>(m_model->selectedTasks().size());
}

QString MacProjectView::selectButtonSymbol() const
{
    return MacTasksPageTexts::selectButtonSymbol(isSelectMode());
}

QString MacProjectView::selectButtonHelp() const
{
    return MacTasksPageTexts::selectButtonHelp(isSelectMode());
}

const QString &MacProjectView::status() const
{
    return m_toast->message();
}

bool MacProjectView::statusIsError() const
{
    return m_toast->isError();
}

QString MacProjectView::deleteTitle() const
{
    return MacTasksPageTexts::deleteTitle(m_deleteTargets);
}

QString MacProjectView::deleteMessage() const
{
    return MacTasksPageTexts::deleteMessage(m_deleteTargets);
}

QString MacProjectView::scrollKey() const
{
    return QStringLiteral("project:") + UuidText::upper(m_model->project().id);
}

// --- Lifecycle ---

void MacProjectView::appear()
{
    const bool warm = m_model->loadState().is(TaskViewLoadState::Kind::loaded);
    qCDebug(AppLog::ui()).noquote() << QStringLiteral(
                                           "macOS Project mounted, project %1, user %2, vm %3, warm %4, rows %5")
                                           .arg(UuidText::upper(m_model->project().id), UuidText::upper(m_userId))
                                           .arg(static_cast<quint64>(reinterpret_cast<quintptr>(m_model.get())))
                                           .arg(warm ? QStringLiteral("1") : QStringLiteral("0"))
                                           .arg(m_model->activeTasks().size());
    if (m_hydrator)
        m_hydrator->pageAppeared();
    publishCommandState();
    MacProjectPageWrites::launch(mount());
    revealPendingTask();
}

QCoro::Task<> MacProjectView::mount()
{
    QPointer<MacProjectView> self(this);
    co_await m_model->loadIfNeeded();
    // The comments are read afresh on every opening, also when the workspace was already loaded.
    if (!self || !m_model->commentStore)
        co_return;
    const std::optional<CommentStoreSource> comments = m_model->commentStore;
    co_await comments->refresh(m_model->project().id);
    if (self)
        m_model->hydrate();
}

void MacProjectView::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacProjectView::reload()
{
    MacProjectPageWrites::launch(m_model->load(true));
}

void MacProjectView::showStatus(const QString &message, bool isError)
{
    m_toast->show(message, isError);
}

void MacProjectView::openLink(const QString &openableUrl)
{
    const std::optional<QUrl> url = openableLinkURL(openableUrl);
    if (url && QDesktopServices::openUrl(*url))
        return;
    showStatus(QStringLiteral("Could not open the link."), true);
}

void MacProjectView::removeLegacyLink(const QString &source)
{
    if (source == u"website")
        MacProjectPageWrites::launch(m_model->removeLegacyLink(ProjectRepository::LegacyLink::website));
    else if (source == u"media")
        MacProjectPageWrites::launch(m_model->removeLegacyLink(ProjectRepository::LegacyLink::media));
}

QString MacProjectView::commentTime(const QDateTime &createdAt) const
{
    return sharedRelativeTimeFormatter().localizedString(createdAt, QDateTime::currentDateTime());
}

// --- Model changes ---

QList<TaskItem> MacProjectView::allTasks() const
{
    return m_model->activeTasks() + m_model->completedTasks();
}

void MacProjectView::handleTasksChanged()
{
    QSet<MacTaskExpansion::Row> listed;
    bool renamingListed = false;
    for (const QList<TaskItem> *list : {&m_model->activeTasks(), &m_model->completedTasks()}) {
        for (const TaskItem &task : *list) {
            listed.insert({task.projectId, task.id});
            renamingListed = renamingListed || m_renamingTaskId == task.id;
        }
    }
    m_expansion.retain(listed);
    if (m_renamingTaskId && !renamingListed)
        setRenamingTaskId(std::nullopt);
    m_model->pruneSelection();
    rebuildColumn();
    emit tasksChanged();
    emit contentChanged();
    revealPendingTask();
    publishCommandState();
}

// A store revision changed only these tasks: what the page keeps of other rows stays, and the
// column moves only their rows.
void MacProjectView::handleTaskRowsChanged(const QSet<QUuid> &taskIds)
{
    const auto isListed = [this](const QUuid &id) {
        for (const QList<TaskItem> *list : {&m_model->activeTasks(), &m_model->completedTasks()}) {
            if (std::any_of(list->cbegin(), list->cend(), [&id](const TaskItem &task) { return task.id == id; }))
                return true;
        }
        return false;
    };
    const bool someLeft = !std::all_of(taskIds.cbegin(), taskIds.cend(), isListed);
    if (someLeft) {
        handleTasksChanged();
        return;
    }
    if (taskIds.size() == 1)
        m_column->placeTask(columnInputs(), *taskIds.cbegin());
    else
        rebuildColumn();
    emit tasksChanged();
    emit contentChanged();
    revealPendingTask();
    publishCommandState();
}

MacProjectColumn::Inputs MacProjectView::columnInputs() const
{
    return {tasksExpanded(), &m_model->activeTasks(), &m_model->completedTasks(), m_showsCompletedSection,
            m_model->showCompleted()};
}

void MacProjectView::rebuildColumn()
{
    m_column->setItems(MacProjectColumn::build(columnInputs()));
}

void MacProjectView::handleLoadStateChanged()
{
    emit contentChanged();
    const TaskViewLoadState &state = m_model->loadState();
    if (state.is(TaskViewLoadState::Kind::error) && !allTasks().isEmpty())
        showStatus(state.message, true);
}

void MacProjectView::handleSelectModeChanged()
{
    const bool on = m_model->isSelectMode();
    if (on && !m_wasSelectMode) {
        m_expansion.collapseAll();
        setRenamingTaskId(std::nullopt);
    }
    m_wasSelectMode = on;
    if (!on)
        setAssignPopoverOpen(false);
    m_column->refreshTaskRows();
    emit selectionChanged();
    publishCommandState();
}

void MacProjectView::setRenamingTaskId(std::optional<QUuid> taskId)
{
    if (m_renamingTaskId == taskId)
        return;
    QSet<QUuid> touched;
    for (const std::optional<QUuid> &id : {m_renamingTaskId, taskId}) {
        if (id)
            touched.insert(*id);
    }
    m_renamingTaskId = taskId;
    m_column->refreshTaskRows(touched);
    emit renamingChanged();
}

// --- Sections and toolbar ---

void MacProjectView::setSectionExpanded(Section section, bool expanded)
{
    QSet<Section> next = m_collapsed;
    if (expanded)
        next.remove(section);
    else
        next.insert(section);
    if (next == m_collapsed)
        return;
    m_collapsed = next;
    if (m_projectMemory)
        m_projectMemory->setCollapsedSections(m_collapsed, m_userId, m_model->project().id);
    rebuildColumn();
    emit sectionsChanged();
}

void MacProjectView::setShowsCompletedSection(bool shown)
{
    if (m_showsCompletedSection == shown)
        return;
    m_showsCompletedSection = shown;
    rebuildColumn();
    emit completedSectionChanged();
    if (shown && !completedKnown())
        MacProjectPageWrites::launch(runCompletedFetch());
}

bool MacProjectView::completedKnown() const
{
    return m_store && m_store->snapshotForOwner(m_userId).completedTasksByProject.contains(m_model->project().id);
}

QCoro::Task<> MacProjectView::runCompletedFetch()
{
    QPointer<MacProjectView> self(this);
    QPointer<MacDataStore> store = m_store;
    if (!store)
        co_return;
    co_await store->refreshCompleted(m_model->project().id, m_userId);
    if (self)
        self->m_model->hydrate();
}

void MacProjectView::toggleCompletedGroup()
{
    m_model->setShowCompleted(!m_model->showCompleted());
}

void MacProjectView::setShowsUpdatesOnTasks(bool shown)
{
    if (m_hidesTaskUpdates == !shown)
        return;
    m_hidesTaskUpdates = !shown;
    if (m_taskMemory)
        m_taskMemory->setHidden(m_hidesTaskUpdates, MacTaskPagePresentationMemory::hiddenTaskUpdatesKey,
                                MacTaskPagePresentationMemory::userKey(m_userId));
    m_column->refreshTaskRows();
    emit viewOptionsChanged();
}

void MacProjectView::setShowsTrackers(bool shown)
{
    if (m_hidesTrackers == !shown)
        return;
    m_hidesTrackers = !shown;
    if (m_taskMemory)
        m_taskMemory->setHidden(m_hidesTrackers, MacTaskPagePresentationMemory::hiddenTrackersKey,
                                MacTaskPagePresentationMemory::userKey(m_userId));
    emit viewOptionsChanged();
}

void MacProjectView::toggleSelectionMode()
{
    if (isSelectMode())
        exitSelectionMode();
    else
        m_model->beginSelecting();
}

void MacProjectView::exitSelectionMode()
{
    m_model->exitSelectMode();
}

void MacProjectView::requestNewTask()
{
    emit quickAddRequested(UuidText::upper(m_model->project().id));
}

// --- Rows ---

std::optional<TaskItem> MacProjectView::listedTask(const QString &taskId) const
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (!id)
        return std::nullopt;
    for (const QList<TaskItem> *list : {&m_model->activeTasks(), &m_model->completedTasks()}) {
        for (const TaskItem &task : *list) {
            if (task.id == *id)
                return task;
        }
    }
    return std::nullopt;
}

void MacProjectView::tapRow(const QString &taskId)
{
    if (isSelectMode())
        m_model->togglePickedTask(taskId);
    else if (const std::optional<TaskItem> task = listedTask(taskId))
        toggleTaskExpansion(*task);
}

void MacProjectView::toggleTaskExpansion(const TaskItem &task)
{
    if (isSelectMode())
        return;
    m_expansion.toggle(task);
    publishCommandState();
    if (m_renamingTaskId == task.id)
        setRenamingTaskId(std::nullopt);
}

void MacProjectView::toggleCompleteOf(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTask(taskId))
        MacProjectPageWrites::toggleCompletion(*m_model, {*task});
}

void MacProjectView::togglePriorityOf(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTask(taskId))
        MacProjectPageWrites::togglePriority(*m_model, {*task});
}

void MacProjectView::startRenameOf(const QString &taskId)
{
    if (const std::optional<TaskItem> task = listedTask(taskId))
        setRenamingTaskId(task->id);
}

void MacProjectView::commitRename(const QString &taskId, const QString &title)
{
    const std::optional<TaskItem> task = listedTask(taskId);
    setRenamingTaskId(std::nullopt);
    const QString trimmed = title.trimmed();
    if (task && !trimmed.isEmpty() && trimmed != task->title)
        MacProjectPageWrites::launch(m_model->renameTask(*task, trimmed));
}

void MacProjectView::cancelRename()
{
    setRenamingTaskId(std::nullopt);
}

bool MacProjectView::isShownExpanded(const TaskItem &task) const
{
    return !isSelectMode() && m_expansion.isExpanded(task);
}

bool MacProjectView::isRenaming(const TaskItem &task) const
{
    return m_renamingTaskId == task.id;
}

bool MacProjectView::isInPipeline(const TaskItem &task) const
{
    return MacTaskPageActions::taskIsInAssigneePipeline(task, m_model->rowMarks().pipelineUsersByTask);
}

std::optional<MacStatusUpdatePreview> MacProjectView::latestUpdatePreview(const TaskItem &task) const
{
    if (m_hidesTaskUpdates || !m_store)
        return std::nullopt;
    return m_store->statusUpdatePreview(task.id, m_userId);
}

// --- Select mode and the bulk bar ---

void MacProjectView::bulkComplete()
{
    MacProjectPageWrites::complete(*m_model, m_model->selectedTasks());
}

void MacProjectView::bulkPriority()
{
    MacProjectPageWrites::togglePriority(*m_model, m_model->selectedTasks());
}

void MacProjectView::bulkDelete()
{
    requestDeletion(m_model->selectedTasks());
}

void MacProjectView::setAssignPopoverOpen(bool open)
{
    if (m_isAssignPopoverOpen == open)
        return;
    m_isAssignPopoverOpen = open;
    emit assignPopoverChanged();
}

MacBulkAssignRoster MacProjectView::bulkAssignRoster() const
{
    const std::optional<QString> organization =
        m_store ? m_store->snapshotForOwner(m_userId).orgName : std::optional<QString>();
    const MacQuickAddPeople people = splitPeopleByOrganization(m_model->assigneeChoices(), organization, std::nullopt);
    return makeBulkAssignRoster(people, m_model->selectedTasks());
}

QList<TaskItem> MacProjectView::commandTargetTasks() const
{
    if (isSelectMode())
        return m_model->selectedTasks();
    if (m_expansion.recency().isEmpty())
        return {};
    const QString last = UuidText::upper(m_expansion.recency().last().taskId);
    if (const std::optional<TaskItem> task = listedTask(last))
        return {*task};
    return {};
}

void MacProjectView::selectAll()
{
    m_model->beginSelecting();
    QSet<QUuid> ids = m_model->selectedIds();
    for (const TaskItem &task : allTasks())
        ids.insert(task.id);
    m_model->setSelectedIds(std::move(ids));
}

// --- Deletion ---

void MacProjectView::requestDeletion(const QList<TaskItem> &tasks)
{
    if (tasks.isEmpty())
        return;
    m_deleteTargets = tasks;
    m_deleteConfirmPresented = true;
    emit deleteChanged();
}

void MacProjectView::confirmDelete()
{
    const QList<TaskItem> targets = std::exchange(m_deleteTargets, {});
    m_deleteConfirmPresented = false;
    emit deleteChanged();
    MacProjectPageWrites::remove(*m_model, targets);
}

void MacProjectView::cancelDelete()
{
    m_deleteTargets.clear();
    m_deleteConfirmPresented = false;
    emit deleteChanged();
}

// --- Task menu ---

void MacProjectView::publishCommandState()
{
    const QList<TaskItem> targets = commandTargetTasks();
    const bool primaryIsExpanded = !targets.isEmpty() && m_expansion.isExpanded(targets.first());
    const auto listed = m_model->activeTasks().size() + m_model->completedTasks().size();
    m_commandResponder.sync({targets, static_cast<int>(listed), isSelectMode(), primaryIsExpanded});
}

void MacProjectView::performPendingCommand()
{
    if (const auto command = m_commandResponder.takePending())
        performCommand(*command);
}

void MacProjectView::performCommand(MacTaskCommandTarget::Command command)
{
    using Command = MacTaskCommandTarget::Command;
    const QList<TaskItem> targets = commandTargetTasks();
    switch (command) {
    case Command::toggleExpanded:
        if (!targets.isEmpty())
            toggleTaskExpansion(targets.first());
        break;
    case Command::rename:
        if (!targets.isEmpty())
            setRenamingTaskId(targets.first().id);
        break;
    case Command::duplicate:
        break;
    case Command::toggleSelectMode:
        toggleSelectionMode();
        break;
    case Command::selectAll:
        selectAll();
        break;
    case Command::toggleComplete:
        MacProjectPageWrites::toggleCompletion(*m_model, targets);
        break;
    case Command::togglePriority:
        MacProjectPageWrites::togglePriority(*m_model, targets);
        break;
    case Command::requestDelete:
        requestDeletion(targets);
        break;
    }
}

// --- Reveal ---

bool MacProjectView::revealPendingTask()
{
    const std::optional<MacTaskReveal> request = m_session ? m_session->pendingReveal() : std::nullopt;
    const MacProjectReveal::Page page{
        m_model->project().id,   !tasksExpanded(),           m_showsCompletedSection,       m_model->showCompleted(),
        &m_model->activeTasks(), &m_model->completedTasks(), m_didRequestCompletedForReveal};
    const MacProjectReveal::Attempt attempt = MacProjectReveal::attempt(request, page);
    if (!attempt.handled)
        return false;
    carryOut(attempt, *request);
    return true;
}

void MacProjectView::carryOut(const MacProjectReveal::Attempt &attempt, const MacTaskReveal &request)
{
    if (attempt.expandTasks)
        setSectionExpanded(Section::tasks, true);
    if (attempt.openCompletedSection) {
        m_showsCompletedSection = true;
        emit completedSectionChanged();
    }
    if (attempt.unfoldCompleted)
        m_model->setShowCompleted(true);
    if (attempt.fetchCompleted)
        fetchCompletedForReveal(request);
    rebuildColumn();
    if (!attempt.found)
        return;
    m_expansion.expand(*attempt.found);
    publishCommandState();
    if (request.notificationActivationId)
        m_session->acknowledgeNotificationReveal(*request.notificationActivationId);
    else
        m_session->setPendingReveal(std::nullopt);
    m_didRequestCompletedForReveal = false;
    qCDebug(AppLog::ui()).noquote() << QStringLiteral("macOS project revealed task %1 in %2, completed %3")
                                           .arg(UuidText::upper(request.taskId), UuidText::upper(m_model->project().id),
                                                request.isCompleted ? QStringLiteral("1") : QStringLiteral("0"));
    if (attempt.anchor) {
        if (const int row = m_column->rowOf(MacProjectColumn::itemId(*attempt.anchor)); row >= 0)
            emit revealRequested(row);
    }
}

void MacProjectView::fetchCompletedForReveal(MacTaskReveal request)
{
    m_didRequestCompletedForReveal = true;
    MacProjectPageWrites::launch(runCompletedFetchForReveal(std::move(request)));
}

QCoro::Task<> MacProjectView::runCompletedFetchForReveal(MacTaskReveal request)
{
    QPointer<MacProjectView> self(this);
    if (m_store)
        co_await m_store->refreshCompleted(m_model->project().id, m_userId);
    if (!self)
        co_return;
    m_model->hydrate();
    revealPendingTask();
    const std::optional<MacTaskReveal> current = m_session ? m_session->pendingReveal() : std::nullopt;
    switch (MacProjectReveal::afterCompletedFetch(request, current, completedKnown())) {
    case MacProjectReveal::AfterFetch::stop:
        break;
    case MacProjectReveal::AfterFetch::dropAsGone:
        m_session->setPendingReveal(std::nullopt);
        showStatus(MacProjectReveal::goneMessage(m_model->projectName()), true);
        break;
    case MacProjectReveal::AfterFetch::keepAsUnloaded:
        m_didRequestCompletedForReveal = false;
        showStatus(MacProjectReveal::unloadedMessage(), true);
        break;
    case MacProjectReveal::AfterFetch::resolveNotificationTask:
    case MacProjectReveal::AfterFetch::keepPending:
        m_didRequestCompletedForReveal = false;
        break;
    }
}
