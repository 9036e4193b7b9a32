/*
 * Drives My Home for its view. It owns the model, rebuilds the list lines whenever the model or
 * the page's view state changes, and exposes the header, count, deletion and sheet texts as
 * properties. View actions arrive with ids as strings; ids that don't parse, or match no current
 * row, are dropped without notice. Model work runs as background coroutines, and their errors
 * surface in the toast. At most one creation sheet and one pending deletion exist at a time, and
 * the window must call sheetDismissed when its sheet closes, or later sheet requests are ignored.
 */
#include "ui/home/MacHomePage.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/DateTemplateFormat.h"
#include "store/MacDayClock.h"
#include "ui/home/MacHomeListRows.h"
#include "ui/home/MacHomePageTexts.h"
#include "ui/home/MacHomeProjectCreator.h"
#include "ui/shell/MacShellSession.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

// The hydrator exists only when a store was passed. A rows change also emits contentChanged, since
// the content text and counts read the same model lists; the other model signals only rebuild the
// lines. A new day hydrates the model at the new time and refreshes the greeting and date line. A
// new refresh token reloads the model. The final showRows fills the list before any signal has
// fired.
MacHomePage::MacHomePage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)), m_dayClock(parts.dayClock),
      m_rows(new MacHomeListModel(this)), m_projectCreator(new MacHomeProjectCreator(*m_model, this))
{
    if (parts.store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*parts.store, *m_model);
    const auto rowsMoved = [this] {
        showRows();
        emit contentChanged();
    };
    connect(m_model.get(), &MacHomeModel::rowsChanged, this, rowsMoved);
    connect(m_model.get(), &MacHomeModel::expandedTaskIdChanged, this, &MacHomePage::showRows);
    connect(m_model.get(), &MacHomeModel::showCompletedChanged, this, &MacHomePage::showRows);
    connect(m_model.get(), &MacHomeModel::deletingPersonalProjectIdChanged, this, &MacHomePage::showRows);
    // Rows show people's names and update counts from the directory.
    connect(m_model.get(), &MacHomeModel::directoryChanged, this, &MacHomePage::showRows);
    connect(m_model.get(), &MacHomeModel::loadStateChanged, this, [this] {
        emit contentChanged();
        handleLoadStateChange();
    });
    if (DirectoryStore *directory = m_model->environment().directory)
        connect(directory, &DirectoryStore::currentUserProfileChanged, this, &MacHomePage::headerChanged);
    connect(&m_toast, &MacTasksPageToast::changed, this, &MacHomePage::statusChanged);
    // The single-shot timer ends the row animation that toggleCompletedExpanded turns on.
    m_rowMotion.setSingleShot(true);
    connect(&m_rowMotion, &QTimer::timeout, this, [this] { setAnimatesRows(false); });
    if (parts.session)
        connect(parts.session, &MacShellSession::refreshTokenChanged, this, &MacHomePage::refresh);
    if (m_dayClock) {
        connect(m_dayClock, &MacDayClock::startOfTodayChanged, this, [this] {
            m_model->hydrate(now());
            emit headerChanged();
        });
    }
    showRows();
}

MacHomePage::~MacHomePage() = default;

QObject *MacHomePage::projectCreator() const
{
    return m_projectCreator;
}

Timestamp MacHomePage::now() const
{
    // m_dayClock is a QPointer, so a destroyed clock falls back to the calendar's time just like a
    // missing one.
    return m_dayClock ? m_dayClock->now() : m_model->environment().calendar.now();
}

QString MacHomePage::content() const
{
    // Completed tasks don't count as content here; only trackers, open personal tasks and projects
    // do.
    const bool hasContent =
        !m_model->trackers().isEmpty() || !m_model->personalTasks().isEmpty() || !m_model->projectRows().isEmpty();
    return MacHomePageTexts::content(m_model->loadState(), hasContent);
}

QString MacHomePage::errorText() const
{
    // This is empty unless the load state is an error.
    return m_model->loadState().is(TaskViewLoadState::Kind::error) ? m_model->loadState().message : QString();
}

int MacHomePage::openTaskCount() const
{
    return MacHomeRows::openTaskCount(m_model->personalActiveTasks());
}

QString MacHomePage::countLine() const
{
    return MacHomePageTexts::countLine(openTaskCount(), static_cast<int>(m_model->projectRows().size()));
}

QString MacHomePage::taskNoun() const
{
    return MacHomePageTexts::taskNoun(openTaskCount());
}

QString MacHomePage::greeting() const
{
    const CalendarContext &calendar = m_model->environment().calendar;
    // The hour comes from local time in the calendar's time zone. The name is passed only when the
    // directory has a current profile; otherwise the greeting gets no name.
    const int hour = calendar.localDateTime(now()).time().hour();
    std::optional<QString> name;
    if (const DirectoryStore *directory = m_model->environment().directory) {
        if (const std::optional<Profile> &profile = directory->currentUserProfile())
            name = profile->name;
    }
    return MacHomePageTexts::greeting(hour, name);
}

