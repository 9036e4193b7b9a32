/*
 * Backs the Team Calendar page: it takes ownership of the two view models, builds the scope model
 * and the write queue over them, and creates the grids, entry menu and item panel as QObject
 * children. Model signals, connected in wire(), rebuild the occurrence index, feed the month or
 * time grid and re-emit the page's own change signals, which keep the side panel, composer, delete
 * confirmation and toasts in step. Toolbar and grid calls from the view become scope changes,
 * compose requests or focus changes. Deletes and refreshes run as background coroutines that check
 * the page or view model through QPointer after each suspension. mount() loads what is missing and
 * then reveals a waiting notification, and entriesChanged tries that reveal again whenever entries
 * arrive.
 */
#include "ui/calendar/MacCalendarView.h"

#include "design/ProjectTint.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SingleShotTimer.h"
#include "platform/async/TimerSource.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/MembershipRules.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "ui/calendar/MacCalendarComposerState.h"
#include "ui/calendar/MacCalendarEntryMenu.h"
#include "ui/calendar/MacCalendarItemPanelPresenter.h"
#include "ui/calendar/MacCalendarMonthGridModel.h"
#include "ui/calendar/MacCalendarTaskProjectLine.h"
#include "ui/calendar/MacCalendarTimeGridModel.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"
#include "viewmodels/tasks/TasksViewModel.h"

using namespace Qt::StringLiterals;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// The upper-case, brace-less form these log lines use for ids.
QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

