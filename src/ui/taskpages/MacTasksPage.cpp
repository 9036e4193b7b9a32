/*
 * Runs the Tasks page: it owns the tasks view model and turns its groups, the sidebar sections and
 * the current day into the list model, which it feeds with itself as the source of row state
 * (expansion, renaming, pipeline mark and update preview). Each rebuild keeps the scroll place by
 * recording it before setItems() and moving to the placement computed afterwards. Taps, renames,
 * picks, bulk edits, deletion confirmation and menu commands go to the view model or to
 * MacTasksPageWrites. Whenever expansion, renaming, select mode, update visibility or a store
 * revision changes what a row shows, only the affected task rows are redrawn.
 */
#include "ui/taskpages/MacTasksPage.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTaskMenuCommands.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksList.h"
#include "ui/taskpages/MacTasksPageMenuActions.h"
#include "ui/taskpages/MacTasksPageRefreshTriggers.h"
#include "ui/taskpages/MacTasksPageTexts.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskpages/MacTasksPageWrites.h"
#include "ui/taskpages/MacViewModelMenuWriter.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/tasks/TasksViewModel.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

MacTasksPage::MacTasksPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_filter(parts.filter), m_model(std::move(parts.model)),
      m_store(parts.store), m_memory(parts.memory), m_sidebarSections(std::move(parts.sidebarSections)),
      m_items(new MacTasksListModel(*m_model->rows(), *this, this)),
      m_triggers(
          new MacTasksPageRefreshTriggers(parts.dayClock, parts.session, parts.store, std::move(parts.calendar), this)),
      m_scrollKeeper(*m_items), m_toast(new MacTasksPageToast(this)),
      m_rowMenus(m_userId,
                 MacTasksPageRowMenus::Services{parts.store, parts.directory, parts.pipelineRanks, parts.moveWriter,
                                                parts.activityLog}),
      m_menuActions(std::make_unique<MacTasksPageMenuActions>(MacTasksPageMenuActions::Parts{
          std::make_unique<MacViewModelMenuWriter<TasksViewModel, MacTasksPageWrites>>(*m_model), m_rowMenus,
          *m_toast}))
{
    connect(m_toast, &MacTasksPageToast::changed, this, &MacTasksPage::statusChanged);
    // Without memory the page starts with updates shown.
    m_hidesTaskUpdates = m_memory && m_memory->hidesTaskUpdates(m_userId);
    if (m_store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_store, *m_model);
    m_wasSelectMode = m_model->isSelectMode();
    // The first rows already show which tasks are in a pipeline: nothing redraws them until the
    // store changes again.
    m_membership = pipelineMembership();
    followModel();
    followMenuActions();
    // Builds the first list and emits the initial states; handleLoadStateChanged() then shows any
    // error already held by the model.
    handleGroupsChanged();
    handleLoadStateChanged();
}

MacTasksPage::~MacTasksPage() = default;

void MacTasksPage::followMenuActions()
{
    connect(m_menuActions.get(), &MacTasksPageMenuActions::expansionRequested, this,
            &MacTasksPage::toggleTaskExpansion);
    connect(m_menuActions.get(), &MacTasksPageMenuActions::renameRequested, this, &MacTasksPage::startRename);
    connect(m_menuActions.get(), &MacTasksPageMenuActions::duplicationRequested, this, &MacTasksPage::requestDuplicate);
    connect(m_menuActions.get(), &MacTasksPageMenuActions::deletionRequested, this, &MacTasksPage::requestTaskDeletion);
}

void MacTasksPage::followModel()
{
    connect(m_model.get(), &TasksViewModel::groupsChanged, this, &MacTasksPage::handleGroupsChanged);
    connect(m_model.get(), &TasksViewModel::loadStateChanged, this, &MacTasksPage::handleLoadStateChanged);
    connect(m_model.get(), &TasksViewModel::isSelectModeChanged, this, &MacTasksPage::handleSelectModeChanged);
    connect(m_model.get(), &TasksViewModel::selectedIdsChanged, this, [this] {
        qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS Tasks picked: %{public}ld row(s)",
                                                            {QString::number(m_model->selectedIdSet().size())});
        emit selectionChanged();
        syncCommandTarget();
        reviseBulkAssignRoster();
    });
    // The rows' picks and people reach the list through the model's rows.
    connect(m_model.get(), &TasksViewModel::directoryChanged, this, &MacTasksPage::reviseBulkAssignRoster);
    connect(&m_expansion, &MacTaskExpansion::expansionChanged, this, [this](const QUuid &projectId) {
        // Only rows of the project whose expansion changed re-read their row state.
        m_items->refreshTaskRows([&](const MacTasksListItem &row) { return row.projectId == projectId; });
    });
    // This Week's buckets move on at midnight without any change of the tasks.
    connect(m_triggers, &MacTasksPageRefreshTriggers::dayChanged, this, &MacTasksPage::rebuildList);
    connect(m_triggers, &MacTasksPageRefreshTriggers::reloadRequested, this, &MacTasksPage::refresh);
    connect(m_triggers, &MacTasksPageRefreshTriggers::storeRevised, this, &MacTasksPage::followStoreRevision);
}