QString MacHomePage::dateLine() const
{
    const CalendarContext &calendar = m_model->environment().calendar;
    // The date is formatted from the "EEEEMMMMd" template in the calendar's locale, then
    // upper-cased.
    return formatDateFromTemplate(calendar.day(now()), QStringLiteral("EEEEMMMMd"), calendar.locale()).toUpper();
}

QString MacHomePage::deleteTitle() const
{
    return MacHomePageTexts::deletionTitle(m_pendingDeletion);
}

QString MacHomePage::deleteMessage() const
{
    return MacHomePageTexts::deletionMessage(m_pendingDeletion);
}

// On each appearance the hydrator is told, any current load error is shown again in the toast, the
// mount is logged, and a load starts in the background if the model needs one.
void MacHomePage::appear()
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    handleLoadStateChange();
    logMount();
    zelvor::async::runInBackground(m_model->loadIfNeeded());
}

void MacHomePage::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

void MacHomePage::refresh()
{
    zelvor::async::runInBackground(m_model->reload());
}

void MacHomePage::perform(const QString &action)
{
    if (action == QStringLiteral("addTask"))
        requestPersonalTask();
    else if (action == QStringLiteral("addProject"))
        presentPersonalProjectSheet();
}

void MacHomePage::requestPersonalTask()
{
    // The request is ignored while a preparation is running or a sheet is open. Setting the flag
    // also disables the Tasks band's add button until the coroutine clears it.
    if (m_view.isPreparingPersonalTask || m_creationSheet)
        return;
    MacHomeViewState view = m_view;
    view.isPreparingPersonalTask = true;
    setViewState(view);
    zelvor::async::runInBackground(prepareAndPresentPersonalTask());
}

QCoro::Task<> MacHomePage::prepareAndPresentPersonalTask()
{
    // The QPointer tells whether the page still exists after the await. If it was destroyed
    // meanwhile, the coroutine returns without touching any member.
    QPointer<MacHomePage> self(this);
    std::optional<Project> bucket;
    QString failure;
    try {
        bucket = co_await m_model->preparePersonalBucket();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (bucket)
        presentTaskComposer(bucket->id, QStringLiteral("Personal Tasks"));
    else
        showError(failure);
    // The preparation flag is cleared whether the composer opened or an error was shown.
    MacHomeViewState view = m_view;
    view.isPreparingPersonalTask = false;
    setViewState(view);
}

// Each sheet gets a fresh id. A second request while one is open does nothing, so sheetRequested
// fires only for the first.
void MacHomePage::presentTaskComposer(const QUuid &projectId, const QString &label)
{
    if (m_creationSheet)
        return;
    m_creationSheet = CreationSheet{CreationSheet::Kind::task, QUuid::createUuid(), projectId, label};
    emit sheetChanged();
    emit sheetRequested(QStringLiteral("task"), UuidText::upper(projectId), label);
}

void MacHomePage::presentPersonalProjectSheet()
{
    if (m_creationSheet)
        return;
    m_creationSheet = CreationSheet{CreationSheet::Kind::project, QUuid::createUuid(), std::nullopt, {}};
    emit sheetChanged();
    emit sheetRequested(QStringLiteral("project"), QString(), QString());
}

// The composer opens only for a project currently in the model's rows, and is labelled with that
// project's name.
void MacHomePage::presentProjectTaskSheet(const QString &projectId)
{
    const std::optional<QUuid> id = UuidText::parse(projectId);
    if (!id)
        return;
    for (const MacHomeProjectRow &row : m_model->projectRows()) {
        if (row.project.id == *id) {
            presentTaskComposer(*id, row.project.name);
            return;
        }
    }
}

void MacHomePage::sheetDismissed()
{
    if (!m_creationSheet)
        return;
    m_creationSheet.reset();
    emit sheetChanged();
}

// A copy of the project is kept, so the confirmation's title and message don't depend on the rows
// staying unchanged.
void MacHomePage::requestProjectDeletion(const QString &projectId)
{
    const std::optional<QUuid> id = UuidText::parse(projectId);
    if (!id)
        return;
    for (const MacHomeProjectRow &row : m_model->projectRows()) {
        if (row.project.id == *id) {
            m_pendingDeletion = row.project;
            emit deleteChanged();
            return;
        }
    }
}

void MacHomePage::confirmDeletion()
{
    if (!m_pendingDeletion)
        return;
    // The pending deletion is cleared before the deletion starts, so the confirmation closes at
    // once. A failure reaches the toast only if the page still exists.
    const QUuid id = m_pendingDeletion->id;
    m_pendingDeletion.reset();
    emit deleteChanged();
    zelvor::async::runInBackground(deleteProject(id));
}

QCoro::Task<> MacHomePage::deleteProject(QUuid projectId)
{
    QPointer<MacHomePage> self(this);
    try {
        co_await m_model->deletePersonalProject(projectId);
    } catch (const std::exception &error) {
        if (self)
            showError(QString::fromUtf8(error.what()));
    }
}

void MacHomePage::cancelDeletion()
{
    if (!m_pendingDeletion)
        return;
    m_pendingDeletion.reset();
    emit deleteChanged();
}

void MacHomePage::toggleShowCompleted()
{
    zelvor::async::runInBackground(m_model->toggleShowCompleted());
}

// The timer runs for twice the motion time, and QTimer::start restarts it on a quick second
// toggle. For example, 150 ms keeps rows animating for 300 ms.
void MacHomePage::toggleCompletedExpanded(int motionMillis)
{
    // The window opens before the rows change, so that the list animates their arrival.
    if (motionMillis > 0) {
        setAnimatesRows(true);
        m_rowMotion.start(2 * motionMillis);
    }
    MacHomeViewState view = m_view;
    view.isCompletedExpanded = !view.isCompletedExpanded;
    setViewState(view);
}

void MacHomePage::setAnimatesRows(bool animates)
{
    // animatesRowsChanged is emitted only on a real change, so repeated calls don't notify the
    // view.
    if (m_animatesRows == animates)
        return;
    m_animatesRows = animates;
    emit animatesRowsChanged();
}

void MacHomePage::toggleExpanded(const QString &taskId)
{
    if (const std::optional<QUuid> id = UuidText::parse(taskId))
        m_model->toggleExpanded(*id);
}

void MacHomePage::toggleComplete(const QString &taskId)
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (const std::optional<TaskItem> task = id ? m_model->taskWithId(*id) : std::nullopt)
        zelvor::async::runInBackground(m_model->toggleCompleted(*task));
}