// Members initialise in their header order, so m_viewModel is set before m_writes, the entry menu
// and the item panel dereference it. parts.dayClock is dereferenced, so it must not be null.
MacCalendarView::MacCalendarView(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_viewModel(std::move(parts.viewModel)), m_tasks(std::move(parts.tasks)),
      m_model(std::make_unique<MacCalendarModel>(*parts.dayClock)),
      m_writes(std::make_unique<TeamCalendarWriteQueue>(*m_viewModel)), m_store(parts.store), m_session(parts.session),
      m_sections(std::move(parts.sidebarSections)), m_timers(std::move(parts.timers)),
      m_timeGrid(new MacCalendarTimeGridModel(this)), m_monthGrid(new MacCalendarMonthGridModel(this)),
      m_entryMenu(new MacCalendarEntryMenu(*m_viewModel, *m_writes, this)),
      m_itemPanel(new MacCalendarItemPanelPresenter(*m_viewModel, *m_writes, this))
{
    // The panel gets the sections before its first show() below.
    m_itemPanel->setSidebarSections(m_sections);
    wire();
    // If the view model already has an item in focus, the panel shows it now instead of waiting
    // for the next focus signal.
    showItemPanel();
}

MacCalendarView::~MacCalendarView() = default;

// Every connection uses this page as its context, so Qt drops each one when the page is destroyed.
void MacCalendarView::wire()
{
    connect(m_model.get(), &MacCalendarModel::layoutChanged, this, &MacCalendarView::layoutChanged);
    // A new day also rebuilds the grids: the today marks and showsTodayButton depend on it.
    connect(m_model.get(), &MacCalendarModel::todayChanged, this, &MacCalendarView::layoutChanged);
    connect(m_viewModel.get(), &TeamCalendarViewModel::entriesChanged, this, &MacCalendarView::entriesChanged);
    connect(m_viewModel.get(), &TeamCalendarViewModel::loadStateChanged, this, &MacCalendarView::contentChanged);
    connect(m_viewModel.get(), &TeamCalendarViewModel::lastMutationErrorChanged, this, &MacCalendarView::toastChanged);
    // Both a focus change and an item change re-show the panel, so an edited item in focus is
    // shown with its new values.
    for (auto signal : {&TeamCalendarViewModel::focusedItemIdChanged, &TeamCalendarViewModel::itemsChanged})
        connect(m_viewModel.get(), signal, this, &MacCalendarView::showItemPanel);
    connect(m_entryMenu, &MacCalendarEntryMenu::openRequested, this,
            qOverload<const MacCalendarOccurrence &>(&MacCalendarView::openOccurrence));
    connect(m_entryMenu, &MacCalendarEntryMenu::deleteRequested, this, &MacCalendarView::requestDeletion);
    connect(m_entryMenu, &MacCalendarEntryMenu::refused, this, &MacCalendarView::showTaskMutationError);
    connect(m_itemPanel, &MacCalendarItemPanelPresenter::refused, this, &MacCalendarView::showTaskMutationError);
    // The tasks model is optional; every task path below checks it.
    if (m_tasks) {
        connect(m_tasks.get(), &TasksViewModel::groupsChanged, this, &MacCalendarView::followTaskGroups);
        connect(m_tasks.get(), &TasksViewModel::loadStateChanged, this, &MacCalendarView::followTaskLoadState);
    }
    if (m_store) {
        // A store revision re-reads both view models from the store.
        connect(m_store, &MacDataStore::revisionChanged, this, [this] {
            m_viewModel->hydrate();
            if (m_tasks)
                m_tasks->hydrate();
        });
    }
    if (m_session) {
        connect(m_session, &MacShellSession::pendingCalendarRevealChanged, this,
                &MacCalendarView::revealPendingNotification);
        // The shell's refresh request runs the same refresh as the toolbar button.
        connect(m_session, &MacShellSession::refreshTokenChanged, this, &MacCalendarView::refresh);
    }
}

// --- What the page shows ---

QString MacCalendarView::windowTitle()
{
    return u"Team Calendar"_s;
}

QString MacCalendarView::subtitle() const
{
    return m_model->rangeTitle();
}

// Idle counts as loading, so the page never shows an empty grid before the first load starts.
QString MacCalendarView::content() const
{
    switch (m_viewModel->loadState().kind) {
    case TeamCalendarViewModel::LoadState::Kind::idle:
    case TeamCalendarViewModel::LoadState::Kind::loading:
        return u"progress"_s;
    case TeamCalendarViewModel::LoadState::Kind::error:
        return u"error"_s;
    case TeamCalendarViewModel::LoadState::Kind::loaded:
        return u"grid"_s;
    }
    // Reached only by a value outside the four listed kinds.
    return u"progress"_s;
}

QString MacCalendarView::errorMessage() const
{
    return m_viewModel->errorMessage();
}

QString MacCalendarView::scope() const
{
    return m_model->scopeName();
}

// The button shows only while the visible range lacks today.
bool MacCalendarView::showsTodayButton() const
{
    return !m_model->containsToday();
}

// The list is indexed by the scope's integer value, so its month, week, day order has to follow
// the scope enum; a new scope needs an entry here and in nextHelp.
QString MacCalendarView::previousHelp() const
{
    static const QStringList texts{u"Previous month"_s, u"Previous week"_s, u"Previous day"_s};
    return texts[int(m_model->scope())];
}

QString MacCalendarView::nextHelp() const
{
    static const QStringList texts{u"Next month"_s, u"Next week"_s, u"Next day"_s};
    return texts[int(m_model->scope())];
}

// Empty when no deletion is pending.
QString MacCalendarView::deleteMessage() const
{
    if (!m_deleteTarget)
        return {};
    return u"Permanently delete \""_s + m_deleteTarget->title + u"\"? This cannot be undone."_s;
}

// A task error, while one is held, hides the view model's last mutation error.
QString MacCalendarView::toastMessage() const
{
    if (m_taskMutationError)
        return *m_taskMutationError;
    return m_viewModel->lastMutationErrorText();
}

// An event in focus wins over a task; openOccurrence and openTask clear the other focus, so both
// are set only briefly.
QString MacCalendarView::panel() const
{
    if (m_viewModel->focusedItem())
        return u"event"_s;
    if (focusedTask())
        return u"task"_s;
    return u"none"_s;
}

QObject *MacCalendarView::tasksModelObject() const
{
    return m_tasks.get();
}

QString MacCalendarView::focusedTaskIdText() const
{
    return m_focusedTaskId ? m_focusedTaskId->toString(QUuid::WithoutBraces) : QString();
}

// A linear scan over every group on each call, and each task-panel property calls it. It gives
// nothing when no id is set, no tasks model exists, or the id is not among the loaded groups.
std::optional<TaskItem> MacCalendarView::focusedTask() const
{
    if (!m_focusedTaskId || !m_tasks)
        return std::nullopt;
    for (const TasksProjectGroup &group : m_tasks->groups()) {
        for (const TaskItem &task : group.tasks) {
            if (task.id == *m_focusedTaskId)
                return task;
        }
    }
    return std::nullopt;
}

QString MacCalendarView::taskTitle() const
{
    const std::optional<TaskItem> task = focusedTask();
    return task ? task->title : QString();
}

namespace {

// Finds the task's project by matching the group's project id; nothing when either input is
// missing or no group matches.
std::optional<Project> projectOfTask(const TasksViewModel *tasks, const std::optional<TaskItem> &task)
{
    if (!tasks || !task)
        return std::nullopt;
    for (const TasksProjectGroup &group : tasks->groups()) {
        if (group.project.id == task->projectId)
            return group.project;
    }
    return std::nullopt;
}

} // namespace

QString MacCalendarView::taskContextTitle() const
{
    const std::optional<Project> project = projectOfTask(m_tasks.get(), focusedTask());
    return project
        ? MacCalendarTaskProjectLine::contextTitle(*project, m_viewModel->viewerOrganizationName(), m_sections)
        : QString();
}

// A personal project gives an empty name, as does a task whose project is not found.
QString MacCalendarView::taskProjectName() const
{
    const std::optional<Project> project = projectOfTask(m_tasks.get(), focusedTask());
    if (!project || isPersonalProject(*project))
        return {};
    return project->name;
}

QString MacCalendarView::taskProjectLineLabel() const
{
    const std::optional<Project> project = projectOfTask(m_tasks.get(), focusedTask());
    return project
        ? MacCalendarTaskProjectLine::accessibilityLabel(*project, m_viewModel->viewerOrganizationName(), m_sections)
        : QString();
}

// Without a project, projectTintColor gets nullopt, the same as a project with no color.
QColor MacCalendarView::taskStripeLight() const
{
    const std::optional<Project> project = projectOfTask(m_tasks.get(), focusedTask());
    return projectTintColor(project ? project->color : std::nullopt).light;
}

QColor MacCalendarView::taskStripeDark() const
{
    const std::optional<Project> project = projectOfTask(m_tasks.get(), focusedTask());
    return projectTintColor(project ? project->color : std::nullopt).dark;
}

// The task panel's context line reads the sections, so it is asked to re-read.
void MacCalendarView::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    m_sections = std::move(sections);
    m_itemPanel->setSidebarSections(m_sections);
    emit panelChanged();
}

