/*
 * Backs the Tasks page. It turns a TasksViewModel's project groups into the flat list model the
 * view shows, and it routes taps, context menus, toolbar buttons and Task-menu commands to that
 * view model or to store-backed actions. The constructor wires up the view model, day clock,
 * session and store signals, then builds the list once. Row state lives here (expansion, renaming,
 * picks through the model, pipeline membership), and row refreshes read it back through the isX
 * and preview methods. Asynchronous writes go through launch, and callbacks that may outlive the
 * page hold QPointers. A performance fixture skips loading and the task writes.
 */
#include "mac/taskpages/MacTasksPage.h"

#include "mac/shell/MacShellSession.h"
#include "mac/taskpages/MacTaskPagePresentationMemory.h"
#include "mac/taskpages/MacTasksList.h"
#include "mac/taskpages/MacTasksPageMenuActions.h"
#include "mac/taskpages/MacTasksPageTexts.h"
#include "mac/taskrows/MacPeopleByOrganization.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacStoreRevisionHydrator.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// How long a toast stays before it clears itself, in milliseconds.
constexpr int statusMillis = 3000;

// Parses an id from the view's text. Text that QUuid cannot read gives the null uuid, which
// becomes no id here.
std::optional<QUuid> uuidFrom(const QString &text)
{
    const QUuid id(text);
    return id.isNull() ? std::nullopt : std::optional(id);
}

} // namespace

MacTasksPage::MacTasksPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_filter(parts.filter), m_model(std::move(parts.model)),
      m_store(parts.store), m_directory(parts.directory), m_pipelineRanks(parts.pipelineRanks),
      m_moveWriter(parts.moveWriter), m_activityLog(parts.activityLog), m_memory(parts.memory),
      m_sidebarSections(std::move(parts.sidebarSections)), m_dayClock(parts.dayClock), m_session(parts.session),
      m_calendar(std::move(parts.calendar)), m_isPerformanceFixture(parts.isPerformanceFixture),
      m_items(new MacTasksListModel(*this, this)), m_menuActions(std::make_unique<MacTasksPageMenuActions>(*this))
{
    // Whether updates on tasks are hidden is read for this user from the presentation memory;
    // without a memory they are shown.
    m_hidesTaskUpdates = m_memory && m_memory->hidesTaskUpdates(m_userId);
    // The hydrator exists only when there is a store; appear and disappear forward to it only
    // then.
    if (m_store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_store, *m_model);
    // Seeds the previous select-mode state so that the first select-mode change can tell entering
    // apart from staying on.
    m_wasSelectMode = m_model->isSelectMode();
    // The connections are made before the first build, so later changes are not missed. The two
    // handler calls then build the list and evaluate the model's current load state once.
    followModel();
    handleGroupsChanged();
    handleLoadStateChanged();
}

MacTasksPage::~MacTasksPage() = default;

void MacTasksPage::followModel()
{
    connect(m_model.get(), &TasksViewModel::groupsChanged, this, &MacTasksPage::handleGroupsChanged);
    connect(m_model.get(), &TasksViewModel::loadStateChanged, this, &MacTasksPage::handleLoadStateChanged);
    connect(m_model.get(), &TasksViewModel::isSelectModeChanged, this, &MacTasksPage::handleSelectModeChanged);
    // A pick changes only row marks and the menu's state, so task rows are refreshed without
    // rebuilding the list.
    connect(m_model.get(), &TasksViewModel::selectedIdsChanged, this, [this] {
        qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS Tasks picked: %{public}ld row(s)",
                                                            {QString::number(m_model->selectedIdSet().size())});
        m_items->refreshTaskRows();
        emit selectionChanged();
        syncCommandTarget();
    });
    connect(m_model.get(), &TasksViewModel::directoryChanged, this, [this] { m_items->refreshTaskRows(); });
    // Expanding or collapsing a task refreshes only the rows of that task's project.
    connect(&m_expansion, &MacTaskExpansion::expansionChanged, this, [this](const QUuid &projectId) {
        m_items->refreshTaskRows([&](const TaskItem &task) { return task.projectId == projectId; });
    });
    // This Week's buckets move on at midnight without any change of the tasks.
    if (m_dayClock)
        connect(m_dayClock, &MacDayClock::startOfTodayChanged, this, &MacTasksPage::rebuildList);
    // Each change of the session's refresh token forces a reload through refresh().
    if (m_session)
        connect(m_session, &MacShellSession::refreshTokenChanged, this, &MacTasksPage::refresh);
    if (m_store) {
        // A store revision may change pipeline ranks, so membership is recomputed before the rows
        // that read it are refreshed.
        connect(m_store, &MacDataStore::revisionChanged, this, [this] {
            m_membership = pipelineMembership();
            m_items->refreshTaskRows();
        });
    }
}

