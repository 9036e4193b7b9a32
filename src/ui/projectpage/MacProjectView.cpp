/*
 * Backs a project page by tying ProjectDetailViewModel to the column model, the section and view
 * options, select mode, the row and task menus, and the bulk bar. The page also acts as
 * MacProjectRevealSteps for its reveal runner. Model signals lead to handleTasksChanged or
 * handleTaskRowsChanged, which prune expansion, renaming and selection, then rebuild the column or
 * move single rows. Both end in announceTasks, which attempts the pending reveal again. The column
 * is always rebuilt from columnInputs, so any change to sections, to the completed section or to
 * completed visibility must be followed by rebuildColumn. appear starts the hydrator, loads the
 * page and tries the reveal; disappear and the destructor pause the hydrator.
 */
#include "ui/projectpage/MacProjectView.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/domain/MembershipRules.h"
#include "store/MacDataStore.h"
#include "ui/projectpage/MacProjectColumn.h"
#include "ui/projectpage/MacProjectHubActions.h"
#include "ui/projectpage/MacProjectMemberStackFeed.h"
#include "ui/projectpage/MacProjectPageClock.h"
#include "ui/projectpage/MacProjectPageTexts.h"
#include "ui/projectpage/MacProjectPageWrites.h"
#include "ui/projectpage/MacProjectRevealRunner.h"
#include "ui/shell/MacShellSession.h"
#include "ui/taskpages/MacTaskMenuCommands.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageMenuActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacViewModelMenuWriter.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

