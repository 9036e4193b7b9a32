/*
 * Backs the Team Pipeline page. It wraps the TeamPipelineViewModel, keeps a copy of its lanes and
 * counts, and owns the lane states, pool visibility, card expansion, rename, delete confirmation,
 * reorder mode and card menu. Model changes enter through boardRowsChanged, which resyncs reorder
 * projections, drops any expansion, rename or reorder mode the board no longer backs, and
 * refreshes only the lanes that need it. Page calls pass ids as text, which is parsed here. Every
 * write goes through m_writes, which also serves as the board that m_reorder reads and writes.
 */
#include "ui/pipeline/MacPipelineView.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/pipeline/MacPipelineBoardKeys.h"
#include "ui/pipeline/MacPipelineCardMenu.h"
#include "ui/pipeline/MacPipelinePlacements.h"
#include "ui/pipeline/MacPipelineTexts.h"
#include "ui/shell/MacShellSession.h"
#include "ui/taskpages/MacTaskMenuCommands.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

using namespace Qt::StringLiterals;

namespace {

// Text that does not parse becomes a null QUuid rather than an error, so callers either check
// isNull or simply find no matching lane or card.
QUuid pipelineIdOf(const QString &text)
{
    return UuidText::parse(text).value_or(QUuid());
}

} // namespace

// Each part is built from the ones listed before it: the toast feeds the writes, the writes act as
// the reorder board, and the lane states read the model, reorder mode and pools.
MacPipelineView::MacPipelineView(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts)), m_toast(new MacTasksPageToast(this)),
      m_writes({m_parts.model, *m_toast, {m_parts.userId, m_parts.moveWriter, m_parts.activityLog, m_parts.store}}),
      m_reorder(m_writes), m_laneStates(*m_parts.model, m_reorder, m_pools, m_parts.userId, *this),
      m_cardMenu(std::make_unique<MacPipelineCardMenu>(
          MacPipelineCardMenu::Parts{m_parts.userId, *m_parts.model, m_writes, m_parts.store, m_parts.directory}))
{
    // Without presentation memory, task updates are shown.
    m_hidesTaskUpdates = m_parts.memory && m_parts.memory->hidesTaskUpdates(m_parts.userId);
    TeamPipelineViewModel *model = m_parts.model.get();
    connect(model, &TeamPipelineViewModel::lanesChanged, this, &MacPipelineView::boardRowsChanged);
    connect(model, &TeamPipelineViewModel::loadStateChanged, this, [this] {
        emit contentChanged();
        reportLoadFailure();
    });
    connect(m_toast, &MacTasksPageToast::changed, this, &MacPipelineView::statusChanged);
    connect(model, &TeamPipelineViewModel::detailWriteRefused, this,
            [this](const QString &message) { showStatus(message, true); });
    connect(&m_reorder, &MacPipelineReorder::laneChanged, this, &MacPipelineView::refreshLane);
    // Reorder mode can leave one lane and enter another, so every lane is refreshed rather than
    // one.
    connect(&m_reorder, &MacPipelineReorder::reorderingChanged, this, [this] {
        for (const PersonPipeline &lane : std::as_const(m_lanes))
            refreshLane(lane.person.id);
    });
    connect(m_pools.visibility(), &MacPipelineToggleController::isOpenChanged, this, &MacPipelineView::poolOpenChanged);
    // A lane with no state yet has no rows to measure, so the request is dropped.
    connect(&m_reorder, &MacPipelineReorder::rowHeightsWanted, this, [this](const QUuid &personId) {
        if (MacPipelineLane *state = m_laneStates.state(personId))
            state->askForHeights();
    });
    connect(&m_expansion, &MacPipelineExpansion::currentKeyChanged, this, &MacPipelineView::syncCommandTarget);
    followCardMenu();
    if (m_parts.session)
        connect(m_parts.session, &MacShellSession::refreshTokenChanged, this, &MacPipelineView::reload);
    // Cards read people's names and the viewer's rights from the directory.
    if (m_parts.directory)
        connect(m_parts.directory, &DirectoryStore::changed, this, &MacPipelineView::refreshEveryLane);
    if (m_parts.store) {
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_parts.store, *model);
        m_hydrator->pageAppeared();
    }
    // Builds lane states from whatever the model already holds, before the load below starts.
    refreshEveryLane();
    reportLoadFailure();
    // warm is used only for the log line.
    const bool warm = model->loadState().kind == TeamPipelineViewModel::LoadState::Kind::loaded;
    qCDebug(zelvor::logging::AppLog::ui()).noquote() << zelvor::logging::formatLogMessage(
        u"macOS Pipeline mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, lanes %{public}ld",
        {UuidText::upper(m_parts.userId), QString::number(reinterpret_cast<quintptr>(model)),
         warm ? QStringLiteral("1") : QStringLiteral("0"), QString::number(m_lanes.size())});
    // The load runs in the background; the connections above pick up the lane and load-state
    // changes it makes.
    zelvor::async::runInBackground(model->loadIfNeeded());
}