// --- Texts and states ---

QString MacTasksPage::title() const
{
    return MacTasksPageTexts::title(m_filter);
}

QString MacTasksPage::countsLine() const
{
    // The counts line is built from the model's task count and its number of project groups.
    return MacTasksPageTexts::countsLine(m_model->taskCount(), static_cast<int>(m_model->groups().size()));
}

// Maps the load state, and whether any group exists, to one of four strings that the view switches
// on. The error case falls out of the switch, so the function always returns a value.
QString MacTasksPage::content() const
{
    // A synthetic fixture never loads: what it was given is all there is.
    const TaskViewLoadState state = m_isPerformanceFixture ? TaskViewLoadState::loaded() : m_model->loadState();
    switch (MacTasksPageTexts::content(state, !m_model->groups().isEmpty())) {
    case MacTasksPageTexts::Content::spinner:
        return QStringLiteral("spinner");
    case MacTasksPageTexts::Content::list:
        return QStringLiteral("list");
    case MacTasksPageTexts::Content::empty:
        return QStringLiteral("empty");
    case MacTasksPageTexts::Content::error:
        break;
    }
    return QStringLiteral("error");
}

QString MacTasksPage::messageSymbol() const
{
    // The error texts are built with an empty message argument, since only the symbol and title
    // are used. Every other content uses the empty-state texts.
    return content() == QStringLiteral("error") ? MacTasksPageTexts::errorState(m_filter, {}).symbol
                                                : MacTasksPageTexts::emptyState(m_filter).symbol;
}

QString MacTasksPage::messageTitle() const
{
    return content() == QStringLiteral("error") ? MacTasksPageTexts::errorState(m_filter, {}).title
                                                : MacTasksPageTexts::emptyState(m_filter).title;
}

QString MacTasksPage::messageText() const
{
    // For an error, the message is the load state's own text rather than a fixed one.
    return content() == QStringLiteral("error") ? m_model->loadState().message
                                                : MacTasksPageTexts::emptyState(m_filter).message;
}

bool MacTasksPage::isSelectMode() const
{
    return m_model->isSelectMode();
}

QString MacTasksPage::selectButtonSymbol() const
{
    return isSelectMode() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checklist");
}

QString MacTasksPage::selectButtonHelp() const
{
    return isSelectMode() ? QStringLiteral("Stop selecting (Shift+Ctrl+S)")
                          : QStringLiteral("Select tasks (Shift+Ctrl+S)");
}

void MacTasksPage::setShowsUpdatesOnTasks(bool shown)
{
    // m_hidesTaskUpdates is the inverse of shown, so equal values mean no change. Rows are
    // refreshed because latestUpdatePreview reads this flag.
    if (m_hidesTaskUpdates == !shown)
        return;
    m_hidesTaskUpdates = !shown;
    m_items->refreshTaskRows();
    emit hidesTaskUpdatesChanged();
    // The choice is saved per user, except for a fixture or when there is no memory.
    if (m_isPerformanceFixture || !m_memory)
        return;
    m_memory->setHidden(!shown, MacTaskPagePresentationMemory::hiddenTaskUpdatesKey,
                        MacTaskPagePresentationMemory::userKey(m_userId));
}

QString MacTasksPage::deleteTitle() const
{
    return MacTasksPageTexts::deleteTitle(m_deleteTargets);
}

