#include "ui/pipeline/MacPipelineView.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/PipelineBoardScope.h"
#include "store/MacDataStore.h"
#include "ui/pipeline/MacPipelineBoardKeys.h"
#include "ui/pipeline/MacPipelineCardMenu.h"
#include "ui/pipeline/MacPipelineLaneRows.h"
#include "ui/pipeline/MacPipelinePlacements.h"
#include "ui/pipeline/MacPipelineTexts.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "ui/taskpages/MacPageDuplicator.h"
#include "ui/taskpages/MacTaskMenuWrites.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTaskPagePresentationMemory.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/pipeline/TeamPipelineViewModel.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

#include "design/ProfileNames.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QUuid pipelineIdOf(const QString &text)
{
    return UuidText::parse(text).value_or(QUuid());
}

QString pipelineIdText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

MacPipelineView::MacPipelineView(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts)), m_reorder(*this), m_toast(new MacTasksPageToast(this)),
      m_commands(new MacTaskCommandTarget(this)), m_cardMenu(std::make_unique<MacPipelineCardMenu>(*this)),
      m_duplicator(std::make_unique<MacPageDuplicator>(
          [board = std::weak_ptr<TeamPipelineViewModel>(m_parts.model)](
              TaskItem task, QString title) -> QCoro::Task<TaskDuplicationOutcome> {
              const std::shared_ptr<TeamPipelineViewModel> model = board.lock();
              if (!model)
                  throw std::runtime_error("The pipeline was closed before the copy could be made.");
              return model->duplicateTask(std::move(task), std::move(title));
          },
          *m_toast))
{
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
    connect(&m_reorder, &MacPipelineReorder::reorderingChanged, this, [this] {
        for (const PersonPipeline &lane : std::as_const(m_lanes))
            refreshLane(lane.person.id);
    });
    connect(m_pools.visibility(), &MacPipelineToggleController::isOpenChanged, this, &MacPipelineView::poolOpenChanged);
    connect(&m_reorder, &MacPipelineReorder::rowHeightsWanted, this, [this](const QUuid &personId) {
        if (MacPipelineLane *state = m_laneStates.value(personId, nullptr))
            state->askForHeights();
    });
    connect(&m_expansion, &MacPipelineExpansion::currentKeyChanged, this, &MacPipelineView::syncCommandTarget);
    if (m_parts.session)
        connect(m_parts.session, &MacShellSession::refreshTokenChanged, this, &MacPipelineView::reload);
    // Cards read people's names and the viewer's rights from the directory.
    if (m_parts.directory)
        connect(m_parts.directory, &DirectoryStore::changed, this, &MacPipelineView::refreshEveryLane);
    if (m_parts.store) {
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*m_parts.store, *model);
        m_hydrator->pageAppeared();
    }
    refreshEveryLane();
    reportLoadFailure();
    const bool warm = model->loadState().kind == TeamPipelineViewModel::LoadState::Kind::loaded;
    qCDebug(zelvor::logging::AppLog::ui()).noquote() << zelvor::logging::formatLogMessage(
        u"macOS Pipeline mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, lanes %{public}ld",
        {UuidText::upper(m_parts.userId), QString::number(reinterpret_cast<quintptr>(model)),
         warm ? QStringLiteral("1") : QStringLiteral("0"), QString::number(m_lanes.size())});
    zelvor::async::runInBackground(model->loadIfNeeded());
}

MacPipelineView::~MacPipelineView() = default;

// --- What the page shows ---

QString MacPipelineView::content() const
{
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
    return u"spinner"_s;
}

QString MacPipelineView::errorMessage() const
{
    return model().errorMessage();
}

MacPipelineTexts::MessageState MacPipelineView::messageState() const
{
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

QObject *MacPipelineView::commandsObject() const
{
    return m_commands;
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
    return m_renamingRow ? pipelineIdText(m_renamingRow->personId) + u':' + pipelineIdText(m_renamingRow->taskId)
                         : QString();
}

// --- Following the board ---

void MacPipelineView::refreshEveryLane()
{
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
        const auto previous = m_lastUpNext.constFind(lane.person.id);
        if (previous != m_lastUpNext.cend() && *previous != lane.upNext)
            m_reorder.syncProjection(lane.person.id, lane.upNext);
    }
    m_lastUpNext = std::move(upNext);
    reconcileWithBoard();
    for (auto it = m_laneStates.begin(); it != m_laneStates.end();) {
        if (m_lastUpNext.contains(it.key())) {
            ++it;
        } else {
            it.value()->deleteLater();
            it = m_laneStates.erase(it);
        }
    }
    for (const PersonPipeline &lane : std::as_const(m_lanes)) {
        if (everyLane || changedLanes.contains(lane.person.id) || !m_laneStates.contains(lane.person.id))
            refreshLane(lane.person.id);
    }
    emit boardChanged();
    emit contentChanged();
    if (m_deleteTarget)
        emit deleteChanged();
}