MacPipelineView::~MacPipelineView() = default;

void MacPipelineView::followCardMenu()
{
    MacPipelineCardMenu *menu = m_cardMenu.get();
    connect(menu, &MacPipelineCardMenu::expansionRequested, this, &MacPipelineView::toggleExpansion);
    connect(menu, &MacPipelineCardMenu::renameRequested, this, &MacPipelineView::beginRename);
    connect(menu, &MacPipelineCardMenu::duplicationRequested, this, &MacPipelineView::requestDuplicate);
    connect(menu, &MacPipelineCardMenu::deletionRequested, this, &MacPipelineView::askToDelete);
}

// --- What the page shows ---

QString MacPipelineView::content() const
{
    // A board that has members stays on screen while reloading or after an error. Without members,
    // idle and loading show a spinner, loaded shows the empty state, and error shows the error
    // state.
    const auto kind = model().loadState().kind;
    const bool hasMembers = !model().members().isEmpty();
    using Kind = TeamPipelineViewModel::LoadState::Kind;
    switch (kind) {
    case Kind::idle:
        return u"spinner"_s;
    case Kind::loading:
        return hasMembers ? u"board"_s : u"spinner"_s;
    case Kind::loaded:
        return hasMembers ? u"board"_s : u"empty"_s;
    case Kind::error:
        return hasMembers ? u"board"_s : u"error"_s;
    }
    // Reached only for a kind outside the enumerators.
    return u"spinner"_s;
}

QString MacPipelineView::errorMessage() const
{
    return model().errorMessage();
}

MacPipelineTexts::MessageState MacPipelineView::messageState() const
{
    // Any content other than error, spinner included, gets the empty state's texts.
    return content() == u"error" ? MacPipelineTexts::errorState(errorMessage()) : MacPipelineTexts::emptyState();
}

QString MacPipelineView::summary() const
{
    return MacPipelineTexts::summary(m_counts.placements, m_counts.distinctTasks, int(model().members().size()));
}

QString MacPipelineView::countText() const
{
    return QString::number(m_counts.placements) + u" in pipelines"_s;
}

QString MacPipelineView::countTooltip() const
{
    return MacPipelineTexts::countTooltip(m_counts.placements, m_counts.distinctTasks);
}

bool MacPipelineView::canManage() const
{
    return model().canManagePipelines();
}

PipelineLaneListModel *MacPipelineView::lanes() const
{
    return model().laneRows();
}

QObject *MacPipelineView::tasksModel() const
{
    return m_parts.model.get();
}

QString MacPipelineView::status() const
{
    return m_toast->message();
}

bool MacPipelineView::statusIsError() const
{
    return m_toast->isError();
}

void MacPipelineView::showStatus(const QString &message, bool isError)
{
    m_toast->show(message, isError);
}