QString MacTasksPage::deleteMessage() const
{
    return MacTasksPageTexts::deleteMessage(m_deleteTargets);
}

void MacTasksPage::setAssignPopoverOpen(bool open)
{
    if (m_isAssignPopoverOpen == open)
        return;
    m_isAssignPopoverOpen = open;
    emit assignPopoverChanged();
}

QString MacTasksPage::scrollMemoryKey() const
{
    // One saved scroll position per filter, keyed by "tasks:" followed by the filter's key.
    return QStringLiteral("tasks:") + MacTasksPageTexts::filterKey(m_filter);
}

void MacTasksPage::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    // Equal sections return early. Otherwise the list is rebuilt, because the picker section
    // headings come from these sections.
    if (m_sidebarSections == sections)
        return;
    m_sidebarSections = std::move(sections);
    rebuildList();
}

// --- Lifecycle ---

void MacTasksPage::appear()
{
    // "Warm" means the model already had tasks or had finished loading before this appearance; it
    // is used only in the log line.
    const bool warm = m_model->taskCount() > 0 || m_model->loadState().is(TaskViewLoadState::Kind::loaded);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Tasks mounted, filter %{public}s, user %{public}s, vm %{public}lu, warm %{public}d",
        {MacTasksPageTexts::filterKey(m_filter), UuidText::upper(m_userId),
         QString::number(reinterpret_cast<quintptr>(m_model.get())), warm ? QStringLiteral("1") : QStringLiteral("0")});
    if (m_hydrator)
        m_hydrator->pageAppeared();
    // On each appearance, pipeline membership and the Task-menu state are recomputed, then a load
    // starts if the model needs one (never for a fixture).
    m_membership = pipelineMembership();
    syncCommandTarget();
    if (!m_isPerformanceFixture)
        launch(m_model->loadIfNeeded());
}

