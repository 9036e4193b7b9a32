/*
 * Backs the Status Updates view: it owns the view model, rebuilds or patches the flattened row
 * list whenever the model, the sidebar sections or the store change, and turns the view's string
 * task ids back into listed tasks before acting on them. The page is also the row details source
 * the list model calls back into for meta, pipeline marks and update previews. Row state it keeps
 * itself (the renaming task, the delete target) is pruned whenever the groups change, and the Task
 * menu command target is resynced after every change to the expanded task or the listed tasks.
 */
#include "ui/statusupdates/MacStatusUpdatesPage.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "ui/statusupdates/MacStatusUpdatesPageTexts.h"
#include "ui/statusupdates/MacStatusUpdatesRowMenu.h"
#include "ui/taskpages/MacPageDuplicator.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include <QtCore/QPointer>

#include <stdexcept>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;
using Command = MacTaskCommandTarget::Command;

// Members are built in their declaration order, so m_model and m_toast exist before the row menu
// and duplicator take references to them; reordering the members in the header would hand those
// parts unbuilt objects.
MacStatusUpdatesPage::MacStatusUpdatesPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_store(parts.store),
      m_sidebarSections(std::move(parts.sidebarSections)), m_rows(new MacStatusUpdatesListModel(this)),
      m_commands(new MacTaskCommandTarget(this)),
      m_rowMenu(std::make_unique<MacStatusUpdatesRowMenu>(MacStatusUpdatesRowMenu::Parts{
          parts.userId, *m_model, m_toast,
          MacTasksPageRowMenus::Services{parts.store, m_model->environment().directory, parts.pipelineRanks,
                                         parts.moveWriter, parts.activityLog}})),
      m_duplicator(std::make_unique<MacPageDuplicator>(
          [model = QPointer<StatusUpdatesViewModel>(m_model.get())](
              TaskItem task, QString title) -> QCoro::Task<TaskDuplicationOutcome> {
              // The copy can finish after the page and its model are gone; the QPointer turns null
              // then, and the duplication fails with this message instead of touching a deleted
              // model.
              if (!model)
                  throw std::runtime_error("Status Updates was closed before the copy could be made.");
              return model->duplicateTask(std::move(task), std::move(title));
          },
          m_toast))
{
    // Without a store there is no hydrator, no pipeline membership and no previews, and
    // store-driven row updates never happen.
    if (m_store) {
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_store, *m_model);
        m_membership = MacTaskPageActions::pipelineUsersByTask(m_store->ranksForOwner(m_userId).toList());
        m_previews = m_store->state().latestStatusUpdateByTask;
        // Pipeline marks and update previews follow the store; rows that did not change stay.
        connect(m_store, &MacDataStore::changed, this, &MacStatusUpdatesPage::followStoreChange);
    }
    connect(m_model.get(), &StatusUpdatesViewModel::directoryChanged, this, &MacStatusUpdatesPage::showRows);
    // Pruning first drops an expanded or renaming task that left the list, so the rebuilt rows
    // never mark a task that is no longer shown.
    connect(m_model.get(), &StatusUpdatesViewModel::groupsChanged, this, [this] {
        pruneRowState();
        showRows();
        emit contentChanged();
    });
    // Changed tasks are patched in place, then the Task menu is resynced because the expanded
    // task's completed or priority flag may be among the changes.
    connect(m_model.get(), &StatusUpdatesViewModel::listedTasksChanged, this, [this](const QList<QUuid> &taskIds) {
        m_rows->updateTasks(taskIds, rowsInput());
        syncTaskCommands();
    });
    connect(m_model.get(), &StatusUpdatesViewModel::expandedTaskIdChanged, this, [this] {
        showRows();
        syncTaskCommands();
    });
    // An error while rows are already shown is also raised as a toast.
    connect(m_model.get(), &StatusUpdatesViewModel::loadStateChanged, this, [this] {
        emit contentChanged();
        handleLoadStateChange();
    });
    connect(&m_toast, &MacTasksPageToast::changed, this, &MacStatusUpdatesPage::statusChanged);
    followRowMenu();
    if (parts.session)
        connect(parts.session, &MacShellSession::refreshTokenChanged, this, &MacStatusUpdatesPage::refresh);
    showRows();
    syncTaskCommands();
}

MacStatusUpdatesPage::~MacStatusUpdatesPage() = default;

