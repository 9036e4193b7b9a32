/*
 * Drives the task detail panel. It holds one task, loads the task's status updates and activity,
 * and turns edits of subtasks, notes, links, the due date, pings and attachments into repository
 * writes. Updates and attachment files live in two child objects whose signals it forwards.
 * Updates, activity and throttled directory changes all rebuild the two feed row models. Every
 * content edit passes through performTaskWrite, which shows the edited task at once, reports it
 * through the page's callbacks, and puts the earlier task back when the write fails.
 */
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include "services/domain/UserFacingMessage.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/FailureLog.h"
#include "services/directory/NotificationAPIService.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/TaskEditActivityLog.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TaskUpdateFeed.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ActivityLogService.h"
#include "services/workspace/ActivityRepository.h"
#include "store/MacDataStore.h"
#include "viewmodels/tasks/TaskAttachmentNotices.h"
#include "viewmodels/tasks/TaskContentEdits.h"
#include "viewmodels/tasks/TaskFeedListRows.h"
#include "viewmodels/tasks/TaskRowOperations.h"

#include <QtCore/QPointer>

// The throttle uses the environment's timers when there are any and its own otherwise. The row
// models and both children are parented to the panel, so they are destroyed with it.
TaskDetailViewModel::TaskDetailViewModel(TaskItem task, TaskPageEnvironment environment, TaskDetailCallbacks callbacks,
                                         QObject *parent)
    : QObject(parent), m_environment(std::move(environment)), m_callbacks(std::move(callbacks)),
      m_tasks(m_environment.makeTaskRepository()),
      m_updatesRepo(std::make_shared<StatusUpdateRepository>(*m_environment.client)),
      m_activityLog(std::make_shared<ActivityLogService>(*m_environment.client)),
      m_activityRepo(std::make_shared<ActivityRepository>(*m_environment.client)),
      m_directoryThrottle(m_environment.timers
                              ? new zelvor::async::Throttler(std::chrono::milliseconds(150), m_environment.timers, this)
                              : new zelvor::async::Throttler(std::chrono::milliseconds(150), this)),
      m_task(std::move(task)), m_activity(activityLimit), m_updateRows(new TaskUpdateListModel(this)),
      m_activityRows(new TaskActivityListModel(this)),
      m_attachmentFiles(new TaskDetailAttachments(
          m_task.id, m_environment, std::make_shared<TaskAttachmentRepository>(*m_environment.client), this)),
      m_statusUpdates(new TaskDetailUpdates(m_environment, m_updatesRepo, this))
{
    // refreshFeedRows dereferences relativeTime, so it is filled here before any feed rebuild can
    // run.
    m_environment.relativeTime = m_environment.relativeTimeFormatter();
    connect(m_attachmentFiles, &TaskDetailAttachments::attachmentsChanged, this,
            &TaskDetailViewModel::attachmentsChanged);
    connect(m_attachmentFiles, &TaskDetailAttachments::loadStateChanged, this,
            &TaskDetailViewModel::attachmentLoadStateChanged);
    connect(m_attachmentFiles, &TaskDetailAttachments::busyChanged, this, &TaskDetailViewModel::busyChanged);
    connect(m_attachmentFiles, &TaskDetailAttachments::previewURLChanged, this,
            &TaskDetailViewModel::attachmentPreviewURLChanged);
    connect(m_attachmentFiles, &TaskDetailAttachments::errorMessageChanged, this,
            &TaskDetailViewModel::attachmentErrorMessageChanged);
    // Every change of the list reaches the page that embeds the panel.
    connect(m_statusUpdates, &TaskDetailUpdates::updatesChanged, this, [this] {
        emit updatesChanged();
        tellUpdatesChanged();
    });
    connect(m_statusUpdates, &TaskDetailUpdates::busyChanged, this, &TaskDetailViewModel::busyChanged);
    connect(m_statusUpdates, &TaskDetailUpdates::actionErrorMessageChanged, this,
            &TaskDetailViewModel::updateActionErrorMessageChanged);
    connect(m_statusUpdates, &TaskDetailUpdates::postFailed, this, &TaskDetailViewModel::updatePostFailed);
    // Changes to updates, activity and the directory all lead to one rebuild of both row models.
    connect(this, &TaskDetailViewModel::updatesChanged, this, &TaskDetailViewModel::refreshFeedRows);
    connect(this, &TaskDetailViewModel::activityChanged, this, &TaskDetailViewModel::refreshFeedRows);
    connect(this, &TaskDetailViewModel::directoryChanged, this, &TaskDetailViewModel::refreshFeedRows);
    // Directory changes pass through the 150 ms throttle before they redraw the feed.
    connect(m_environment.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, &TaskDetailViewModel::directoryChanged);
    const QUuid shownTask = m_task.id;
    if (m_environment.attachmentNotices)
        connect(m_environment.attachmentNotices, &TaskAttachmentNotices::didAdd, this,
                [this, shownTask](const QVariantMap &userInfo) {
                    // Only a notice naming this task reloads the attachments. A missing or
                    // unparsable taskId gives an invalid entry or a null QUuid and is ignored.
                    const QVariant entry = userInfo.value(QStringLiteral("taskId"));
                    const QUuid id(entry.toString());
                    if (!entry.isValid() || id.isNull() || id != shownTask)
                        return;
                    // The reload runs on its own and nothing awaits it.
                    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_attachmentFiles->load()));
                });
    // Without a store there are no live activity rows, and the feed keeps what the load fetched.
    if (m_environment.store)
        connect(m_environment.store, &MacDataStore::changed, this, &TaskDetailViewModel::applyStoreActivity);
}