void MacTasksPage::disappear()
{
    // Only the hydrator is told; the model, the list and the signal connections stay as they are.
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

// --- Toast ---

void MacTasksPage::showStatus(const QString &message, bool isError)
{
    // A new toast replaces the current one at once.
    m_status = message;
    m_statusIsError = isError;
    emit statusChanged();
    // The timer is tied to this page, so it never fires after the page is destroyed. It clears the
    // toast only if the same text is still shown, so an older timer does not cut a newer toast
    // short.
    QTimer::singleShot(statusMillis, this, [this, message] {
        if (m_status != message)
            return;
        m_status.clear();
        emit statusChanged();
    });
}

// --- Model changes ---

Timestamp MacTasksPage::now() const
{
    // Uses the day clock's time when there is a clock, else the page's own calendar.
    return m_dayClock ? m_dayClock->now() : m_calendar.now();
}

QList<QString> MacTasksPage::itemIds() const
{
    // The list's ids in order, used to compare the list before and after a rebuild.
    QList<QString> ids;
    ids.reserve(m_items->count());
    for (const MacTasksListItem &item : m_items->items())
        ids.append(item.id);
    return ids;
}

void MacTasksPage::rebuildList()
{
    MacTasksList::Input input;
    input.groups = m_model->groups();
    input.filter = m_filter;
    input.organizationName = m_model->userOrgName();
    input.sidebarSections = m_sidebarSections;
    input.now = now();
    // The day clock's calendar follows the system's time zone.
    input.calendar = m_dayClock ? m_dayClock->calendar() : m_calendar;
    // Read before the change: a view that resets scrolls to the top while the rows are replaced.
    const QList<QString> before = itemIds();
    // The last noted scroll place is captured together with the old ids; keepScrollPlace maps it
    // onto the new list.
    const std::optional<MacListScrollAnchor::Place> place = m_scrollPlace;
    m_items->setItems(MacTasksList::items(input));
    keepScrollPlace(before, place);
    emit listChanged();
}

void MacTasksPage::keepScrollPlace(const QList<QString> &before, const std::optional<MacListScrollAnchor::Place> &place)
{
    const QList<QString> after = itemIds();
    // The same ids in the same order: the view keeps its place, and no anchor move is sent.
    if (after == before)
        return;
    const auto placement = MacListScrollAnchor::placementAfterChange(before, place, after);
    // When the anchor logic finds no placement in the new list, the remembered place is dropped
    // and the view is not moved.
    if (!placement) {
        m_scrollPlace.reset();
        return;
    }
    // Kept here too, in case the view is already where it should be and reports no move.
    m_scrollPlace = MacListScrollAnchor::Place{after[placement->row], placement->offset};
    emit scrollAnchorMoved(placement->row, placement->offset);
}

void MacTasksPage::restoreTopRow(const QString &itemId, double offset)
{
    // An empty id, or one no longer listed, leaves the scroll position alone.
    const int row = itemId.isEmpty() ? -1 : m_items->rowOf(itemId);
    if (row < 0)
        return;
    m_scrollPlace = MacListScrollAnchor::Place{itemId, offset};
    emit scrollAnchorMoved(row, offset);
}

void MacTasksPage::noteScrollPlace(int topRow, double topRowY, double contentY, double originY)
{
    // A top row out of range gives placeAt an empty item id.
    const QString topItemId = topRow >= 0 && topRow < m_items->count() ? m_items->items()[topRow].id : QString();
    m_scrollPlace = MacListScrollAnchor::placeAt(topItemId, topRowY, contentY, originY);
}

void MacTasksPage::handleGroupsChanged()
{
    // Collects every listed (project, task) pair so that expansion keeps only tasks still shown.
    // It also notes whether the task being renamed is still listed; if it is gone, the rename
    // ends.
    QSet<MacTaskExpansion::Row> listed;
    bool renamingListed = false;
    for (const TasksProjectGroup &group : m_model->groups()) {
        for (const TaskItem &task : group.tasks) {
            listed.insert({task.projectId, task.id});
            renamingListed = renamingListed || m_renamingTaskId == task.id;
        }
    }
    m_expansion.retain(listed);
    if (m_renamingTaskId && !renamingListed)
        setRenamingTaskId(std::nullopt);
    rebuildList();
    // Content, selection and Task-menu state are announced again because the groups they read have
    // changed.
    emit contentChanged();
    emit selectionChanged();
    syncCommandTarget();
}

void MacTasksPage::handleLoadStateChanged()
{
    emit contentChanged();
    const TaskViewLoadState &state = m_model->loadState();
    // A load error while groups are already shown becomes an error toast, and the list stays. With
    // no groups, no toast is shown.
    if (state.is(TaskViewLoadState::Kind::error) && !m_model->groups().isEmpty())
        showStatus(state.message, true);
}

void MacTasksPage::handleSelectModeChanged()
{
    // Entering select mode (only on the step from off to on) collapses every expanded task and
    // ends any rename; leaving it closes the assign popover. m_wasSelectMode keeps a repeated "on"
    // from collapsing again.
    const bool on = m_model->isSelectMode();
    if (on && !m_wasSelectMode) {
        m_expansion.collapseAll();
        setRenamingTaskId(std::nullopt);
    } else if (!on) {
        setAssignPopoverOpen(false);
    }
    m_wasSelectMode = on;
    m_items->refreshTaskRows();
    emit selectionChanged();
    syncCommandTarget();
}

void MacTasksPage::setRenamingTaskId(std::optional<QUuid> taskId)
{
    // Only the rows of the previous and the new rename target are refreshed. For example, moving
    // the rename from task A to task B redraws A and B only.
    if (m_renamingTaskId == taskId)
        return;
    const std::optional<QUuid> previous = m_renamingTaskId;
    m_renamingTaskId = taskId;
    m_items->refreshTaskRows([&](const TaskItem &task) { return task.id == previous || task.id == taskId; });
    emit renamingChanged();
}

// --- Rows ---

std::optional<TaskItem> MacTasksPage::listedTask(const QString &taskId) const
{
    // Bad id text, or an id the model does not hold, gives no task.
    const auto id = uuidFrom(taskId);
    return id ? m_model->taskWithId(*id) : std::nullopt;
}

void MacTasksPage::tapRow(const QString &taskId)
{
    // A tap picks the task in select mode and toggles its expansion otherwise.
    if (isSelectMode())
        togglePick(taskId);
    else
        toggleExpansionOf(taskId);
}

void MacTasksPage::toggleExpansionOf(const QString &taskId)
{
    if (const auto task = listedTask(taskId))
        toggleTaskExpansion(*task);
}

void MacTasksPage::toggleTaskExpansion(const TaskItem &task)
{
    // Expansion is ignored in select mode. Toggling either way also ends a rename of the same
    // task.
    if (isSelectMode())
        return;
    m_expansion.toggle(task);
    // The Task menu's single target is taken from the expansion's recency, so its state is
    // refreshed after each toggle.
    syncCommandTarget();
    if (m_renamingTaskId == task.id)
        setRenamingTaskId(std::nullopt);
}

void MacTasksPage::togglePick(const QString &taskId)
{
    if (const auto id = uuidFrom(taskId))
        m_model->togglePicked(*id);
}

void MacTasksPage::toggleCompleteOf(const QString &taskId)
{
    // A fixture ignores the toggle, as it ignores every task write.
    if (const auto task = listedTask(taskId); task && !m_isPerformanceFixture)
        launchCompletionToggle({*task});
}

void MacTasksPage::togglePriorityOf(const QString &taskId)
{
    if (const auto task = listedTask(taskId); task && !m_isPerformanceFixture)
        launchPriorityToggle({*task});
}

void MacTasksPage::startRename(const TaskItem &task)
{
    // Select mode is left first because the two states are kept apart: entering select mode ends
    // any rename.
    m_model->exitSelectMode();
    setRenamingTaskId(task.id);
}

void MacTasksPage::commitRename(const QString &taskId, const QString &title)
{
    const auto task = listedTask(taskId);
    // The rename ends before the checks, so an unknown task, an unchanged title or a fixture still
    // closes the editor without a write.
    setRenamingTaskId(std::nullopt);
    if (!task || title == task->title || m_isPerformanceFixture)
        return;
    launch(m_model->renameTask(*task, title));
}

void MacTasksPage::cancelRename()
{
    setRenamingTaskId(std::nullopt);
}

void MacTasksPage::copyTitle(const TaskItem &task)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        showStatus(QStringLiteral("Could not copy task title"), true);
        return;
    }
    // Clears, sets, then reads back, and reports success only when the clipboard holds exactly the
    // title.
    clipboard->clear();
    clipboard->setText(task.title);
    if (clipboard->text() == task.title)
        showStatus(QStringLiteral("Task title copied"), false);
    else
        showStatus(QStringLiteral("Could not copy task title"), true);
}