// A row's pipeline mark and update preview come from the store's ranks and feeds. A revision
// that names only tasks redraws those tasks' rows (their previews and marks follow their ids);
// ranks, feeds and anything unnamed redraw every task row.
void MacTasksPage::followStoreRevision()
{
    // Refreshed before any redraw, so redrawn rows read the new ranks.
    m_membership = pipelineMembership();
    // Without a store every row is treated as changed.
    const MacStoreChange change = m_store ? m_store->lastChange() : MacStoreChange::all();
    if (change.everything || change.otherRows) {
        m_items->refreshTaskRows();
        return;
    }
    // A revision that names no tasks and neither everything nor other rows redraws nothing.
    if (!change.taskIds.isEmpty())
        m_items->refreshTaskRows([&](const MacTasksListItem &row) { return change.taskIds.contains(row.taskId); });
}

// --- Texts and states ---

QString MacTasksPage::title() const
{
    return MacTasksPageTexts::title(m_filter);
}

QString MacTasksPage::countsLine() const
{
    return MacTasksPageTexts::countsLine(m_model->taskCount(), static_cast<int>(m_model->groups().size()));
}

MacTasksPageTexts::Content MacTasksPage::contentKind() const
{
    return MacTasksPageTexts::content(m_model->loadState(), !m_model->groups().isEmpty());
}

QString MacTasksPage::content() const
{
    return MacTasksPageTexts::contentName(contentKind());
}

MacTasksPageTexts::Message MacTasksPage::messageState() const
{
    return MacTasksPageTexts::messageState(contentKind(), m_filter, m_model->loadState().message);
}

bool MacTasksPage::isSelectMode() const
{
    return m_model->isSelectMode();
}

QString MacTasksPage::selectButtonSymbol() const
{
    return MacTasksPageTexts::selectButtonSymbol(isSelectMode());
}

QString MacTasksPage::selectButtonHelp() const
{
    return MacTasksPageTexts::selectButtonHelp(isSelectMode());
}

void MacTasksPage::setShowsUpdatesOnTasks(bool shown)
{
    // An unchanged setting redraws nothing and writes nothing.
    if (m_hidesTaskUpdates == !shown)
        return;
    m_hidesTaskUpdates = !shown;
    // Rows are redrawn before the setting is stored, so the page follows at once even when there
    // is no memory to store it in.
    m_items->refreshTaskRows();
    emit hidesTaskUpdatesChanged();
    if (!m_memory)
        return;
    m_memory->setHidden(!shown, MacTaskPagePresentationMemory::hiddenTaskUpdatesKey,
                        MacTaskPagePresentationMemory::userKey(m_userId));
}

void MacTasksPage::setAssignPopoverOpen(bool open)
{
    if (m_isAssignPopoverOpen == open)
        return;
    m_isAssignPopoverOpen = open;
    emit assignPopoverChanged();
}

MacBulkAssignRoster MacTasksPage::bulkAssignRoster() const
{
    const MacQuickAddPeople people =
        splitPeopleByOrganization(m_model->pickedAssigneeChoices(), m_rowMenus.ownOrganizationName(), std::nullopt);
    return makeBulkAssignRoster(people, pickedTasks());
}

void MacTasksPage::reviseBulkAssignRoster()
{
    // An open popover follows its tasks: after an assign the person reads as on every task, and
    // the next click on them takes them off instead of assigning again.
    if (m_isAssignPopoverOpen)
        emit bulkAssignRosterChanged();
}

QString MacTasksPage::scrollMemoryKey() const
{
    // Each filter keeps its own scroll place.
    return QStringLiteral("tasks:") + MacTasksPageTexts::filterKey(m_filter);
}

void MacTasksPage::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    if (m_sidebarSections == sections)
        return;
    m_sidebarSections = std::move(sections);
    rebuildList();
}