void MacStatusUpdatesPage::followRowMenu()
{
    // Menu signals carry a TaskItem, while the page's actions take id text; the upper-case form is
    // what task() parses back to the same task.
    const auto idOf = [](const TaskItem &task) { return UuidText::upper(task.id); };
    MacStatusUpdatesRowMenu *menu = m_rowMenu.get();
    connect(menu, &MacStatusUpdatesRowMenu::expansionRequested, this,
            [this, idOf](const TaskItem &task) { toggleExpanded(idOf(task)); });
    connect(menu, &MacStatusUpdatesRowMenu::renameRequested, this,
            [this, idOf](const TaskItem &task) { beginRename(idOf(task)); });
    connect(menu, &MacStatusUpdatesRowMenu::duplicationRequested, this, &MacStatusUpdatesPage::requestDuplicate);
    connect(menu, &MacStatusUpdatesRowMenu::deletionRequested, this,
            [this, idOf](const TaskItem &task) { requestDelete(idOf(task)); });
}

QObject *MacStatusUpdatesPage::commandsObject() const
{
    return m_commands;
}

QString MacStatusUpdatesPage::content() const
{
    // Texts pick the state from the load state and whether any group is shown; the three message
    // getters below branch on the "error" result of this.
    return MacStatusUpdatesPageTexts::content(m_model->loadState(), !m_model->groups().isEmpty());
}

QString MacStatusUpdatesPage::subtitle() const
{
    return MacStatusUpdatesPageTexts::subtitle(m_model->taskCount());
}

QString MacStatusUpdatesPage::messageSymbol() const
{
    return content() == QStringLiteral("error") ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("tray");
}

QString MacStatusUpdatesPage::messageTitle() const
{
    return content() == QStringLiteral("error") ? QStringLiteral("Could not load Status Updates")
                                                : QStringLiteral("No new status updates");
}

QString MacStatusUpdatesPage::messageText() const
{
    if (content() == QStringLiteral("error"))
        return m_model->loadState().message;
    return QStringLiteral("Tasks people have posted an update on since you last read them will show up here.");
}

bool MacStatusUpdatesPage::canMarkAllRead() const
{
    return m_model->taskCount() > 0;
}

QString MacStatusUpdatesPage::markAllConfirmationMessage() const
{
    return MacStatusUpdatesPageTexts::markAllConfirmationMessage(m_model->taskCount());
}

QString MacStatusUpdatesPage::deleteTitle() const
{
    return MacStatusUpdatesPageTexts::deleteConfirmationTitle(m_deleteTarget);
}

QString MacStatusUpdatesPage::deleteMessage() const
{
    return MacStatusUpdatesPageTexts::deleteConfirmationMessage(m_deleteTarget);
}

// Unparsable text or a task the model does not list gives none, which makes every action that goes
// through here a no-op.
std::optional<TaskItem> MacStatusUpdatesPage::task(const QString &taskId) const
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    return id ? m_model->taskWithId(*id) : std::nullopt;
}

// The load runs in the background and is not awaited; handleLoadStateChange re-raises a
// still-current error toast each time the page appears.
void MacStatusUpdatesPage::appear()
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    pruneRowState();
    handleLoadStateChange();
    logMount();
    zelvor::async::runInBackground(m_model->loadIfNeeded());
}

void MacStatusUpdatesPage::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacStatusUpdatesPage::refresh()
{
    zelvor::async::runInBackground(m_model->load(true));
}

void MacStatusUpdatesPage::confirmMarkAllRead()
{
    zelvor::async::runInBackground(m_model->markAllRead());
}

void MacStatusUpdatesPage::toggleExpanded(const QString &taskId)
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (!id)
        return;
    // The comparison is between optionals, so with no rename in progress nothing is cancelled.
    m_model->toggleExpanded(*id);
    // Expanding or collapsing a row ends its rename without saving.
    if (m_renamingTaskId == id)
        cancelRename();
}

void MacStatusUpdatesPage::toggleComplete(const QString &taskId)
{
    if (const std::optional<TaskItem> found = task(taskId))
        zelvor::async::runInBackground(m_model->toggleCompleted(*found));
}

void MacStatusUpdatesPage::togglePriority(const QString &taskId)
{
    if (const std::optional<TaskItem> found = task(taskId))
        zelvor::async::runInBackground(m_model->togglePriority(*found));
}