// --- Toolbar and selection ---

void MacTasksPage::refresh()
{
    // A forced load (load(true)), skipped in a fixture.
    if (!m_isPerformanceFixture)
        launch(m_model->load(true));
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
    // In select mode the targets are the picked tasks. Otherwise the target is the last entry of
    // the expansion's recency, looked up again in the model. With neither, there is no target.
    if (isSelectMode())
        return pickedTasks();
    if (m_expansion.recency().isEmpty())
        return {};
    return m_model->tasksWithIds({m_expansion.recency().last().taskId});
}

void MacTasksPage::endSelectionIfNothingPicked()
{
    // Called after a completion or a deletion finishes: select mode ends if nothing is picked at
    // that point.
    if (isSelectMode() && m_model->selectedIdSet().isEmpty())
        exitSelectionMode();
}

void MacTasksPage::bulkPriority()
{
    if (const QList<TaskItem> picked = pickedTasks(); !picked.isEmpty() && !m_isPerformanceFixture)
        launchPriorityToggle(picked);
}

void MacTasksPage::bulkComplete()
{
    if (const QList<TaskItem> picked = pickedTasks(); !picked.isEmpty() && !m_isPerformanceFixture)
        launchCompletionToggle(picked);
}

void MacTasksPage::bulkDelete()
{
    // Bulk deletion goes through the confirmation like a single one; an empty pick list shows
    // nothing.
    requestTaskDeletion(pickedTasks());
}