// --- Toolbar ---

void MacCalendarView::chooseScope(const QString &scope)
{
    // An unknown scope string is ignored and the scope stays as it was.
    if (const auto chosen = MacCalendarScopes::fromRawValue(scope))
        m_model->setScope(*chosen);
}

void MacCalendarView::showToday()
{
    m_model->focusOn(m_model->today());
}

void MacCalendarView::step(int count)
{
    m_model->step(count);
}

void MacCalendarView::newEvent()
{
    setComposeRequest(MacCalendarComposeRequest{m_model->focusedDate(), std::nullopt});
}

// The refresh is not awaited; the call returns at once and the coroutine runs on.
void MacCalendarView::refresh()
{
    zelvor::async::runInBackground(refreshCalendar(), AppLog::ui());
}

// With a store source, the source is refreshed and then the view model re-reads the store; without
// one, the view model only loads if it has not yet.
QCoro::Task<> MacCalendarView::refreshCalendar()
{
    QPointer<MacCalendarView> self(this);
    if (const auto &source = m_viewModel->source()) {
        // A local copy of the source, which this coroutine holds across the suspension.
        const TaskStoreSource held = *source;
        co_await held.refresh(true);
        // The page may have gone while the refresh ran; the QPointer turns null then and the
        // hydrate is skipped.
        if (self)
            m_viewModel->hydrate();
        co_return;
    }
    co_await m_viewModel->loadIfNeeded();
}