void MacStatusUpdatesPage::beginRename(const QString &taskId)
{
    const std::optional<TaskItem> found = task(taskId);
    if (!found)
        return;
    m_renamingTaskId = found->id;
    showRows();
}

// The rename ends before the checks, so the field closes even when the task is gone or the title
// is unchanged; the comparison is exact, so any textual difference is written.
void MacStatusUpdatesPage::commitRename(const QString &taskId, const QString &title)
{
    const std::optional<TaskItem> found = task(taskId);
    cancelRename();
    if (!found || title == found->title)
        return;
    zelvor::async::runInBackground(m_model->renameTask(*found, title));
}

void MacStatusUpdatesPage::cancelRename()
{
    if (!m_renamingTaskId)
        return;
    m_renamingTaskId.reset();
    showRows();
}

void MacStatusUpdatesPage::requestDelete(const QString &taskId)
{
    if (const std::optional<TaskItem> found = task(taskId)) {
        // A copy of the task is held so the confirmation texts stay put while the sheet is
        // presented, even if the listed task changes.
        m_deleteTarget = found;
        emit deleteChanged();
    }
}

void MacStatusUpdatesPage::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    // The target is copied and cleared before the delete starts, so the sheet closes at once and a
    // second confirm does nothing.
    const TaskItem target = *m_deleteTarget;
    m_deleteTarget.reset();
    emit deleteChanged();
    zelvor::async::runInBackground(m_model->deleteTask(target));
}

void MacStatusUpdatesPage::cancelDelete()
{
    if (!m_deleteTarget)
        return;
    m_deleteTarget.reset();
    emit deleteChanged();
}

std::optional<MacTaskContextMenu> MacStatusUpdatesPage::rowMenu(const QString &taskId) const
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    return id ? m_rowMenu->menuFor(*id, m_sidebarSections) : std::nullopt;
}

MacTaskMenuActions &MacStatusUpdatesPage::rowMenuActions()
{
    return *m_rowMenu;
}

MacTaskDuplicator &MacStatusUpdatesPage::duplicator()
{
    return *m_duplicator;
}

void MacStatusUpdatesPage::requestDuplicate(const TaskItem &task)
{
    emit duplicateRequested(QVariant::fromValue(task));
}

void MacStatusUpdatesPage::performPendingCommand()
{
    // The pending command is cleared before the selection check, so a command arriving while no
    // task is expanded is consumed and dropped, not kept for later.
    const std::optional<Command> command = m_commands->pending();
    if (!command)
        return;
    m_commands->setPending(std::nullopt);
    const std::optional<QUuid> expanded = m_model->expandedTaskId();
    const std::optional<TaskItem> selected = expanded ? m_model->taskWithId(*expanded) : std::nullopt;
    if (!selected)
        return;
    const QString id = UuidText::upper(selected->id);
    switch (*command) {
    case Command::toggleExpanded:
        toggleExpanded(id);
        break;
    case Command::rename:
        beginRename(id);
        break;
    case Command::toggleComplete:
        toggleComplete(id);
        break;
    case Command::togglePriority:
        togglePriority(id);
        break;
    case Command::requestDelete:
        requestDelete(id);
        break;
    case Command::duplicate:
        requestDuplicate(*selected);
        break;
    // Select mode is never supported on this page (see syncTaskCommands), so these commands are
    // ignored.
    case Command::toggleSelectMode:
    case Command::selectAll:
        break;
    }
}

MacStatusUpdatesListModel::Input MacStatusUpdatesPage::rowsInput() const
{
    MacStatusUpdatesListModel::Input input;
    input.groups = m_model->groups();
    input.organizationName = m_model->userOrgName();
    input.sidebarSections = m_sidebarSections;
    input.expanded = m_model->expandedTaskId();
    input.renaming = m_renamingTaskId;
    // The list model reads each row's meta, pipeline mark and preview back through this page while
    // it builds rows from the input.
    input.details = this;
    return input;
}

void MacStatusUpdatesPage::showRows()
{
    m_rows->setGroups(rowsInput());
}

void MacStatusUpdatesPage::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    // Equal sections skip the rebuild, so repeated pushes of the same sidebar cost nothing.
    if (m_sidebarSections == sections)
        return;
    m_sidebarSections = std::move(sections);
    showRows();
}