// --- Deletion ---

void MacTasksPage::requestTaskDeletion(const QList<TaskItem> &tasks)
{
    // A fixture or an empty list never shows the confirmation.
    if (m_isPerformanceFixture || tasks.isEmpty())
        return;
    m_deleteTargets = tasks;
    m_deleteConfirmPresented = true;
    emit deleteChanged();
}

void MacTasksPage::confirmDelete()
{
    // The targets are taken and cleared before the delete starts, so the dialog closes at once and
    // a second confirm finds nothing to delete.
    const QList<TaskItem> targets = std::exchange(m_deleteTargets, {});
    m_deleteConfirmPresented = false;
    emit deleteChanged();
    if (!targets.isEmpty())
        launchDelete(targets);
}

void MacTasksPage::cancelDelete()
{
    m_deleteTargets.clear();
    m_deleteConfirmPresented = false;
    emit deleteChanged();
}

// --- Task menu ---

void MacTasksPage::syncCommandTarget()
{
    // Pushes the Task menu's state: the number of targets, the total task count and select mode,
    // then the first target's completed, priority and expanded flags. With no target, all three
    // flags are false.
    const QList<TaskItem> targets = commandTargetTasks();
    m_commands.setSelectionCount(static_cast<int>(targets.size()));
    m_commands.setRowCount(m_model->taskCount());
    m_commands.setIsSelectMode(isSelectMode());
    const TaskItem *primary = targets.isEmpty() ? nullptr : &targets.first();
    m_commands.setPrimaryIsCompleted(primary && primary->isCompleted.value_or(false));
    m_commands.setPrimaryIsPriority(primary && primary->isPriority.value_or(false));
    m_commands.setPrimaryIsExpanded(primary && m_expansion.isExpanded(*primary));
}

void MacTasksPage::performPendingCommand()
{
    // The pending command is cleared before it runs, so it is performed only once.
    const std::optional<MacTaskCommandTarget::Command> command = m_commands.pending();
    if (!command)
        return;
    m_commands.setPending(std::nullopt);
    performCommand(*command);
}

void MacTasksPage::performCommand(MacTaskCommandTarget::Command command)
{
    using Command = MacTaskCommandTarget::Command;
    const QList<TaskItem> targets = commandTargetTasks();
    switch (command) {
    // Expansion and rename act on the first target only; duplicate runs only when exactly one task
    // is targeted.
    case Command::toggleExpanded:
        if (!targets.isEmpty())
            toggleTaskExpansion(targets.first());
        break;
    case Command::rename:
        if (!targets.isEmpty())
            startRename(targets.first());
        break;
    case Command::duplicate:
        if (targets.size() == 1)
            emit duplicateRequested(QVariant::fromValue(targets.first()));
        break;
    case Command::toggleSelectMode:
        toggleSelectionMode();
        break;
    // Enters select mode if needed, then picks every task in every group. The membership check
    // keeps already picked tasks from being toggled off.
    case Command::selectAll: {
        if (!isSelectMode())
            m_model->enterSelectMode();
        for (const TasksProjectGroup &group : m_model->groups()) {
            for (const TaskItem &task : group.tasks) {
                if (!m_model->selectedIdSet().contains(task.id))
                    m_model->togglePicked(task.id);
            }
        }
        break;
    }
    case Command::toggleComplete:
        if (!m_isPerformanceFixture && !targets.isEmpty())
            launchCompletionToggle(targets);
        break;
    case Command::togglePriority:
        if (!m_isPerformanceFixture && !targets.isEmpty())
            launchPriorityToggle(targets);
        break;
    case Command::requestDelete:
        requestTaskDeletion(targets);
        break;
    }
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
    m_menuActions->setMenuTask(*task);
    MacTaskContextMenu menu;
    // In select mode, a menu on a picked task acts on all picks; otherwise it acts on just this
    // task.
    menu.targets = isSelectMode() && m_model->selectedIdSet().contains(task->id) ? pickedTasks() : QList{*task};
    menu.allowsAssignment = true;
    menu.isExpanded = isShownExpanded(*task);
    // Ranks come from the store for the current user; without a store, nobody counts as already in
    // a pipeline.
    const QList<TaskPipelineRank> ranks =
        m_store ? m_store->ranksForOwner(m_userId).toList() : QList<TaskPipelineRank>();
    // One label per pipeline target, in pipelineTargetsOf's order, so the index runPipelineEntry
    // receives maps back to the same person.
    for (const Profile &person : pipelineTargetsOf(*task)) {
        const bool inPipeline = std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
            return rank.taskId == task->id && rank.userId == person.id;
        });
        menu.pipelineLabels.append(MacTaskPageActions::pipelineActionLabel(person, inPipeline, m_userId));
    }
    menu.roster = assigneeRoster(*task);
    if (m_directory && m_directory->currentUserProfile())
        menu.currentOrganizationName = m_directory->currentUserProfile()->organizationName;
    // Move destinations are offered only when there is a store and the page is not a fixture.
    if (!m_isPerformanceFixture && m_store)
        menu.moveDestinations = MacTaskPageActions::taskMoveDestinations(m_store->projectsForOwner(m_userId), *task);
    menu.projectPickerSections = m_sidebarSections;
    return menu;
}