// --- Grids ---

void MacCalendarView::layoutChanged()
{
    // Rebuilds the occurrence index that occurrenceById uses from all three layout lists, then
    // hands the layout only to the grid of the current scope.
    const MacCalendarLayout &layout = m_model->layout();
    const CalendarContext calendar = m_viewModel->calendar();
    // The index is cleared first, so ids that left the layout no longer resolve and menus cannot
    // open them.
    m_occurrences.clear();
    for (const auto &list : {layout.allDayByDay, layout.timedByDay}) {
        for (const QList<MacCalendarOccurrence> &occurrences : list) {
            for (const MacCalendarOccurrence &occurrence : occurrences)
                m_occurrences.insert(occurrence.id(), occurrence);
        }
    }
    for (const QList<MacCalendarSpan> &row : layout.monthWeeks) {
        for (const MacCalendarSpan &span : row)
            m_occurrences.insert(span.id(), span.occurrence);
    }
    // Week and day share the time grid; the flag tells it which of the two it is placing.
    if (m_model->scope() == MacCalendarScope::month)
        m_monthGrid->setLayout(layout, m_model->focusedDate(), m_model->today(), calendar);
    else
        m_timeGrid->setLayout(layout, m_model->today(), m_model->scope() == MacCalendarScope::day, calendar);
    // Subtitle, scope, today button and the step help texts all notify through this one signal.
    emit navigationChanged();
}

// New entries go into the scope model, which lays them out.
void MacCalendarView::entriesChanged()
{
    m_model->replaceEntries(m_viewModel->entries());
    // Entries arriving may be what lets a waiting reveal go ahead, so it is tried again.
    revealPendingNotification();
}

// A month bar piece id such as "abc@2" is looked up as "abc"; an id with no "@" is used whole.
std::optional<MacCalendarOccurrence> MacCalendarView::occurrenceById(const QString &id) const
{
    // A month bar's piece names its row after "@".
    const auto found = m_occurrences.constFind(id.section(u'@', 0, 0));
    return found == m_occurrences.constEnd() ? std::nullopt : std::optional(*found);
}

void MacCalendarView::openOccurrence(const QString &occurrenceId)
{
    if (const auto occurrence = occurrenceById(occurrenceId))
        openOccurrence(*occurrence);
}

// An item opens the event panel through the view model's focus; anything else is taken as a task
// and opens the task panel.
void MacCalendarView::openOccurrence(const MacCalendarOccurrence &occurrence)
{
    const CalendarEntry &entry = occurrence.entry;
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Calendar opening %{public}s, item %{public}s, task %{public}s",
        {entry.title(), entry.isItem() ? uuidText(entry.item().id) : u"none"_s,
         entry.isItem() ? u"none"_s : uuidText(entry.task().id)});
    if (entry.isItem()) {
        // Task focus goes first, so panel() reports the event once the view model's focus signal
        // arrives.
        setFocusedTaskId(std::nullopt);
        m_viewModel->focusItem(entry.item().id);
    } else {
        openTask(entry.task().id);
    }
}

// A date that does not convert to a Timestamp is ignored.
void MacCalendarView::openDay(const QDateTime &day)
{
    if (const auto time = Timestamp::fromQDateTime(day))
        m_model->openDay(*time);
}

void MacCalendarView::addOn(const QDateTime &day)
{
    if (const auto time = Timestamp::fromQDateTime(day))
        setComposeRequest(MacCalendarComposeRequest{*time, std::nullopt});
}

// The hour goes into the request, so the new event starts at that hour row.
void MacCalendarView::addAt(const QDateTime &day, int hour)
{
    if (const auto time = Timestamp::fromQDateTime(day))
        setComposeRequest(MacCalendarComposeRequest{*time, hour});
}

// False tells the view not to open a menu for an id that is no longer in the layout.
bool MacCalendarView::prepareEntryMenu(const QString &occurrenceId)
{
    const auto occurrence = occurrenceById(occurrenceId);
    if (!occurrence)
        return false;
    m_entryMenu->prepare(*occurrence, m_sections);
    return true;
}