void MacHomePage::togglePriority(const QString &taskId)
{
    const std::optional<QUuid> id = UuidText::parse(taskId);
    if (const std::optional<TaskItem> task = id ? m_model->taskWithId(*id) : std::nullopt)
        zelvor::async::runInBackground(m_model->togglePriority(*task));
}

void MacHomePage::countTracker(const QString &trackerId, MacHomeModel::TrackerStep step)
{
    if (const std::optional<QUuid> id = UuidText::parse(trackerId))
        zelvor::async::runInBackground(m_model->countTracker(*id, step));
}

void MacHomePage::addOne(const QString &trackerId)
{
    countTracker(trackerId, MacHomeModel::TrackerStep::addOne);
}

void MacHomePage::removeOne(const QString &trackerId)
{
    countTracker(trackerId, MacHomeModel::TrackerStep::removeOne);
}

void MacHomePage::resetPeriod(const QString &trackerId)
{
    countTracker(trackerId, MacHomeModel::TrackerStep::resetPeriod);
}

void MacHomePage::setTrackerHover(bool inside, const QString &trackerId)
{
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    if (!id)
        return;
    MacHomeViewState view = m_view;
    // Leaving a row clears the hover only when no other row took it meanwhile.
    if (inside)
        view.hoveredTrackerId = id;
    else if (view.hoveredTrackerId == id)
        view.hoveredTrackerId.reset();
    // setViewState ignores an unchanged state, so repeated hover events for the same row don't
    // rebuild the lines.
    setViewState(view);
}

void MacHomePage::showError(const QString &message)
{
    m_toast.show(message, true);
}

void MacHomePage::showRows()
{
    m_rows->setRows(MacHomeListRows::build(*m_model, m_view, now(), m_model->environment().calendar));
}

// The lines are rebuilt only when the new state differs from the current one by MacHomeViewState's
// equality.
void MacHomePage::setViewState(MacHomeViewState state)
{
    if (m_view == state)
        return;
    m_view = state;
    showRows();
}

// The toast shows only an error that has a non-empty message.
void MacHomePage::handleLoadStateChange()
{
    const TaskViewLoadState &state = m_model->loadState();
    if (state.is(TaskViewLoadState::Kind::error) && !state.message.isEmpty())
        showError(state.message);
}

// The placeholders are filled in order from the list: the user id, the model's address as a
// number, "1" or "0" for whether it has loaded, and the tracker, personal task and project counts.
void MacHomePage::logMount() const
{
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS My Home mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, trackers %{public}ld, "
        u"personal %{public}ld, projects %{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->trackers().size()), QString::number(m_model->personalTasks().size()),
         QString::number(m_model->projectRows().size())});
}

#include "moc_MacHomePage.cpp"