TaskDetailViewModel::~TaskDetailViewModel() = default;

// --- Published state ---

void TaskDetailViewModel::setTask(TaskItem task)
{
    // Emits on every call. syncTask is the path that filters out an unchanged task.
    m_task = std::move(task);
    emit taskChanged();
}

void TaskDetailViewModel::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TaskDetailViewModel::tellUpdatesChanged()
{
    if (m_callbacks.updatesChanged)
        m_callbacks.updatesChanged(m_task.id, updates());
}

void TaskDetailViewModel::setPingStatus(std::optional<QString> message, bool failed)
{
    // Both parts count: the same text with a different failure flag still emits.
    if (m_pingMessage == message && m_pingFailed == failed)
        return;
    m_pingMessage = std::move(message);
    m_pingFailed = failed;
    emit pingStatusChanged();
}

void TaskDetailViewModel::clearPingStatus()
{
    setPingStatus(std::nullopt, false);
}

void TaskDetailViewModel::refreshFeedRows()
{
    // Rebuilds both row lists from scratch with the current profiles, user and time, so relative
    // times move on with each rebuild.
    TaskFeedListRows rows =
        TaskFeedListRows::build(feedRows(), m_environment.directory->profilesById(), currentUserId(),
                                m_environment.calendar.now().toQDateTime(), *m_environment.relativeTime);
    m_updateRows->setRows(std::move(rows.updates));
    m_activityRows->setRows(std::move(rows.activity));
}

void TaskDetailViewModel::applyStoreActivity(const MacStoreChange &change)
{
    const std::optional<QUuid> user = currentUserId();
    // The store is read per user, so with nobody signed in no row can be read.
    if (change.activityIds.isEmpty() || !user || !m_environment.store)
        return;
    // Each id either refreshes the feed from the store's row or, when the store no longer has it
    // for this user, drops it. A drop emits only when the feed held that row.
    for (const QUuid &rowId : change.activityIds) {
        if (const std::optional<ActivityEvent> row = m_environment.store->activityRow(rowId, *user))
            applyActivityRow(*row);
        else if (m_activity.remove(rowId))
            emit activityChanged();
    }
}

void TaskDetailViewModel::applyActivityRow(const ActivityEvent &row)
{
    // Rows without an id or a time never reach the feed; only this task's rows belong here.
    if (row.targetType != ActivityEvent::TargetType::task || row.targetId != m_task.id || !row.id || !row.createdAt)
        return;
    m_activity.insert(row);
    emit activityChanged();
    // The sentence names the actor once the directory knows them (it redraws the feed then).
    zelvor::async::runInBackground(m_environment.directory->prefetchProfiles({row.userId}));
}