QList<Profile> MacTasksPage::pipelineTargetsOf(const TaskItem &task) const
{
    if (m_isPerformanceFixture || !m_directory)
        return {};
    // The task's project is found among the model's groups; if no group holds it, there are no
    // targets.
    const auto group = std::find_if(m_model->groups().cbegin(), m_model->groups().cend(),
                                    [&](const TasksProjectGroup &g) { return g.project.id == task.projectId; });
    if (group == m_model->groups().cend())
        return {};
    return MacTaskPageActions::pipelineActionTargets(task, m_directory->pipelineTargets(group->project));
}

void MacTasksPage::runPipelineEntry(const TaskItem &task, int index)
{
    const QList<Profile> people = pipelineTargetsOf(task);
    // The menu's index is checked against a fresh list of targets. Nothing runs when
    // m_pipelineRanks is absent.
    if (index < 0 || index >= people.size() || !m_pipelineRanks)
        return;
    const Profile person = people[index];
    const QList<TaskPipelineRank> ranks =
        m_store ? m_store->ranksForOwner(m_userId).toList() : QList<TaskPipelineRank>();
    // Membership is computed again from the current ranks, so the action works from the store's
    // present state rather than the state when the menu was built.
    const bool inPipeline = std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
        return rank.taskId == task.id && rank.userId == person.id;
    });
    // The callbacks may run after the page or the store is gone; the QPointers make them do
    // nothing then, and the owner id is captured by value.
    QPointer<MacTasksPage> self(this);
    QPointer<MacDataStore> store(m_store);
    const QUuid owner = m_userId;
    launch(MacTaskPageActions::runPipelineAction(
        task, person, inPipeline,
        [self](const QString &text) {
            if (self)
                self->showStatus(text, true);
        },
        *m_pipelineRanks,
        [store, owner](const QList<TaskPipelineRank> &next) {
            if (store)
                store->syncRanks(next, owner);
        }));
}

MacQuickAddPeople MacTasksPage::assigneeRoster(const TaskItem &task) const
{
    // The current user's organization, which is none without a directory or profile, decides how
    // the choices are split into own and other organizations.
    std::optional<QString> ownOrganization;
    if (m_directory && m_directory->currentUserProfile())
        ownOrganization = m_directory->currentUserProfile()->organizationName;
    return splitPeopleByOrganization(m_model->assigneeChoices(task), ownOrganization,
                                     m_model->projectOrganizationName(task));
}