const PersonPipeline *MacPipelineView::laneOf(const QUuid &personId) const
{
    for (const PersonPipeline &lane : m_lanes) {
        if (lane.person.id == personId)
            return &lane;
    }
    return nullptr;
}

void MacPipelineView::refreshLane(const QUuid &personId)
{
    const PersonPipeline *lane = laneOf(personId);
    if (!lane)
        return;
    MacPipelineLane *&state = m_laneStates[personId];
    if (!state)
        state = new MacPipelineLane(personId, m_pools.controller(personId), this);
    const std::optional<QUuid> viewer = m_parts.userId;
    MacPipelineLaneRows::Viewer who;
    who.isManager = canManage();
    who.isViewersLane = PipelineBoardScope::isViewersLane(viewer, personId);
    who.canAddTask = PipelineBoardScope::canActOnLane(viewer, who.isManager, personId)
        && !model().laneProjectChoices(personId).isEmpty();
    who.workspaceHasRanks = !model().ranks().isEmpty();
    MacPipelineLaneRows::Reorder reorder;
    reorder.isReordering = m_reorder.isReordering(personId);
    if (reorder.isReordering) {
        reorder.shown = m_reorder.projected(personId, lane->upNext);
        if (m_reorder.drag() && m_reorder.drag()->personId == personId)
            reorder.draggedTaskId = m_reorder.drag()->taskId;
    }
    const TeamPipelineViewModel &board = model();
    const MacPipelineLaneRows::MetaOf meta = [&board](const TaskItem &task) { return board.rowMeta(task); };
    state->setHeader(MacPipelineLaneRows::header(*lane, who, reorder.isReordering));
    state->rows()->setRows(MacPipelineLaneRows::rows(*lane, who, reorder, meta));
    state->poolRows()->setRows(MacPipelineLaneRows::poolRows(*lane, who, meta));
}

MacPipelineLane *MacPipelineView::lane(const QString &personId)
{
    const QUuid person = pipelineIdOf(personId);
    if (!m_laneStates.contains(person)) {
        // The board's lane list announced the lane before this page heard of the new rows.
        m_lanes = model().lanes();
        refreshLane(person);
    }
    return m_laneStates.value(person, nullptr);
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
    if (m_expansion.currentKey() && !valid.contains(*m_expansion.currentKey()))
        m_expansion.close();
    if (m_renamingRow && !valid.contains(*m_renamingRow))
        setRenamingRow(std::nullopt);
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
    if (state.kind == TeamPipelineViewModel::LoadState::Kind::error && !model().members().isEmpty())
        showStatus(state.message, true);
}

// --- Task menu ---

QList<TaskItem> MacPipelineView::commandTasks() const
{
    QList<TaskItem> tasks;
    if (!m_expansion.currentKey())
        return tasks;
    for (const TaskItem &task : model().tasks()) {
        if (task.id == m_expansion.currentKey()->taskId)
            tasks.append(task);
    }
    return tasks;
}

void MacPipelineView::syncCommandTarget()
{
    const QList<TaskItem> tasks = commandTasks();
    m_commands->setSelectionCount(int(tasks.size()));
    m_commands->setRowCount(m_counts.cards);
    m_commands->setIsSelectMode(false);
    m_commands->setSupportsSelectMode(false);
    m_commands->setPrimaryIsCompleted(!tasks.isEmpty() && tasks.first().isCompleted.value_or(false));
    m_commands->setPrimaryIsPriority(!tasks.isEmpty() && tasks.first().isPriority.value_or(false));
    m_commands->setPrimaryIsExpanded(!tasks.isEmpty());
}

void MacPipelineView::performPendingCommand()
{
    const std::optional<MacTaskCommandTarget::Command> command = m_commands->pending();
    if (!command)
        return;
    m_commands->setPending(std::nullopt);
    using Command = MacTaskCommandTarget::Command;
    if (*command == Command::toggleExpanded) {
        m_expansion.close();
        setRenamingRow(std::nullopt);
        return;
    }
    const QList<TaskItem> tasks = commandTasks();
    if (tasks.isEmpty())
        return;
    const QString taskId = pipelineIdText(tasks.first().id);
    switch (*command) {
    case Command::rename:
        if (m_expansion.currentKey())
            setRenamingRow(m_expansion.currentKey());
        break;
    case Command::toggleComplete:
        toggleCardCompleted(taskId);
        break;
    case Command::togglePriority:
        toggleCardPriority(taskId);
        break;
    case Command::requestDelete:
        requestDelete(taskId);
        break;
    case Command::duplicate:
        requestDuplicate(tasks.first());
        break;
    case Command::toggleSelectMode:
    case Command::selectAll:
    case Command::toggleExpanded:
        break;
    }
}