// --- Sheets, panels and toasts ---

void MacCalendarView::setComposeRequest(std::optional<MacCalendarComposeRequest> request)
{
    // Nothing changes when the request is the same and the composer already matches it; closing an
    // already closed composer (nullopt, no composer) returns here.
    if (request == m_composeRequest && (m_composer != nullptr) == request.has_value())
        return;
    // Any other call replaces the composer: the old one is released and a new one built, even for
    // an equal request.
    m_composeRequest = request;
    // The sheet still reads the old draft while it closes: the draft goes once the loop is back.
    if (m_composer) {
        // The release hands ownership to Qt: the composer is reparented to the page and deleted
        // once the event loop runs.
        MacCalendarComposerState *closing = m_composer.release();
        closing->setParent(this);
        closing->deleteLater();
    }
    if (request) {
        m_composer = std::make_unique<MacCalendarComposerState>(*m_viewModel, request->day, request->hour, m_sections);
        // Queued, so the composer is not deleted while it is still emitting closeRequested.
        connect(m_composer.get(), &MacCalendarComposerState::closeRequested, this, &MacCalendarView::closeComposer,
                Qt::QueuedConnection);
    }
    emit composerChanged();
}

void MacCalendarView::closeComposer()
{
    setComposeRequest(std::nullopt);
}

void MacCalendarView::requestFocusedDeletion()
{
    if (const std::optional<CalendarItem> item = m_viewModel->focusedItem())
        requestDeletion(*item);
}

// Stores the target and opens the confirmation; nothing is deleted until confirmDeletion.
void MacCalendarView::requestDeletion(const CalendarItem &item)
{
    m_deleteTarget = item;
    m_isDeleteConfirmPresented = true;
    emit deleteChanged();
}

void MacCalendarView::cancelDeletion()
{
    m_deleteTarget.reset();
    m_isDeleteConfirmPresented = false;
    emit deleteChanged();
}

void MacCalendarView::confirmDeletion()
{
    // The target is copied before it is cleared, so the dialog closes before the delete starts.
    const std::optional<CalendarItem> target = m_deleteTarget;
    m_deleteTarget.reset();
    m_isDeleteConfirmPresented = false;
    emit deleteChanged();
    if (target)
        zelvor::async::runInBackground(deleteEvent(*target), AppLog::ui());
}

// The item is taken by value, so the coroutine keeps its own copy across the await.
QCoro::Task<> MacCalendarView::deleteEvent(CalendarItem item)
{
    QPointer<TeamCalendarViewModel> viewModel(m_viewModel.get());
    // deleteItem() takes no argument, so the target is focused just before it is called.
    viewModel->focusItem(item.id);
    co_await viewModel->deleteItem();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS Calendar deleted calendar item %{public}s",
                                                        {uuidText(item.id)});
}

void MacCalendarView::closeEventPanel()
{
    m_viewModel->clearFocus();
}

void MacCalendarView::closeTaskPanel()
{
    setFocusedTaskId(std::nullopt);
}

void MacCalendarView::openTask(const QUuid &taskId)
{
    m_viewModel->clearFocus();
    setFocusedTaskId(taskId);
}

// No panelChanged when the id is unchanged.
void MacCalendarView::setFocusedTaskId(std::optional<QUuid> id)
{
    if (id == m_focusedTaskId)
        return;
    m_focusedTaskId = id;
    emit panelChanged();
}

// panelChanged goes out even with nothing focused, so a cleared focus turns the panel to "none".
void MacCalendarView::showItemPanel()
{
    if (const std::optional<CalendarItem> item = m_viewModel->focusedItem())
        m_itemPanel->show(*item);
    emit panelChanged();
}

// A task that has left every group, for example after a delete, drops its focus, and the task
// panel closes.
void MacCalendarView::followTaskGroups()
{
    if (m_focusedTaskId && !focusedTask())
        m_focusedTaskId.reset();
    emit panelChanged();
}