void MacTasksPage::moveTask(const TaskItem &task, const Project &destination)
{
    // In a fixture, or without a move writer or activity log, the move is ignored.
    if (m_isPerformanceFixture || !m_moveWriter || !m_activityLog)
        return;
    QPointer<MacTasksPage> self(this);
    QPointer<MacDataStore> store(m_store);
    // report(false) shows a normal toast and report(true) an error toast; both do nothing once the
    // page is gone.
    auto report = [self](bool isError) {
        return [self, isError](const QString &text) {
            if (self)
                self->showStatus(text, isError);
        };
    };
    MacTaskPageActions::MoveServices services{*m_moveWriter,
                                              [store](const TaskItem &moved, const QUuid &earlier) {
                                                  if (store)
                                                      store->upsertMovedTask(moved, earlier);
                                              },
                                              *m_activityLog};
    launch(MacTaskPageActions::moveTaskToProject(task, destination, m_userId, report(false), report(true),
                                                 std::move(services)));
}

// --- Asynchronous operations ---

void MacTasksPage::launch(QCoro::Task<> operation)
{
    // Starts the coroutine without waiting for it, passing the UI log category to the runner.
    zelvor::async::runInBackground(std::move(operation), AppLog::ui());
}

void MacTasksPage::launchCompletionToggle(QList<TaskItem> tasks)
{
    launch(runCompletionToggle(std::move(tasks)));
}

void MacTasksPage::launchPriorityToggle(QList<TaskItem> tasks)
{
    // A single task uses togglePriority; several go to markTasksPriority together.
    if (tasks.size() == 1)
        launch(m_model->togglePriority(tasks.first()));
    else
        launch(m_model->markTasksPriority(std::move(tasks)));
}

void MacTasksPage::launchDelete(QList<TaskItem> tasks)
{
    launch(runDelete(std::move(tasks)));
}

QCoro::Task<> MacTasksPage::runCompletionToggle(QList<TaskItem> tasks)
{
    // The QPointer is taken before the coroutine suspends; after the await, the page is used only
    // if it still exists.
    QPointer<MacTasksPage> self(this);
    if (tasks.size() == 1)
        co_await m_model->toggleCompleted(tasks.first());
    else
        co_await m_model->completeTasks(tasks);
    if (self)
        self->endSelectionIfNothingPicked();
}

QCoro::Task<> MacTasksPage::runDelete(QList<TaskItem> tasks)
{
    QPointer<MacTasksPage> self(this);
    if (tasks.size() == 1)
        co_await m_model->deleteTask(tasks.first());
    else
        co_await m_model->deleteTasks(tasks);
    if (self)
        self->endSelectionIfNothingPicked();
}

// --- Row state ---

bool MacTasksPage::isShownExpanded(const TaskItem &task) const
{
    // Expansion shows only outside select mode.
    return !isSelectMode() && m_expansion.isExpanded(task);
}

bool MacTasksPage::isPicked(const TaskItem &task) const
{
    return isSelectMode() && m_model->selectedIdSet().contains(task.id);
}

bool MacTasksPage::isRenaming(const TaskItem &task) const
{
    return m_renamingTaskId == task.id;
}

bool MacTasksPage::isInPipeline(const TaskItem &task) const
{
    // Reads m_membership, which is recomputed on appearance and on store revisions rather than on
    // each call.
    return MacTaskPageActions::taskIsInAssigneePipeline(task, m_membership);
}

TaskRowMeta MacTasksPage::rowMeta(const TaskItem &task) const
{
    return m_model->rowMeta(task);
}

std::optional<MacStatusUpdatePreview> MacTasksPage::latestUpdatePreview(const TaskItem &task) const
{
    // No preview when updates are hidden or there is no store; rows refresh when the flag changes.
    if (m_hidesTaskUpdates || !m_store)
        return std::nullopt;
    return m_store->statusUpdatePreview(task.id, m_userId);
}

MacTaskPageActions::PipelineMembership MacTasksPage::pipelineMembership() const
{
    // Maps each task to its pipeline users from the current user's ranks; empty without a store.
    if (!m_store)
        return {};
    return MacTaskPageActions::pipelineUsersByTask(m_store->ranksForOwner(m_userId).toList());
}

QObject *MacTasksPage::tasksModelObject() const
{
    return m_model.get();
}