// --- Lifecycle ---

void MacTasksPage::appear()
{
    // Logged only: a page counts as warm when it already holds tasks or has finished loading.
    const bool warm = m_model->taskCount() > 0 || m_model->loadState().is(TaskViewLoadState::Kind::loaded);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Tasks mounted, filter %{public}s, user %{public}s, vm %{public}lu, warm %{public}d",
        {MacTasksPageTexts::filterKey(m_filter), UuidText::upper(m_userId),
         QString::number(reinterpret_cast<quintptr>(m_model.get())), warm ? QStringLiteral("1") : QStringLiteral("0")});
    if (m_hydrator)
        m_hydrator->pageAppeared();
    // Ranks may have changed while the page was away, and the first rows drawn now should show
    // them.
    m_membership = pipelineMembership();
    syncCommandTarget();
    MacTasksPageWrites::launch(m_model->loadIfNeeded());
}

void MacTasksPage::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

// --- Toast ---

const QString &MacTasksPage::status() const
{
    return m_toast->message();
}

bool MacTasksPage::statusIsError() const
{
    return m_toast->isError();
}

void MacTasksPage::showStatus(const QString &message, bool isError)
{
    m_toast->show(message, isError);
}

// --- Model changes ---

void MacTasksPage::rebuildList()
{
    MacTasksList::Input input;
    input.groups = m_model->groups();
    input.filter = m_filter;
    input.organizationName = m_model->userOrgName();
    input.sidebarSections = m_sidebarSections;
    input.now = m_triggers->now();
    input.calendar = m_triggers->calendar();
    // Taken before the rows change, so the placement can be computed from the item that was at the
    // top.
    const MacTasksPageScrollKeeper::Before before = m_scrollKeeper.before();
    m_items->setItems(MacTasksList::items(input));
    moveToScrollPlacement(m_scrollKeeper.placementAfterChange(before));
    emit listChanged();
}

void MacTasksPage::moveToScrollPlacement(const std::optional<MacListScrollAnchor::Placement> &placement)
{
    if (placement)
        emit scrollAnchorMoved(placement->row, placement->offset);
}

void MacTasksPage::restoreTopRow(const QString &itemId, double offset)
{
    moveToScrollPlacement(m_scrollKeeper.restore(itemId, offset));
}

void MacTasksPage::noteScrollPlace(int topRow, double topRowY, double contentY, double originY)
{
    m_scrollKeeper.note(topRow, topRowY, contentY, originY);
}

void MacTasksPage::handleGroupsChanged()
{
    // Only the few remembered expansions are looked for: a set of every listed task would cost
    // more than the rest of a page's opening over thousands of tasks.
    const QList<MacTaskExpansion::Row> &recency = m_expansion.recency();
    // Expansions whose task no longer appears in any group are dropped by retain(); a rename of a
    // vanished task is ended too.
    const QSet<MacTaskExpansion::Row> remembered(recency.cbegin(), recency.cend());
    QSet<MacTaskExpansion::Row> listed;
    bool renamingListed = false;
    for (const TasksProjectGroup &group : m_model->groups()) {
        for (const TaskItem &task : group.tasks) {
            if (const MacTaskExpansion::Row row{task.projectId, task.id}; remembered.contains(row))
                listed.insert(row);
            renamingListed = renamingListed || m_renamingTaskId == task.id;
        }
    }
    m_expansion.retain(listed);
    if (m_renamingTaskId && !renamingListed)
        setRenamingTaskId(std::nullopt);
    rebuildList();
    emit contentChanged();
    emit selectionChanged();
    syncCommandTarget();
    reviseBulkAssignRoster();
}

void MacTasksPage::handleLoadStateChanged()
{
    emit contentChanged();
    const TaskViewLoadState &state = m_model->loadState();
    // The toast appears only while groups are listed; with none, the error reaches the page only
    // through contentChanged.
    if (state.is(TaskViewLoadState::Kind::error) && !m_model->groups().isEmpty())
        showStatus(state.message, true);
}

void MacTasksPage::handleSelectModeChanged()
{
    const bool on = m_model->isSelectMode();
    // m_wasSelectMode tells a real entry into select mode apart from a repeated signal. Entering
    // collapses every expansion and ends any rename; leaving closes the assign popover.
    if (on && !m_wasSelectMode) {
        m_expansion.collapseAll();
        setRenamingTaskId(std::nullopt);
    } else if (!on) {
        setAssignPopoverOpen(false);
    }
    m_wasSelectMode = on;
    // Every task row re-reads its state, since isShownExpanded() depends on select mode.
    m_items->refreshTaskRows();
    emit selectionChanged();
    syncCommandTarget();
}