// --- Cards ---

QObject *MacPipelineView::expansionController(const QString &personId, const QString &taskId)
{
    return m_expansion.controllerFor({pipelineIdOf(personId), pipelineIdOf(taskId)});
}

void MacPipelineView::toggleCardExpansion(const QString &personId, const QString &taskId)
{
    const MacPipelineRowKey key{pipelineIdOf(personId), pipelineIdOf(taskId)};
    if (key.personId.isNull() || key.taskId.isNull())
        return;
    m_expansion.toggle(key);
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
    for (const MacPipelinePlacement &placement : placements) {
        QVariantMap row;
        row.insert(u"personId"_s, pipelineIdText(placement.profile.id));
        row.insert(u"name"_s, profile_names::displayName(placement.profile));
        row.insert(u"avatar"_s, placement.profile.avatar.value_or(QString()));
        row.insert(u"email"_s, placement.profile.email.value_or(QString()));
        row.insert(u"placeText"_s, placement.place ? QString::number(*placement.place) : QString());
        row.insert(u"placeTooltip"_s,
                   placement.place ? MacPipelineTexts::placeTooltip(*placement.place, placement.profile) : QString());
        row.insert(u"removeHelp"_s, MacPipelineTexts::removeFromPipelineHelp(placement.profile));
        rows.append(row);
    }
    return rows;
}

std::optional<TaskItem> MacPipelineView::heldTask(const QUuid &taskId) const
{
    return model().heldTask(taskId);
}

int MacPipelineView::laneCountHolding(const QUuid &taskId) const
{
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
    const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId));
    if (!task)
        return;
    const bool wasCompleted = task->isCompleted.value_or(false);
    const int pipelines = int(model().placements(task->id).size());
    const QString title = task->title;
    QPointer<MacPipelineView> self(this);
    const std::shared_ptr<TeamPipelineViewModel> board = m_parts.model;
    zelvor::async::runInBackground([](QPointer<MacPipelineView> self, std::shared_ptr<TeamPipelineViewModel> board,
                                      TaskItem task, QString title, bool wasCompleted, int pipelines) -> QCoro::Task<> {
        co_await board->toggleCompleted(task);
        if (!self || board->loadState().kind == TeamPipelineViewModel::LoadState::Kind::error)
            co_return;
        if (const auto text = MacPipelineTexts::completionStatus(title, wasCompleted, pipelines))
            self->showStatus(*text, false);
    }(self, board, *task, title, wasCompleted, pipelines));
}

void MacPipelineView::toggleCardPriority(const QString &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId)))
        zelvor::async::runInBackground(m_parts.model->togglePriority(*task));
}

void MacPipelineView::setRenamingRow(std::optional<MacPipelineRowKey> key)
{
    if (m_renamingRow == key)
        return;
    m_renamingRow = key;
    emit renamingChanged();
}

void MacPipelineView::beginRename(const QString &personId, const QString &taskId)
{
    const MacPipelineRowKey key{pipelineIdOf(personId), pipelineIdOf(taskId)};
    if (!heldTask(key.taskId))
        return;
    m_expansion.open(key);
    setRenamingRow(key);
    syncCommandTarget();
}

void MacPipelineView::commitRename(const QString &taskId, const QString &title)
{
    setRenamingRow(std::nullopt);
    const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId));
    if (!task || task->title == title)
        return;
    zelvor::async::runInBackground(m_parts.model->renameTask(*task, title));
}

void MacPipelineView::cancelRename()
{
    setRenamingRow(std::nullopt);
}

void MacPipelineView::copyTaskTitle(const QString &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId)))
        MacTaskMenuWrites::copyTitle(task->title, *m_toast);
}

void MacPipelineView::requestDelete(const QString &taskId)
{
    const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId));
    if (!task)
        return;
    m_deleteTarget = task;
    m_deleteConfirmPresented = true;
    emit deleteChanged();
}