void MacPipelineView::setShowsTaskUpdates(bool shows)
{
    // The flag is stored inverted; an unchanged value writes nothing and emits nothing.
    if (m_hidesTaskUpdates == !shows)
        return;
    m_hidesTaskUpdates = !shows;
    if (m_parts.memory)
        m_parts.memory->setHidden(m_hidesTaskUpdates, MacTaskPagePresentationMemory::hiddenTaskUpdatesKey,
                                  MacTaskPagePresentationMemory::userKey(m_parts.userId));
    emit showsTaskUpdatesChanged();
}

QString MacPipelineView::deleteTitle() const
{
    return MacPipelineTexts::deleteAlertTitle(m_deleteTarget);
}

QString MacPipelineView::deleteMessage() const
{
    return MacPipelineTexts::deleteAlertMessage(m_deleteTarget,
                                                m_deleteTarget ? laneCountHolding(m_deleteTarget->id) : 0);
}

QString MacPipelineView::renamingKey() const
{
    // For example "PERSON-UUID:TASK-UUID" in upper case, matching how the page spells its row
    // keys; empty when no row is being renamed.
    return m_renamingRow ? UuidText::upper(m_renamingRow->personId) + u':' + UuidText::upper(m_renamingRow->taskId)
                         : QString();
}

// --- Following the board ---

void MacPipelineView::refreshEveryLane()
{
    // Forgetting the last inputs makes boardRowsChanged treat them as changed and refresh every
    // lane.
    m_laneInputs.reset();
    boardRowsChanged({});
}

void MacPipelineView::boardRowsChanged(const QSet<QUuid> &changedLanes)
{
    m_lanes = model().lanes();
    // What every lane's header and rows read besides its own rows.
    const LaneInputs inputs{canManage(), !model().ranks().isEmpty(), model().projectsRevision()};
    const bool everyLane = m_laneInputs != inputs;
    m_laneInputs = inputs;
    m_counts = MacPipelineCounts::of(m_lanes);
    QHash<QUuid, QList<PipelineEntry>> upNext;
    for (const PersonPipeline &lane : std::as_const(m_lanes)) {
        upNext.insert(lane.person.id, lane.upNext);
        // Only a lane seen before whose up-next list changed needs its reorder projection
        // corrected; a new lane has none.
        const auto previous = m_lastUpNext.constFind(lane.person.id);
        if (previous != m_lastUpNext.cend() && *previous != lane.upNext)
            m_reorder.syncProjection(lane.person.id, lane.upNext);
    }
    m_lastUpNext = std::move(upNext);
    // Runs after m_lanes is current, because it checks the expanded, renaming and reordering state
    // against the new lanes.
    reconcileWithBoard();
    // Drops the states of lanes that left the board.
    m_laneStates.keepOnly(QSet<QUuid>(m_lastUpNext.keyBegin(), m_lastUpNext.keyEnd()));
    for (const PersonPipeline &lane : std::as_const(m_lanes)) {
        // A lane without a state is refreshed even when nothing in it changed.
        if (everyLane || changedLanes.contains(lane.person.id) || !m_laneStates.contains(lane.person.id))
            refreshLane(lane.person.id);
    }
    emit boardChanged();
    emit contentChanged();
    // The alert's message counts the lanes holding the target, so it is recomputed after any board
    // change.
    if (m_deleteTarget)
        emit deleteChanged();
}

const PersonPipeline *MacPipelineView::laneOf(const QUuid &personId) const
{
    // Linear search. The returned pointer is into m_lanes and stays valid only until m_lanes is
    // next reassigned.
    for (const PersonPipeline &lane : m_lanes) {
        if (lane.person.id == personId)
            return &lane;
    }
    return nullptr;
}

void MacPipelineView::refreshLane(const QUuid &personId)
{
    if (const PersonPipeline *lane = laneOf(personId))
        m_laneStates.refresh(*lane);
}