void MacTasksPage::setRenamingTaskId(std::optional<QUuid> taskId)
{
    if (m_renamingTaskId == taskId)
        return;
    // Kept so that both the row leaving rename and the row entering it are redrawn, and no other
    // rows.
    const std::optional<QUuid> previous = m_renamingTaskId;
    m_renamingTaskId = taskId;
    m_items->refreshTaskRows(
        [&](const MacTasksListItem &row) { return row.taskId == previous || row.taskId == taskId; });
    emit renamingChanged();
}

// --- Rows ---

std::optional<TaskItem> MacTasksPage::listedTask(const QString &taskId) const
{
    const auto id = UuidText::parse(taskId);
    return id ? m_model->taskWithId(*id) : std::nullopt;
}

void MacTasksPage::tapRow(const QString &taskId)
{
    // In select mode a tap picks the row; otherwise it toggles the task's expansion.
    if (isSelectMode())
        togglePick(taskId);
    else if (const auto task = listedTask(taskId))
        toggleTaskExpansion(*task);
}

void MacTasksPage::toggleTaskExpansion(const TaskItem &task)
{
    if (isSelectMode())
        return;
    m_expansion.toggle(task);
    syncCommandTarget();
    // Collapsing or expanding the task being renamed ends its rename.
    if (m_renamingTaskId == task.id)
        setRenamingTaskId(std::nullopt);
}

void MacTasksPage::togglePick(const QString &taskId)
{
    if (const auto id = UuidText::parse(taskId))
        m_model->togglePicked(*id);
}

void MacTasksPage::toggleCompleteOf(const QString &taskId)
{
    if (const auto task = listedTask(taskId); task)
        MacTasksPageWrites::toggleCompletion(*m_model, {*task});
}

void MacTasksPage::togglePriorityOf(const QString &taskId)
{
    if (const auto task = listedTask(taskId); task)
        MacTasksPageWrites::togglePriority(*m_model, {*task});
}

void MacTasksPage::startRename(const TaskItem &task)
{
    // Entering select mode ends a rename, so the page leaves select mode before starting one.
    m_model->exitSelectMode();
    setRenamingTaskId(task.id);
}

void MacTasksPage::commitRename(const QString &taskId, const QString &title)
{
    const auto task = listedTask(taskId);
    // The rename ends even when the task is gone or the title is unchanged; only a new title is
    // written.
    setRenamingTaskId(std::nullopt);
    if (!task || title == task->title)
        return;
    MacTasksPageWrites::launch(m_model->renameTask(*task, title));
}

void MacTasksPage::cancelRename()
{
    setRenamingTaskId(std::nullopt);
}

// --- Toolbar and selection ---

void MacTasksPage::refresh()
{
    MacTasksPageWrites::launch(m_model->load(true));
}

void MacTasksPage::toggleSelectionMode()
{
    if (isSelectMode())
        exitSelectionMode();
    else
        m_model->enterSelectMode();
}

void MacTasksPage::exitSelectionMode()
{
    m_model->exitSelectMode();
}

QList<TaskItem> MacTasksPage::pickedTasks() const
{
    return m_model->tasksWithIds(m_model->selectedIdSet());
}

QList<TaskItem> MacTasksPage::commandTargetTasks() const
{
    // Outside select mode the target is the most recently expanded task, or no task when nothing
    // is expanded.
    if (isSelectMode())
        return pickedTasks();
    if (m_expansion.recency().isEmpty())
        return {};
    return m_model->tasksWithIds({m_expansion.recency().last().taskId});
}

void MacTasksPage::selectAll()
{
    if (!m_model->isSelectMode())
        m_model->enterSelectMode();
    // One change of the picks: each change redraws the rows and re-reads the picked tasks.
    m_model->pickAllListed();
}

void MacTasksPage::bulkPriority()
{
    if (const QList<TaskItem> picked = pickedTasks(); !picked.isEmpty())
        MacTasksPageWrites::togglePriority(*m_model, picked);
}

void MacTasksPage::bulkComplete()
{
    if (const QList<TaskItem> picked = pickedTasks(); !picked.isEmpty())
        MacTasksPageWrites::complete(*m_model, picked);
}

void MacTasksPage::bulkDelete()
{
    requestTaskDeletion(pickedTasks());
}