void MacStatusUpdatesPage::followStoreChange(const MacStoreChange &change)
{
    // Named tasks and projects reach the rows through the model; pipeline ranks and update
    // previews change with the other rows, each for any task.
    if (!change.everything && !change.otherRows)
        return;
    // Membership and previews are recomputed and compared with what the rows last read, so a store
    // change that leaves both the same redraws nothing.
    MacTaskPageActions::PipelineMembership membership =
        MacTaskPageActions::pipelineUsersByTask(m_store->ranksForOwner(m_userId).toList());
    const bool membershipChanged = membership != m_membership;
    m_membership = std::move(membership);
    const QHash<QUuid, StatusUpdate> &previews = m_store->state().latestStatusUpdateByTask;
    const bool previewsChanged = previews != m_previews;
    m_previews = previews;
    // A full rebuild is needed when any pipeline mark may have flipped or when previews changed
    // without naming tasks, since there is then no telling which rows to patch.
    if (change.everything || membershipChanged || (previewsChanged && change.taskIds.isEmpty())) {
        showRows();
        return;
    }
    if (!previewsChanged)
        return;
    // Only listed ids are passed on, because updateTasks rebuilds the whole list for any id
    // without a row; for example, with change ids {A, B} and only A listed, just A's row is
    // reread.
    QList<QUuid> listed;
    for (const QUuid &id : change.taskIds) {
        if (m_model->containsTask(id))
            listed.append(id);
    }
    if (!listed.isEmpty())
        m_rows->updateTasks(listed, rowsInput());
}

TaskRowMeta MacStatusUpdatesPage::rowMeta(const TaskItem &task) const
{
    // With no directory in the environment rows get empty meta.
    return m_model->environment().directory ? m_model->rowMeta(task) : TaskRowMeta();
}

bool MacStatusUpdatesPage::isInPipeline(const TaskItem &task) const
{
    return MacTaskPageActions::taskIsInAssigneePipeline(task, m_membership);
}

std::optional<MacStatusUpdatePreview> MacStatusUpdatesPage::latestUpdatePreview(const TaskItem &task) const
{
    // Reads the store directly; m_previews is used only to detect that previews changed.
    return m_store ? m_store->statusUpdatePreview(task.id, m_userId) : std::nullopt;
}

void MacStatusUpdatesPage::pruneRowState()
{
    // Clearing the expanded id goes through the model, while the rename id is only reset here;
    // callers rebuild the rows afterwards where needed.
    const QList<QUuid> listed = m_model->allTaskIds();
    if (m_model->expandedTaskId() && !listed.contains(*m_model->expandedTaskId()))
        m_model->setExpandedTaskId(std::nullopt);
    if (m_renamingTaskId && !listed.contains(*m_renamingTaskId))
        m_renamingTaskId.reset();
    syncTaskCommands();
}

void MacStatusUpdatesPage::syncTaskCommands()
{
    const std::optional<QUuid> expanded = m_model->expandedTaskId();
    const std::optional<TaskItem> primary = expanded ? m_model->taskWithId(*expanded) : std::nullopt;
    // The Task menu's selection is the expanded task alone, so the count is 0 or 1, select mode
    // stays off, and a task whose completed or priority flag is unset counts as false.
    m_commands->setSelectionCount(primary ? 1 : 0);
    m_commands->setRowCount(m_model->taskCount());
    m_commands->setIsSelectMode(false);
    m_commands->setSupportsSelectMode(false);
    m_commands->setPrimaryIsCompleted(primary && primary->isCompleted.value_or(false));
    m_commands->setPrimaryIsPriority(primary && primary->isPriority.value_or(false));
    m_commands->setPrimaryIsExpanded(primary.has_value());
}

void MacStatusUpdatesPage::handleLoadStateChange()
{
    const TaskViewLoadState &state = m_model->loadState();
    // An error with no groups is shown by the page's message instead; only an error over visible
    // rows is raised as a toast.
    if (state.is(TaskViewLoadState::Kind::error) && !m_model->groups().isEmpty())
        m_toast.show(state.message, true);
}

void MacStatusUpdatesPage::logMount() const
{
    // The model's address tells view model instances apart in the log, and warm reports whether
    // the model was already loaded at mount; placeholders are filled in order.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Status Updates mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, rows %{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->taskCount())});
}

#include "moc_MacStatusUpdatesPage.cpp"