void TaskDetailViewModel::recordActivity(const QString &action)
{
    // Nothing is logged when nobody is signed in.
    if (const std::optional<QUuid> user = currentUserId())
        m_activityLog->log(*user, action, ActivityEvent::TargetType::task, m_task.id, m_task.title);
}

QString TaskDetailViewModel::taskIdText() const
{
    return UuidText::upper(m_task.id);
}

// --- Load ---

QCoro::Task<> TaskDetailViewModel::loadIfNeeded()
{
    // An error or idle state lets the next call load again. A load in flight or one that has
    // finished is not repeated.
    if (m_loadState.is(LoadState::Kind::loading) || m_loadState.is(LoadState::Kind::loaded))
        co_return;
    co_await load();
}

QCoro::Task<QList<ActivityEvent>> TaskDetailViewModel::fetchActivity()
{
    const auto repository = m_activityRepo;
    try {
        // Any failure gives this load an empty activity list instead of failing the whole load.
        co_return co_await repository->fetchForTask(m_task.id, activityLimit);
    } catch (...) {
        co_return QList<ActivityEvent>(); // the feed shows what it has; nothing to report
    }
}

void TaskDetailViewModel::publishLoadedActivity(QList<ActivityEvent> rows)
{
    m_activity.finishLoad(std::move(rows));
    emit activityChanged();
}