void MacPipelineView::confirmDelete()
{
    m_deleteConfirmPresented = false;
    const std::optional<TaskItem> target = std::exchange(m_deleteTarget, std::nullopt);
    emit deleteChanged();
    if (target)
        zelvor::async::runInBackground(m_parts.model->deleteTask(*target));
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
    const MacPipelineRowKey key{pipelineIdOf(personId), pipelineIdOf(taskId)};
    const PersonPipeline *lane = laneOf(key.personId);
    MacPipelineLane *state = m_laneStates.value(key.personId, nullptr);
    if (!lane || !state)
        return std::nullopt;
    std::optional<MacPipelineCardMenu::Card> card;
    for (const MacPipelineLaneRowsModel *rows : {state->rows(), state->poolRows()}) {
        for (const MacPipelineLaneRow &row : rows->rows()) {
            if (row.kind == MacPipelineLaneRow::Kind::card && row.task.id == key.taskId && !card)
                card = MacPipelineCardMenu::Card{key,
                                                 row.task,
                                                 lane->person,
                                                 row.slot == MacPipelineSlot::pool,
                                                 m_expansion.currentKey() == key,
                                                 row.hasWorkingAction,
                                                 row.workingIsActive,
                                                 row.pipelineActionLabel};
        }
    }
    if (!card)
        return std::nullopt;
    const auto &profile = m_parts.directory ? m_parts.directory->currentUserProfile() : std::nullopt;
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    MacQuickAddPeople roster = splitPeopleByOrganization(model().assigneeChoices(card->task), organization,
                                                         model().projectOrganizationName(card->task));
    QList<Project> destinations;
    if (m_parts.store && m_parts.moveWriter && m_parts.activityLog)
        destinations =
            MacTaskPageActions::taskMoveDestinations(m_parts.store->projectsForOwner(m_parts.userId), card->task);
    return m_cardMenu->menuFor(*card, std::move(roster), organization, model().sidebarSections(),
                               std::move(destinations));
}

MacTaskMenuActions &MacPipelineView::cardMenuActions()
{
    return *m_cardMenu;
}

MacTaskDuplicator &MacPipelineView::duplicator()
{
    return *m_duplicator;
}

void MacPipelineView::requestDuplicate(const TaskItem &task)
{
    emit duplicateRequested(QVariant::fromValue(task));
}

void MacPipelineView::setCardDueDate(const TaskItem &task, TaskQuickDueDate pick)
{
    zelvor::async::runInBackground(
        m_parts.model->setDueDate(task, MacTaskMenuWrites::quickDueDate(pick), task.recurrenceFrequency));
}

void MacPipelineView::assignCard(const TaskItem &task, const QList<QUuid> &assigneeIds)
{
    zelvor::async::runInBackground(m_parts.model->setAssignees(task, assigneeIds));
}

void MacPipelineView::pingCard(const TaskItem &task)
{
    // The ping keeps the row operations it runs on; its outcome is dropped once the page is gone.
    zelvor::async::runInBackground(
        MacTaskMenuWrites::reportPing(m_parts.model->pingAssignees(task), QPointer<MacTasksPageToast>(m_toast)));
}

void MacPipelineView::moveCard(const TaskItem &task, const Project &destination)
{
    MacTaskMenuWrites::moveTask(task, destination,
                                {m_parts.userId, m_parts.moveWriter, m_parts.activityLog, m_parts.store}, m_toast);
}

void MacPipelineView::reload()
{
    zelvor::async::runInBackground(m_parts.model->load(true));
}

// --- Lane actions ---

void MacPipelineView::markWorking(const QString &personId, const QString &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId)))
        zelvor::async::runInBackground(m_parts.model->markWorking(*task, pipelineIdOf(personId)));
}

void MacPipelineView::clearWorking(const QString &personId, const QString &taskId)
{
    if (const std::optional<TaskItem> task = heldTask(pipelineIdOf(taskId)))
        zelvor::async::runInBackground(m_parts.model->clearWorking(*task, pipelineIdOf(personId)));
}

void MacPipelineView::removeFromPipeline(const QString &personId, const QString &taskId)
{
    m_parts.model->removeFromPipeline(pipelineIdOf(taskId), pipelineIdOf(personId));
}

void MacPipelineView::addToPipeline(const QString &personId, const QString &taskId)
{
    m_parts.model->addToPipeline(pipelineIdOf(taskId), pipelineIdOf(personId));
}

void MacPipelineView::collapsePoolExpandedCard()
{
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

std::optional<QList<PipelineEntry>> MacPipelineView::liveUpNext(const QUuid &personId) const
{
    // Asked afresh, as the board holds the lane at this moment.
    for (const PersonPipeline &lane : std::as_const(model().lanes())) {
        if (lane.person.id == personId)
            return lane.upNext;
    }
    return std::nullopt;
}

void MacPipelineView::moveInLane(const QUuid &personId, int source, int destination)
{
    m_parts.model->moveInLane(personId, {source}, destination);
}

void MacPipelineView::beginReorder(const QUuid &personId)
{
    const PersonPipeline *lane = laneOf(personId);
    if (!lane)
        return;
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