MacPipelineLane *MacPipelineView::lane(const QString &personId)
{
    const QUuid person = pipelineIdOf(personId);
    // Reloads the lanes before refreshing, so the state is built from the rows the model now has.
    if (!m_laneStates.contains(person)) {
        // The board's lane list announced the lane before this page heard of the new rows.
        m_lanes = model().lanes();
        refreshLane(person);
    }
    return m_laneStates.state(person);
}

void MacPipelineView::reconcileWithBoard()
{
    QList<MacPipelineRowKey> watched;
    if (m_expansion.currentKey())
        watched.append(*m_expansion.currentKey());
    if (m_renamingRow)
        watched.append(*m_renamingRow);
    const MacPipelineBoardKeys keys = MacPipelineBoardKeys::of(m_lanes, watched, m_pools.currentPersonId());
    const QSet<MacPipelineRowKey> &valid = keys.cards;
    m_pools.sync(keys.pools);
    // An expanded or renamed card that left the board is closed.
    if (m_expansion.currentKey() && !valid.contains(*m_expansion.currentKey()))
        m_expansion.close();
    if (m_renamingRow && !valid.contains(*m_renamingRow))
        setRenamingRow(std::nullopt);
    // Reorder mode ends only when its person is no longer a member; changes to that lane's rows
    // are handled by syncProjection.
    if (const std::optional<QUuid> reordering = m_reorder.reorderingPersonId()) {
        const QList<Profile> &members = model().members();
        const bool stays = std::any_of(members.cbegin(), members.cend(),
                                       [&](const Profile &member) { return member.id == *reordering; });
        if (!stays)
            m_reorder.end();
    }
    syncCommandTarget();
}

void MacPipelineView::reportLoadFailure()
{
    const auto &state = model().loadState();
    // Only when members exist: without them content() already shows the error state, so a toast
    // would repeat it.
    if (state.kind == TeamPipelineViewModel::LoadState::Kind::error && !model().members().isEmpty())
        showStatus(state.message, true);
}

// --- Task menu ---

QList<TaskItem> MacPipelineView::commandTasks() const
{
    const std::optional<MacPipelineRowKey> &expanded = m_expansion.currentKey();
    // A task that m_writes no longer holds gives an empty list, so the menu treats the card as not
    // expanded.
    const std::optional<TaskItem> task = expanded ? heldTask(expanded->taskId) : std::nullopt;
    return task ? QList<TaskItem>{*task} : QList<TaskItem>{};
}

void MacPipelineView::syncCommandTarget()
{
    const QList<TaskItem> tasks = commandTasks();
    m_commandResponder.sync({.tasks = tasks,
                             .rowCount = m_counts.cards,
                             .primaryIsExpanded = !tasks.isEmpty(),
                             .supportsSelectMode = false});
}

void MacPipelineView::performPendingCommand()
{
    // Taking the command clears it, so each command runs once.
    const std::optional<MacTaskCommandTarget::Command> command = m_commandResponder.takePending();
    if (!command)
        return;
    // Collapsing from the Task menu also ends a rename of the card.
    if (*command == MacTaskCommandTarget::Command::toggleExpanded) {
        m_expansion.close();
        cancelRename();
        return;
    }
    // The other commands act on the expanded card through its context menu, so both menus do the
    // same thing.
    const std::optional<MacPipelineRowKey> expanded = m_expansion.currentKey();
    if (!expanded)
        return;
    // A card that yields no menu drops the command.
    if (const std::optional<MacTaskContextMenu> menu = cardMenuOf(*expanded))
        MacTaskMenuCommands::perform(*command, menu->targets, *m_cardMenu);
}

// --- Cards ---

QObject *MacPipelineView::expansionController(const QString &personId, const QString &taskId)
{
    return m_expansion.controllerFor({pipelineIdOf(personId), pipelineIdOf(taskId)});
}

void MacPipelineView::toggleCardExpansion(const QString &personId, const QString &taskId)
{
    toggleExpansion({pipelineIdOf(personId), pipelineIdOf(taskId)});
}