QCoro::Task<> TaskDetailViewModel::load()
{
    QPointer<TaskDetailViewModel> self(this);
    const auto updatesRepo = m_updatesRepo;
    DirectoryStore *directory = m_environment.directory;
    // The state goes to loading and the activity list is told a load began before any request
    // starts.
    setLoadState(LoadState::loading());
    m_activity.beginLoad();
    // A task with no assignee list prefetches an empty set.
    const QList<QUuid> assignees = m_task.assigneeIds.value_or(QList<QUuid>());
    // Both children start now and run beside the update fetch; every path awaits both.
    QCoro::Task<> assigneeProfiles = directory->prefetchProfiles(QSet<QUuid>(assignees.cbegin(), assignees.cend()));
    QCoro::Task<QList<ActivityEvent>> activity = fetchActivity();

    std::optional<QList<StatusUpdate>> updates;
    std::exception_ptr failure;
    try {
        updates = co_await updatesRepo->fetchUpdates(m_task.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed fetch still waits for both children and publishes the activity, so the feed shows
    // its events next to the error. When userFacingMessage gives no message, the state is left as
    // loading.
    if (failure) {
        co_await std::move(assigneeProfiles);
        const QList<ActivityEvent> rows = co_await std::move(activity);
        if (!self)
            co_return;
        publishLoadedActivity(rows);
        if (const std::optional<QString> message = userFacingMessage(failure))
            setLoadState(LoadState::error(*message));
        co_return;
    }
    // If the panel closed, the list and the activity are not published. The profile prefetches
    // still run through the copied directory pointer.
    if (self)
        m_statusUpdates->setUpdates(*updates);
    const QList<ActivityEvent> rows = co_await std::move(activity);
    if (self)
        publishLoadedActivity(rows);
    QSet<QUuid> authors;
    for (const StatusUpdate &update : *updates)
        authors.insert(update.userId);
    for (const ActivityEvent &event : rows)
        authors.insert(event.userId);
    // The authors of updates and of activity events are fetched in one call, so the feed can name
    // them.
    co_await directory->prefetchProfiles(authors);
    co_await std::move(assigneeProfiles);
    if (self)
        setLoadState(LoadState::loaded());
}

// --- The guarded write and the list writers ---

QCoro::Task<bool> TaskDetailViewModel::performTaskWrite(std::function<QCoro::Task<>()> write, TaskItem edited)
{
    // The callbacks are copied below so they still work when `this` is gone.
    QPointer<TaskDetailViewModel> self(this);
    // The write keeps the page's callbacks: a refusal that lands after the panel closed still puts
    // the task back in the page and the store, and still reaches the page.
    const std::function<void(const TaskItem &)> taskChanged = m_callbacks.taskChanged;
    const std::function<void(const QString &)> writeRefused = m_callbacks.contentWriteRefused;
    // `before` is taken before the edit shows. It is what a failed write restores, both in the
    // panel and through taskChanged in the page.
    const TaskItem before = m_task;
    setTask(std::move(edited));
    if (taskChanged)
        taskChanged(m_task);
    std::exception_ptr failure;
    try {
        co_await write();
    } catch (...) {
        failure = std::current_exception();
    }
    // true means the backend took the write. Callers log the change only then.
    if (!failure)
        co_return true;
    if (self)
        setTask(before);
    if (taskChanged)
        taskChanged(before);
    // A cancelled write is undone with no message to anyone.
    if (isCancellationError(failure))
        co_return false;
    const std::optional<QString> message = userFacingMessage(failure);
    if (!message)
        co_return false;
    // The page's refusal handler comes first. Only when there is none does the panel show the
    // message as its own load error, and only while the panel exists.
    if (writeRefused)
        writeRefused(*message);
    else if (self)
        setLoadState(LoadState::error(*message));
    co_return false;
}

QCoro::Task<> TaskDetailViewModel::saveSubtasks(QList<Subtask> subtasks)
{
    const auto tasks = m_tasks;
    const auto activityLog = m_activityLog;
    // The edit is logged once saved, also when the panel closed meanwhile.
    const std::function<std::optional<QUuid>()> userId = m_environment.currentUserId;
    // `previous` is m_task at the time of the call. The edit replaces only the subtasks field of a
    // copy.
    const TaskItem previous = m_task;
    // An empty list is sent as no value rather than as an encoded empty list.
    const std::optional<QString> text = subtasks.isEmpty() ? std::nullopt : std::optional(encodeSubtasks(subtasks));
    TaskItem edited = previous;
    edited.subtasks = text;
    // The write captures the repository copy and the id, not `this`, so it can finish after the
    // panel closed.
    std::function<QCoro::Task<>()> write = [tasks, id = previous.id, text] { return tasks->updateSubtasks(id, text); };
    const bool saved = co_await performTaskWrite(std::move(write), std::move(edited));
    if (saved)
        logSubtaskChanges(*activityLog, previous, text, userId());
}

QCoro::Task<> TaskDetailViewModel::saveNotes(QStringList notes)
{
    const auto tasks = m_tasks;
    const auto activityLog = m_activityLog;
    // The edit is logged once saved, also when the panel closed meanwhile.
    const std::function<std::optional<QUuid>()> userId = m_environment.currentUserId;
    const TaskItem previous = m_task;
    // Notes are stored as one string with a newline between entries. ["call", "mail"] becomes
    // "call", a newline, then "mail".
    const std::optional<QString> text = notes.isEmpty() ? std::nullopt : std::optional(notes.join(u'\n'));
    TaskItem edited = previous;
    edited.notes = text;
    std::function<QCoro::Task<>()> write = [tasks, id = previous.id, text] { return tasks->updateNotes(id, text); };
    const bool saved = co_await performTaskWrite(std::move(write), std::move(edited));
    if (saved)
        logNoteChanges(*activityLog, previous, text, userId());
}

QCoro::Task<> TaskDetailViewModel::saveLinks(QList<LinkEntry> links)
{
    const auto tasks = m_tasks;
    const auto activityLog = m_activityLog;
    // The edit is logged once saved, also when the panel closed meanwhile.
    const std::function<std::optional<QUuid>()> userId = m_environment.currentUserId;
    const TaskItem previous = m_task;
    const std::optional<QString> text = links.isEmpty() ? std::nullopt : std::optional(encodeTaskLinks(links));
    TaskItem edited = previous;
    // Links are written into the task's description field.
    edited.description = text;
    std::function<QCoro::Task<>()> write = [tasks, id = previous.id, text] {
        return tasks->updateDescription(id, text);
    };
    const bool saved = co_await performTaskWrite(std::move(write), std::move(edited));
    if (saved)
        logLinkChanges(*activityLog, previous, text, userId());
}

// --- Edits ---

QList<TaskUpdateFeedRow> TaskDetailViewModel::feedRows() const
{
    return buildTaskUpdateFeed(m_task.id, m_activity.rows(), updates(), m_environment.directory->profilesById());
}

void TaskDetailViewModel::syncTask(const TaskItem &task)
{
    // A task with another id, or one equal to what the panel shows, emits nothing.
    if (task.id != m_task.id || task == m_task)
        return;
    setTask(task);
}

QCoro::Task<> TaskDetailViewModel::editSubtask(int index, QString text)
{
    // A nullopt from the helper means there is no list to save, and nothing is written. The other
    // edit and delete helpers below follow the same pattern.
    if (std::optional<QList<Subtask>> subtasks = TaskContentEdits::subtasksAfterEdit(m_task, index, text))
        co_await saveSubtasks(std::move(*subtasks));
}

QCoro::Task<> TaskDetailViewModel::deleteSubtask(int index)
{
    if (std::optional<QList<Subtask>> subtasks = TaskContentEdits::subtasksAfterDeletion(m_task, index))
        co_await saveSubtasks(std::move(*subtasks));
}

QCoro::Task<> TaskDetailViewModel::toggleSubtask(int index)
{
    const auto tasks = m_tasks;
    const auto activityLog = m_activityLog;
    // The tick is logged once saved, also when the panel closed meanwhile.
    const std::function<std::optional<QUuid>()> userId = m_environment.currentUserId;
    const TaskItem previous = m_task;
    QList<Subtask> subtasks = decodeSubtasks(previous.subtasks);
    // An out-of-range index writes nothing. With two subtasks, index 2 or -1 returns here.
    if (index < 0 || index >= subtasks.size())
        co_return;
    Subtask &subtask = subtasks[index];
    subtask.done = !subtask.done;
    // Ticking records the current user as the one who completed it. Unticking clears that.
    subtask.completedByUserId = subtask.done ? currentUserId() : std::nullopt;
    // The index was valid, so the list has at least one entry and is always written as text, never
    // as no value.
    const QString text = encodeSubtasks(subtasks);
    // The repository confirms the tick like every field write: a tick the row policies turn
    // away is undone instead of showing as saved.
    std::function<QCoro::Task<>()> write = [tasks, id = previous.id, text] { return tasks->updateSubtasks(id, text); };
    TaskItem edited = previous.withSubtasks(text);
    const bool saved = co_await performTaskWrite(std::move(write), std::move(edited));
    if (saved)
        logSubtaskChanges(*activityLog, previous, text, userId());
}

QCoro::Task<> TaskDetailViewModel::editNote(int index, QString text)
{
    if (std::optional<QStringList> notes = TaskContentEdits::notesAfterEdit(m_task, index, text))
        co_await saveNotes(std::move(*notes));
}

QCoro::Task<> TaskDetailViewModel::deleteNote(int index)
{
    if (std::optional<QStringList> notes = TaskContentEdits::notesAfterDeletion(m_task, index))
        co_await saveNotes(std::move(*notes));
}

QCoro::Task<> TaskDetailViewModel::editLink(int index, QString url, std::optional<QString> title)
{
    if (std::optional<QList<LinkEntry>> links = TaskContentEdits::linksAfterEdit(m_task, index, url, title))
        co_await saveLinks(std::move(*links));
}

QCoro::Task<> TaskDetailViewModel::deleteLink(int index)
{
    if (std::optional<QList<LinkEntry>> links = TaskContentEdits::linksAfterDeletion(m_task, index))
        co_await saveLinks(std::move(*links));
}

QCoro::Task<> TaskDetailViewModel::setDueDate(std::optional<Timestamp> dueDate,
                                              std::optional<TaskRecurrenceFrequency> recurrence)
{
    const auto tasks = m_tasks;
    const auto activityLog = m_activityLog;
    // The change is logged once saved, also when the panel closed meanwhile.
    const std::function<std::optional<QUuid>()> userId = m_environment.currentUserId;
    const TaskItem previous = m_task;
    // A recurrence is kept only with a due date. Clearing the date sends no recurrence, whatever
    // was passed.
    const std::optional<TaskRecurrenceFrequency> effective = dueDate ? recurrence : std::nullopt;
    std::function<QCoro::Task<>()> write = [tasks, id = previous.id, dueDate, effective] {
        return tasks->updateDueDate(id, dueDate, effective);
    };
    TaskItem edited = previous.withRecurrenceFrequency(dueDate, effective);
    const bool saved = co_await performTaskWrite(std::move(write), std::move(edited));
    if (!saved)
        co_return;
    // The recurrence is logged before the due date. userId is read at log time, so it names
    // whoever is signed in then.
    logRecurrenceChange(*activityLog, previous, effective, userId());
    logDueDateChange(*activityLog, previous, dueDate, userId());
}

QCoro::Task<> TaskDetailViewModel::pingAssignees()
{
    QPointer<TaskDetailViewModel> self(this);
    // A ping already running makes this call do nothing.
    if (m_isPinging)
        co_return;
    m_isPinging = true;
    emit busyChanged();
    const std::optional<Profile> sender = m_environment.directory->currentUserProfile();
    const std::optional<QUuid> user = currentUserId();
    std::optional<PingOutcome> outcome;
    // The previous result is cleared before the ping, so a stale status does not show while it
    // runs.
    clearPingStatus();
    // A ping needs a signed-in user whose directory profile is that same person. Otherwise it
    // fails here without a request.
    if (!sender || !user || *user != sender->id) {
        outcome = PingOutcome::failure(QString::fromLatin1(TaskRowOperations::pingSignInMessage));
    } else {
        outcome = co_await m_environment.notifications->ping(m_task, sender);
        // If the panel closed during the ping, the coroutine ends without touching m_isPinging or
        // the status.
        if (!self)
            co_return;
        const bool reached = outcome->kind == PingOutcome::Kind::sent
            || outcome->kind == PingOutcome::Kind::partiallySent || outcome->kind == PingOutcome::Kind::accountChanged;
        // A ping is logged only when it reached at least one assignee and the user is still signed
        // in as the sender.
        if (reached && outcome->pinged > 0 && currentUserId() == sender->id)
            recordActivity(QStringLiteral("pinged assignees on"));
    }
    // Every outcome is worded for the user and classed as the row menu classes it. The load state
    // is the feed's and stays as it is.
    setPingStatus(NotificationAPIService::pingOutcomeMessage(*outcome), outcome->showsAsError());
    m_isPinging = false;
    emit busyChanged();
}

// --- Attachments ---

QString TaskDetailViewModel::preparingPreviewAttachmentIdText() const
{
    // Empty text when no preview is being prepared; otherwise the id in upper case.
    return preparingPreviewAttachmentId() ? UuidText::upper(*preparingPreviewAttachmentId()) : QString();
}

QString TaskDetailViewModel::removingAttachmentIdText() const
{
    return removingAttachmentId() ? UuidText::upper(*removingAttachmentId()) : QString();
}

QCoro::Task<> TaskDetailViewModel::addAttachment(QString filePath)
{
    QPointer<TaskDetailViewModel> self(this);
    const auto activityLog = m_activityLog;
    const std::optional<QUuid> user = currentUserId();
    TaskItem task = m_task;
    // `task` holds the task from before the upload. Afterwards it takes the current m_task if the
    // panel still exists, so a title changed meanwhile is logged with the new title.
    const std::optional<TaskAttachment> added = co_await m_attachmentFiles->add(std::move(filePath), user);
    // The upload is logged also when the panel closed while the list refreshed after it.
    if (self)
        task = m_task;
    // The user is the one read before the upload. Nothing is logged when nobody was signed in or
    // no attachment came back.
    if (added && user)
        activityLog->log(*user, QStringLiteral("added attachment: ") + added->originalName,
                         ActivityEvent::TargetType::task, task.id, task.title);
}

QCoro::Task<> TaskDetailViewModel::removeAttachment(TaskAttachment attachment)
{
    QPointer<TaskDetailViewModel> self(this);
    // The name is copied before the attachment is moved into remove.
    const QString name = attachment.originalName;
    const bool removed = co_await m_attachmentFiles->remove(std::move(attachment));
    // The removal is logged only while the panel exists, unlike an upload.
    if (self && removed)
        recordActivity(QStringLiteral("removed attachment: ") + name);
}

#include "moc_TaskDetailViewModel.cpp"