// An error while groups are already loaded becomes a toast; with no groups loaded it is not
// toasted.
void MacCalendarView::followTaskLoadState()
{
    const TaskViewLoadState &state = m_tasks->loadState();
    if (state.is(TaskViewLoadState::Kind::error) && !m_tasks->groups().isEmpty())
        showTaskMutationError(state.message);
}

// Each message gets its own timer. When a timer fires it clears the toast only if its own message
// is still shown. Example: A at 0 s, B at 1 s; A's timer at 3 s sees B and leaves it, and B's
// timer clears it at 4 s. Without a timer source the message stays.
void MacCalendarView::showTaskMutationError(const QString &message)
{
    m_taskMutationError = message;
    emit toastChanged();
    if (!m_timers)
        return;
    // The page keeps the timer in m_toastTimers until it fires.
    auto timer = m_timers->createTimer();
    connect(
        timer.get(), &zelvor::async::SingleShotTimer::timeout, this,
        [this, message, raw = timer.get()] {
            // A newer message shown since then is left for its own timer.
            if (m_taskMutationError == message) {
                m_taskMutationError.reset();
                emit toastChanged();
            }
            // The fired timer is removed and destroyed from within its own timeout; the queued
            // connection runs this only after that emission has returned.
            std::erase_if(m_toastTimers, [raw](const auto &held) { return held.get() == raw; });
        },
        Qt::QueuedConnection);
    timer->start(toastDuration);
    m_toastTimers.push_back(std::move(timer));
}

// --- Mount and reveal ---

QCoro::Task<> MacCalendarView::mount()
{
    // Each await below may outlive the page; the QPointer turns null then and the rest is skipped.
    QPointer<MacCalendarView> self(this);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Calendar mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, task rows %{public}ld, "
        u"scope %{public}s, entries %{public}ld",
        {uuidText(m_userId), QString::number(quintptr(m_viewModel.get())),
         m_viewModel->loadState().kind == TeamCalendarViewModel::LoadState::Kind::loaded ? u"YES"_s : u"NO"_s,
         QString::number(m_tasks ? m_tasks->taskCount() : 0), m_model->scopeName(),
         QString::number(m_viewModel->entries().size())});
    // Entries the view model already holds are laid out at once, before any loading.
    m_model->replaceEntries(m_viewModel->entries());
    co_await m_viewModel->loadIfNeeded();
    if (!self)
        co_return;
    if (m_tasks) {
        QPointer<TasksViewModel> tasks(m_tasks.get());
        co_await tasks->loadIfNeeded();
        if (!self)
            co_return;
    }
    revealPendingNotification();
}

// Works only for the signed-in user this page was built for, with a session and loaded events;
// each early return leaves the reveal pending for a later call.
void MacCalendarView::revealPendingNotification()
{
    const std::optional<QUuid> signedIn = m_viewModel->currentUserId();
    if (!signedIn || *signedIn != m_userId || !m_session)
        return;
    // Before the events are in, every event would count as unavailable and the reveal be lost;
    // the mount reveals once they are.
    if (m_viewModel->loadState().kind != TeamCalendarViewModel::LoadState::Kind::loaded)
        return;
    const std::optional<MacCalendarReveal> reveal = m_session->pendingCalendarReveal();
    if (!reveal)
        return;
    // Task focus is cleared first, so panel() can report the revealed event.
    setFocusedTaskId(std::nullopt);
    const std::optional<Timestamp> day = m_viewModel->revealNotifiedItem(reveal->itemId, reveal->occurrenceStart);
    // An item that cannot be revealed is still acknowledged, so the same reveal is not tried
    // again.
    if (!day) {
        m_session->acknowledgeNotificationReveal(reveal->activationId);
        qCCritical(AppLog::ui()).noquote() << u"Ignored macOS notification reveal for an unavailable calendar item"_s;
        return;
    }
    m_model->openDay(*day);
    // Acknowledged after the day is opened.
    m_session->acknowledgeNotificationReveal(reveal->activationId);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS Calendar revealed notification item %{public}s",
                                                        {uuidText(reveal->itemId)});
}

#include "moc_MacCalendarView.cpp"