void MacPipelineView::toggleExpansion(const MacPipelineRowKey &key)
{
    // Null ids, including those from text that failed to parse, are ignored.
    if (key.personId.isNull() || key.taskId.isNull())
        return;
    m_expansion.toggle(key);
    // Toggling another card ends a rename elsewhere; toggling the renamed card itself keeps the
    // rename.
    if (m_renamingRow && *m_renamingRow != key)
        setRenamingRow(std::nullopt);
    syncCommandTarget();
}

QVariantList MacPipelineView::presence(const QString &taskId) const
{
    const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId));
    if (!task)
        return {};
    const QList<MacPipelinePlacement> placements =
        pipelinePlacements(model().placements(task->id), *task, m_parts.directory->profilesById());
    QVariantList rows;
    for (const MacPipelinePlacement &placement : placements)
        rows.append(placement.presenceRow());
    return rows;
}

std::optional<TaskItem> MacPipelineView::heldTask(const QUuid &taskId) const
{
    return m_writes.heldTask(taskId);
}

int MacPipelineView::laneCountHolding(const QUuid &taskId) const
{
    // Counts lanes whose ranked list holds the task; the pool does not count as a place.
    int count = 0;
    for (const PersonPipeline &lane : m_lanes) {
        if (std::any_of(lane.ranked.cbegin(), lane.ranked.cend(),
                        [&](const PipelineEntry &entry) { return entry.task.id == taskId; }))
            ++count;
    }
    return count;
}

void MacPipelineView::toggleCardCompleted(const QString &taskId)
{
    m_writes.toggleCompleted(pipelineIdOf(taskId));
}

void MacPipelineView::toggleCardPriority(const QString &taskId)
{
    m_writes.togglePriority(pipelineIdOf(taskId));
}

void MacPipelineView::setRenamingRow(std::optional<MacPipelineRowKey> key)
{
    // An unchanged key emits nothing.
    if (m_renamingRow == key)
        return;
    m_renamingRow = key;
    emit renamingChanged();
}

void MacPipelineView::beginRename(const MacPipelineRowKey &key)
{
    // A null person or a task that is no longer held is ignored; the card is expanded before the
    // rename starts.
    if (key.personId.isNull() || !heldTask(key.taskId))
        return;
    m_expansion.open(key);
    setRenamingRow(key);
    syncCommandTarget();
}

void MacPipelineView::commitRename(const QString &taskId, const QString &title)
{
    // The rename field closes before the write, whatever the write's outcome.
    setRenamingRow(std::nullopt);
    m_writes.rename(pipelineIdOf(taskId), title);
}

void MacPipelineView::cancelRename()
{
    setRenamingRow(std::nullopt);
}

void MacPipelineView::askToDelete(const QUuid &taskId)
{
    const std::optional<TaskItem> task = heldTask(taskId);
    if (!task)
        return;
    // The task is copied, so the alert keeps its title even if the board drops it before
    // confirmation.
    m_deleteTarget = task;
    m_deleteConfirmPresented = true;
    emit deleteChanged();
}

void MacPipelineView::confirmDelete()
{
    m_deleteConfirmPresented = false;
    // Taking the target clears it before the signal, so the alert closes and the write uses the
    // taken copy.
    const std::optional<TaskItem> target = std::exchange(m_deleteTarget, std::nullopt);
    emit deleteChanged();
    if (target)
        m_writes.deleteTask(*target);
}

void MacPipelineView::cancelDelete()
{
    m_deleteConfirmPresented = false;
    m_deleteTarget.reset();
    emit deleteChanged();
}

void MacPipelineView::requestCardMenu(const QString &personId, const QString &taskId, QObject *anchor,
                                      const QPointF &position)
{
    emit cardMenuRequested(personId, taskId, anchor, position);
}

std::optional<MacTaskContextMenu> MacPipelineView::cardMenu(const QString &personId, const QString &taskId)
{
    return cardMenuOf({pipelineIdOf(personId), pipelineIdOf(taskId)});
}