void MacTasksPage::assignPicked(const QString &personId)
{
    const auto person = UuidText::parse(personId);
    // An id that does not parse, or no picked tasks, writes nothing.
    if (const QList<TaskItem> picked = pickedTasks(); person && !picked.isEmpty())
        MacTasksPageWrites::launch(m_model->bulkAssign(picked, {*person}));
}

void MacTasksPage::unassignPicked(const QString &personId)
{
    const auto person = UuidText::parse(personId);
    if (const QList<TaskItem> picked = pickedTasks(); person && !picked.isEmpty())
        MacTasksPageWrites::launch(m_model->bulkUnassign(picked, {*person}));
}

// --- Deletion ---

void MacTasksPage::requestTaskDeletion(const QList<TaskItem> &tasks)
{
    if (m_deletion.present(tasks))
        emit deleteChanged();
}

void MacTasksPage::confirmDelete()
{
    const QList<TaskItem> targets = m_deletion.confirm();
    // Emitted before the write starts, so the dialog closes at once; a confirm with no targets
    // only closes it.
    emit deleteChanged();
    if (!targets.isEmpty())
        MacTasksPageWrites::remove(*m_model, targets);
}

void MacTasksPage::cancelDelete()
{
    m_deletion.cancel();
    emit deleteChanged();
}

// --- Task menu ---

void MacTasksPage::syncCommandTarget()
{
    const QList<TaskItem> targets = commandTargetTasks();
    // Uses the remembered expansion rather than isShownExpanded(), so select mode alone does not
    // change this flag.
    const bool primaryIsExpanded = !targets.isEmpty() && m_expansion.isExpanded(targets.first());
    m_commandResponder.sync({targets, m_model->taskCount(), isSelectMode(), primaryIsExpanded});
}

void MacTasksPage::performPendingCommand()
{
    if (const auto command = m_commandResponder.takePending())
        performCommand(*command);
}

void MacTasksPage::performCommand(MacTaskCommandTarget::Command command)
{
    using Command = MacTaskCommandTarget::Command;
    // The shared task commands are tried first; only the two page-level commands fall through, and
    // any other command is ignored.
    if (MacTaskMenuCommands::perform(command, commandTargetTasks(), *m_menuActions))
        return;
    if (command == Command::toggleSelectMode)
        toggleSelectionMode();
    else if (command == Command::selectAll)
        selectAll();
}

void MacTasksPage::requestDuplicate(const TaskItem &task)
{
    emit duplicateRequested(QVariant::fromValue(task));
}

// --- Context menu ---

MacTaskMenuActions &MacTasksPage::menuActions()
{
    return *m_menuActions;
}

std::optional<MacTaskContextMenu> MacTasksPage::contextMenuFor(const QString &taskId)
{
    const auto task = listedTask(taskId);
    if (!task)
        return std::nullopt;
    // A right-click on a picked row in select mode acts on all picks; any other row acts on itself
    // alone.
    const bool actsOnPicks = isSelectMode() && m_model->selectedIdSet().contains(task->id);
    const MacTasksPageRowMenus::Row row{*task, actsOnPicks ? pickedTasks() : QList{*task}, isShownExpanded(*task),
                                        m_sidebarSections};
    return m_rowMenus.menuFor(row, *m_model);
}

// --- Row state ---

bool MacTasksPage::isShownExpanded(const TaskItem &task) const
{
    // Expansion is never shown in select mode.
    return !isSelectMode() && m_expansion.isExpanded(task);
}

bool MacTasksPage::isRenaming(const TaskItem &task) const
{
    return m_renamingTaskId == task.id;
}

bool MacTasksPage::isInPipeline(const TaskItem &task) const
{
    return MacTaskPageActions::taskIsInAssigneePipeline(task, m_membership);
}

std::optional<MacStatusUpdatePreview> MacTasksPage::latestUpdatePreview(const TaskItem &task) const
{
    // Hidden updates or a missing store give no preview.
    if (m_hidesTaskUpdates || !m_store)
        return std::nullopt;
    return m_store->statusUpdatePreview(task.id, m_userId);
}

MacTaskPageActions::PipelineMembership MacTasksPage::pipelineMembership() const
{
    // Without a store no task is in a pipeline.
    if (!m_store)
        return {};
    return MacTaskPageActions::pipelineUsersByTask(m_store->ranksForOwner(m_userId).toList());
}

QObject *MacTasksPage::tasksModelObject() const
{
    return m_model.get();
}

#include "moc_MacTasksPage.cpp"