// The reveal runner is given this page as its steps, so its attempts read revealPage and call
// openForReveal, showRevealed and showStatus here.
MacProjectView::MacProjectView(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_store(parts.store),
      m_session(parts.session), m_calendar(MacProjectPageClock::pageCalendar(m_model->calendar(), parts.dayClock)),
      m_options(parts.userId, m_model->project().id, parts.projectMemory, parts.taskMemory),
      m_column(new MacProjectColumnModel(*m_model->activeRows(), *m_model->completedRows(), *this, this)),
      m_memberStack(new MacMemberAvatarStack(this)), m_toast(new MacTasksPageToast(this)),
      m_hub(new MacProjectHubActions(*m_model, *m_toast, m_calendar, this)),
      m_sidebarSections(std::move(parts.sidebarSections)),
      m_rowMenus(parts.userId,
                 MacTasksPageRowMenus::Services{parts.store, parts.directory, parts.pipelineRanks, parts.moveWriter,
                                                parts.activityLog}),
      m_menuActions(std::make_unique<MacTasksPageMenuActions>(MacTasksPageMenuActions::Parts{
          std::make_unique<MacViewModelMenuWriter<ProjectDetailViewModel, MacProjectPageWrites>>(*m_model), m_rowMenus,
          *m_toast})),
      m_memberFeed(
          new MacProjectMemberStackFeed(*m_model, *m_memberStack, {parts.userId, parts.directory, parts.store}, this)),
      m_reveal(new MacProjectRevealRunner(*m_model, *this,
                                          {parts.userId, parts.session, parts.store, parts.notificationTasks}, this))
{
    // The store-revision hydrator exists only when there is a store, and every later use checks
    // for it.
    if (m_store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_store, *m_model);
    // Seeded from the model so handleSelectModeChanged can tell when select mode turns on.
    m_wasSelectMode = m_model->isSelectMode();
    connect(m_toast, &MacTasksPageToast::changed, this, &MacProjectView::statusChanged);
    // A change in expansion only redraws the task rows; the column layout stays.
    connect(&m_expansion, &MacTaskExpansion::expansionChanged, this, [this] { m_column->refreshTaskRows(); });
    followModel();
    followMenuActions();
    m_model->milestones()->setCalendar(m_calendar);
    // Milestones follow the day only when a day clock was supplied.
    if (parts.dayClock)
        m_model->milestones()->followDay(*parts.dayClock);
    m_milestoneComposer = new MacMilestoneComposer(m_calendar, this);
    connect(m_milestoneComposer, &MacMilestoneComposer::submitted, m_model.get(),
            &ProjectDetailViewModel::addDraftedMilestone);
    connect(m_milestoneComposer, &MacMilestoneComposer::renameSubmitted, m_model.get(),
            &ProjectDetailViewModel::renameMilestoneById);
    // Collapsing the milestones card discards an open composer and an open rename.
    connect(this, &MacProjectView::sectionsChanged, m_milestoneComposer, [this] {
        if (!milestonesExpanded() && (m_milestoneComposer->isAdding() || !m_milestoneComposer->renamingId().isEmpty()))
            m_milestoneComposer->endEditing();
    });
    // Builds the initial column from the model as it stands.
    rebuildColumn();
}

MacProjectView::~MacProjectView()
{
    // The hydrator is told the page is gone even if disappear was not called.
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacProjectView::followMenuActions()
{
    // Connects the row-menu actions to the same paths a tap or a toolbar uses.
    connect(m_menuActions.get(), &MacTasksPageMenuActions::expansionRequested, this,
            &MacProjectView::toggleTaskExpansion);
    connect(m_menuActions.get(), &MacTasksPageMenuActions::renameRequested, this,
            [this](const TaskItem &task) { setRenamingTaskId(task.id); });
    connect(m_menuActions.get(), &MacTasksPageMenuActions::duplicationRequested, this,
            &MacProjectView::requestDuplicate);
    connect(m_menuActions.get(), &MacTasksPageMenuActions::deletionRequested, this,
            [this](const QList<TaskItem> &tasks) { requestDeletion(tasks); });
}

void MacProjectView::followModel()
{
    ProjectDetailViewModel *model = m_model.get();
    // Both lists lead to the full pruning and rebuild path.
    connect(model, &ProjectDetailViewModel::activeTasksChanged, this, &MacProjectView::handleTasksChanged);
    connect(model, &ProjectDetailViewModel::completedTasksChanged, this, &MacProjectView::handleTasksChanged);
    connect(model, &ProjectDetailViewModel::taskRowsChanged, this, &MacProjectView::handleTaskRowsChanged);
    // Marks change only how rows look, so the rows are refreshed without a rebuild.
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
    connect(model, &ProjectDetailViewModel::projectChanged, this, &MacProjectView::projectChanged);
    if (m_session) {
        // A new or changed request gets an immediate attempt on this page.
        connect(m_session, &MacShellSession::pendingRevealChanged, this, [this] { revealPendingTask(); });
        // The runner handles project notifications directly; the view does nothing in between.
        connect(m_session, &MacShellSession::pendingProjectNotificationRevealChanged, m_reveal,
                &MacProjectRevealRunner::acknowledgeProjectNotification);
        // A new refresh token reloads the model through load(true).
        connect(m_session, &MacShellSession::refreshTokenChanged, this, &MacProjectView::reload);
    }
}

// --- Derived texts ---

QVariant MacProjectView::projectColor() const
{
    const std::optional<QString> &color = m_model->project().color;
    // A project without a color gives an invalid QVariant.
    return color ? QVariant(*color) : QVariant();
}

QString MacProjectView::subtitle() const
{
    return MacProjectPageTexts::subtitleFor(static_cast<int>(m_model->activeTasks().size()),
                                            static_cast<int>(m_model->completedTasks().size()));
}

QString MacProjectView::content() const
{
    return MacProjectPageTexts::content(m_model->loadState(), hasTasks());
}

QString MacProjectView::errorMessage() const
{
    const TaskViewLoadState &state = m_model->loadState();
    // The message is returned only in the error state; in any other state the result is empty.
    return state.is(TaskViewLoadState::Kind::error) ? state.message : QString();
}

bool MacProjectView::allowsAssignment() const
{
    // Tasks in a personal project cannot be assigned.
    return !isPersonalProject(m_model->project());
}

// --- Lifecycle ---

void MacProjectView::appear()
{
    // warm shows whether the model was already loaded before this mount; it is only logged.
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
    // The reveal is tried at once with whatever the model holds. If the task arrives later from
    // mount, announceTasks tries again.
    m_reveal->acknowledgeProjectNotification();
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
    // The comment store is copied before awaiting.
    const std::optional<CommentStoreSource> comments = m_model->commentStore;
    co_await comments->refresh(m_model->project().id);
    // Only a page that still exists hydrates the refreshed comments.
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

// --- Model changes ---

void MacProjectView::handleTasksChanged()
{
    // Rows are keyed by project and task, so expansion keeps only tasks still in either list.
    QSet<MacTaskExpansion::Row> listed;
    bool renamingListed = false;
    for (const QList<TaskItem> *list : {&m_model->activeTasks(), &m_model->completedTasks()}) {
        for (const TaskItem &task : *list) {
            listed.insert({task.projectId, task.id});
            renamingListed = renamingListed || m_renamingTaskId == task.id;
        }
    }
    m_expansion.retain(listed);
    // A rename whose task has left both lists is ended.
    if (m_renamingTaskId && !renamingListed)
        setRenamingTaskId(std::nullopt);
    m_model->pruneSelection();
    rebuildColumn();
    announceTasks();
}

// A store revision changed only these tasks: what the page keeps of other rows stays, and the
// column moves only their rows.
void MacProjectView::handleTaskRowsChanged(const QSet<QUuid> &taskIds)
{
    const auto isListed = [this](const QUuid &id) { return m_model->taskWithId(id).has_value(); };
    // If any changed task is no longer listed, the full path runs. For example, with ids {A, B}
    // and B deleted, taskWithId(B) is empty and handleTasksChanged runs instead.
    const bool someLeft = !std::all_of(taskIds.cbegin(), taskIds.cend(), isListed);
    if (someLeft) {
        handleTasksChanged();
        return;
    }
    // One id moves just that row; several ids, or an empty set (all_of is true, size 0), rebuild
    // the column.
    if (taskIds.size() == 1)
        m_column->placeTask(columnInputs(), *taskIds.cbegin());
    else
        rebuildColumn();
    announceTasks();
}

void MacProjectView::announceTasks()
{
    emit tasksChanged();
    emit contentChanged();
    // Tasks changing can make a waiting request revealable, so every change tries again.
    revealPendingTask();
    publishCommandState();
}

MacProjectColumn::Inputs MacProjectView::columnInputs() const
{
    // The order follows MacProjectColumn::Inputs: tasks expanded, both lists, completed section
    // shown, completed unfolded.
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
    // A load error is shown as a toast only when tasks are listed; without tasks the error appears
    // in the page content instead.
    if (state.is(TaskViewLoadState::Kind::error) && hasTasks())
        showStatus(state.message, true);
}

void MacProjectView::handleSelectModeChanged()
{
    const bool on = m_model->isSelectMode();
    // Only turning select mode on collapses the rows and ends renaming. Turning it off closes the
    // assign popover.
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
    // Setting the same id is a no-op. Otherwise both the old and the new id are redrawn; for
    // example, going from renaming A to renaming B refreshes {A, B}.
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
    // Nothing is rebuilt when the option did not change.
    if (!m_options.setSectionExpanded(section, expanded))
        return;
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
    // Showing the completed section fetches the completed tasks only when the store lacks them. A
    // stored empty list counts as known and is not fetched again.
    if (shown && !m_reveal->completedKnown())
        MacProjectPageWrites::launch(runCompletedFetch());
}

QCoro::Task<> MacProjectView::runCompletedFetch()
{
    QPointer<MacProjectView> self(this);
    // The store is captured in a QPointer, so a store destroyed during the await is not used
    // afterwards.
    QPointer<MacDataStore> store = m_store;
    if (!store)
        co_return;
    co_await store->refreshCompleted(m_model->project().id, m_userId);
    if (self)
        self->m_model->hydrate();
}

void MacProjectView::setShowsUpdatesOnTasks(bool shown)
{
    // The option is stored inverted, as whether updates are hidden.
    if (!m_options.setHidesTaskUpdates(!shown))
        return;
    m_column->refreshTaskRows();
    emit viewOptionsChanged();
}

void MacProjectView::setShowsTrackers(bool shown)
{
    // Trackers do not affect the rows, so only the options signal is sent.
    if (m_options.setHidesTrackers(!shown))
        emit viewOptionsChanged();
}

void MacProjectView::toggleSelectionMode()
{
    if (isSelectMode())
        exitSelectionMode();
    else
        m_model->beginSelecting();
}

void MacProjectView::requestNewTask()
{
    emit quickAddRequested(UuidText::upper(m_model->project().id));
}

// --- Rows ---

std::optional<TaskItem> MacProjectView::listedTask(const QString &taskId) const
{
    // Text that does not parse as a UUID gives no task.
    const std::optional<QUuid> id = UuidText::parse(taskId);
    return id ? m_model->taskWithId(*id) : std::nullopt;
}

void MacProjectView::tapRow(const QString &taskId)
{
    // In select mode a tap toggles the pick. Otherwise it toggles the row's expansion, and only
    // for a listed task.
    if (isSelectMode())
        m_model->togglePickedTask(taskId);
    else if (const std::optional<TaskItem> task = listedTask(taskId))
        toggleTaskExpansion(*task);
}

void MacProjectView::toggleTaskExpansion(const TaskItem &task)
{
    // Expansion is ignored in select mode. Toggling a row that is being renamed ends the rename.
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

void MacProjectView::commitRename(const QString &taskId, const QString &title)
{
    const std::optional<TaskItem> task = listedTask(taskId);
    // The rename ends in every case. A write happens only for a listed task whose trimmed title is
    // non-empty and different; for example, "  Plan " against "Plan" writes nothing.
    setRenamingTaskId(std::nullopt);
    const QString trimmed = title.trimmed();
    if (task && !trimmed.isEmpty() && trimmed != task->title)
        MacProjectPageWrites::launch(m_model->renameTask(*task, trimmed));
}

bool MacProjectView::isShownExpanded(const TaskItem &task) const
{
    // Select mode hides expansion without forgetting it, so rows reopen when select mode ends.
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
    // With updates hidden, or with no store, no preview is shown.
    if (m_options.hidesTaskUpdates() || !m_store)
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

void MacProjectView::setAssignPopoverOpen(bool open)
{
    if (m_isAssignPopoverOpen == open)
        return;
    m_isAssignPopoverOpen = open;
    emit assignPopoverChanged();
}

MacBulkAssignRoster MacProjectView::bulkAssignRoster() const
{
    // Without a store there is no organization name to split people by.
    const std::optional<QString> organization =
        m_store ? m_store->snapshotForOwner(m_userId).orgName : std::optional<QString>();
    const MacQuickAddPeople people = splitPeopleByOrganization(m_model->assigneeChoices(), organization, std::nullopt);
    return makeBulkAssignRoster(people, m_model->selectedTasks());
}

QList<TaskItem> MacProjectView::commandTargetTasks() const
{
    // In select mode the picked tasks are the targets. Otherwise the target is the most recently
    // expanded task, if it is still listed.
    if (isSelectMode())
        return m_model->selectedTasks();
    if (m_expansion.recency().isEmpty())
        return {};
    // The id goes through text so the lookup can reuse listedTask.
    const QString last = UuidText::upper(m_expansion.recency().last().taskId);
    if (const std::optional<TaskItem> task = listedTask(last))
        return {*task};
    return {};
}

bool MacProjectView::restoreProjectScrollOnce()
{
    // Only the first call tries the reveal; later calls return false.
    if (m_didRestoreScroll)
        return false;
    m_didRestoreScroll = true;
    return revealPendingTask();
}

// --- Trackers ---

void MacProjectView::presentTrackerNotice(const QString &notice)
{
    m_trackerNotice = notice;
    emit trackerNoticeChanged();
}

void MacProjectView::dismissTrackerNotice()
{
    // Dismissing when no notice is shown is a no-op.
    if (!m_trackerNotice)
        return;
    m_trackerNotice.reset();
    emit trackerNoticeChanged();
}

// --- Deletion ---

void MacProjectView::requestDeletion(const QList<TaskItem> &tasks)
{
    if (m_deletion.present(tasks))
        emit deleteChanged();
}

void MacProjectView::confirmDelete()
{
    // confirm returns the tasks being deleted, and they are removed after the dialog state is
    // announced.
    const QList<TaskItem> targets = m_deletion.confirm();
    emit deleteChanged();
    MacProjectPageWrites::remove(*m_model, targets);
}

void MacProjectView::cancelDelete()
{
    m_deletion.cancel();
    emit deleteChanged();
}

// --- Context menu ---

MacTaskMenuActions &MacProjectView::menuActions()
{
    return *m_menuActions;
}

std::optional<MacTaskContextMenu> MacProjectView::contextMenuFor(const QString &taskId) const
{
    const std::optional<TaskItem> task = listedTask(taskId);
    if (!task)
        return std::nullopt;
    // Right-clicking a picked row in select mode acts on all picks; otherwise the menu acts on
    // that row alone.
    const bool actsOnPicks = isSelectMode() && m_model->selectedIds().contains(task->id);
    const MacTasksPageRowMenus::Row row{*task, actsOnPicks ? m_model->selectedTasks() : QList{*task},
                                        isShownExpanded(*task), m_sidebarSections};
    return m_rowMenus.menuFor(row, m_model->project(), m_model->assigneeChoices(), allowsAssignment());
}

// --- Task menu ---

void MacProjectView::publishCommandState()
{
    const QList<TaskItem> targets = commandTargetTasks();
    const bool primaryIsExpanded = !targets.isEmpty() && m_expansion.isExpanded(targets.first());
    // The count covers both the active and the completed lists.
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
    // perform returns true when it handled the command. Only select mode and select all are left
    // for the page.
    if (MacTaskMenuCommands::perform(command, commandTargetTasks(), *m_menuActions))
        return;
    if (command == Command::toggleSelectMode)
        toggleSelectionMode();
    else if (command == Command::selectAll)
        selectAll();
}

// --- Reveal ---

MacProjectReveal::Page MacProjectView::revealPage() const
{
    // tasksCollapsed is the inverse of the tasks section being expanded. The fetch flag is always
    // false here; the runner fills it in.
    return {m_model->project().id,
            !tasksExpanded(),
            m_showsCompletedSection,
            m_model->showCompleted(),
            &m_model->activeTasks(),
            &m_model->completedTasks(),
            false};
}

void MacProjectView::openForReveal(const MacProjectReveal::Attempt &attempt)
{
    if (attempt.expandTasks)
        setSectionExpanded(Section::tasks, true);
    if (attempt.openCompletedSection) {
        // The field is set directly rather than through setShowsCompletedSection, so this step
        // launches no fetch; fetching is left to the runner.
        m_showsCompletedSection = true;
        emit completedSectionChanged();
    }
    if (attempt.unfoldCompleted)
        m_model->setShowCompleted(true);
    // Rebuilt in every case, so the found task's row is in the column before showRevealed looks up
    // its anchor.
    rebuildColumn();
}

void MacProjectView::showRevealed(const TaskItem &task, const std::optional<MacListAnchor> &anchor)
{
    m_expansion.expand(task);
    publishCommandState();
    if (!anchor)
        return;
    // rowOf gives a negative value when the anchor's item is not in the column, and then nothing
    // scrolls.
    if (const int row = m_column->rowOf(MacProjectColumn::itemId(*anchor)); row >= 0)
        emit revealRequested(row);
}

#include "moc_MacProjectView.cpp"