std::optional<MacTaskContextMenu> MacPipelineView::cardMenuOf(const MacPipelineRowKey &key)
{
    return m_cardMenu->menuFor(key, laneOf(key.personId), m_laneStates.state(key.personId),
                               m_expansion.currentKey() == key);
}

MacTaskMenuActions &MacPipelineView::cardMenuActions()
{
    return *m_cardMenu;
}

void MacPipelineView::requestDuplicate(const TaskItem &task)
{
    emit duplicateRequested(QVariant::fromValue(task));
}

void MacPipelineView::reload()
{
    m_writes.reload();
}

// --- Lane actions ---

void MacPipelineView::removeFromPipeline(const QString &personId, const QString &taskId)
{
    m_writes.removeFromPipeline(pipelineIdOf(taskId), pipelineIdOf(personId));
}

void MacPipelineView::addToPipeline(const QString &personId, const QString &taskId)
{
    m_writes.addToPipeline(pipelineIdOf(taskId), pipelineIdOf(personId));
}

void MacPipelineView::collapsePoolExpandedCard()
{
    // Closes only when the expanded card is one the open pool presents; a rename of that card ends
    // with it.
    if (m_expansion.currentKey() && m_pools.isPresenting(*m_expansion.currentKey())) {
        if (m_renamingRow == m_expansion.currentKey())
            setRenamingRow(std::nullopt);
        m_expansion.close();
    }
}

void MacPipelineView::togglePool(const QString &personId)
{
    const QUuid person = pipelineIdOf(personId);
    const PersonPipeline *lane = laneOf(person);
    if (!lane)
        return;
    collapsePoolExpandedCard();
    // The pool is opened with the ids of the tasks it currently shows.
    QSet<QUuid> ids;
    for (const TaskItem &task : lane->pool)
        ids.insert(task.id);
    m_pools.toggle(person, ids);
}

void MacPipelineView::closePool()
{
    collapsePoolExpandedCard();
    m_pools.close();
}

void MacPipelineView::requestQuickAddInLane(const QString &personId)
{
    emit laneQuickAddRequested(personId);
}

// --- Reorder mode ---

void MacPipelineView::beginReorder(const QUuid &personId)
{
    const PersonPipeline *lane = laneOf(personId);
    if (!lane)
        return;
    // The pool and any expansion close before reorder mode starts, and the rename ends, so only
    // the reorder rows respond.
    collapsePoolExpandedCard();
    m_pools.close();
    m_reorder.begin(personId, lane->upNext);
    m_expansion.close();
    setRenamingRow(std::nullopt);
    syncCommandTarget();
}

void MacPipelineView::toggleReorder(const QString &personId)
{
    const QUuid person = pipelineIdOf(personId);
    // Calling this for the lane already reordering ends the mode; any other lane starts it there,
    // which moves the mode away from the old lane.
    if (m_reorder.isReordering(person))
        m_reorder.end();
    else
        beginReorder(person);
}

void MacPipelineView::reportRowHeight(const QString &personId, const QString &taskId, double height)
{
    m_reorder.reportRowHeight(pipelineIdOf(personId), pipelineIdOf(taskId), height);
}

bool MacPipelineView::reorderDragChanged(const QString &personId, const QString &taskId, double y)
{
    // MacPipelineReorder takes the task id first, then the person id.
    return m_reorder.dragChanged(pipelineIdOf(taskId), pipelineIdOf(personId), y);
}

void MacPipelineView::reorderDragEnded(const QString &personId, const QString &taskId, double y)
{
    m_reorder.dragEnded(pipelineIdOf(taskId), pipelineIdOf(personId), y);
}

void MacPipelineView::moveByKeyboard(const QString &personId, const QString &taskId, int delta)
{
    m_reorder.moveByKeyboard(pipelineIdOf(taskId), pipelineIdOf(personId), delta);
}

#include "moc_MacPipelineView.cpp"
