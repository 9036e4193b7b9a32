/*
 * Connects a QML task detail panel to the page model that hosts it and to a TaskDetailViewModel
 * made for one task. setTasksModel and setTaskId pick the page and the task; attach then finds the
 * task in the page, makes the view model through the page, and forwards its signals as the panel's
 * change signals. panelShown starts the background loads and the timing log that loadStateChanged
 * completes. The getters derive their values from the current view model and return empty values
 * when there is none. MacPanelEditState holds the inline edit and turns its writes back into the
 * MacPanelWrites overrides.
 */
#include "MacTaskDetailPanelController.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TextTrimming.h"
#include "store/MacDataStore.h"
#include "ui/taskdetail/MacAssigneePicker.h"
#include "ui/taskdetail/MacPanelEditGuard.h"
#include "ui/taskdetail/MacPanelItemRows.h"
#include "ui/taskdetail/MacTaskDetailSections.h"
#include "ui/taskdetail/MacTaskDueDatePresentation.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/tasks/TasksViewModel.h"

namespace {

using zelvor::logging::AppLog;

// Runs the coroutine in the background, logging to the UI log category, so callers do not await
// it.
void start(QCoro::Task<> work)
{
    zelvor::async::runInBackground(std::move(work), AppLog::ui());
}

// Text used only in the debug logs; an error shows its message in parentheses, as in
// "error(<message>)".
QString loadStateText(const TaskViewLoadState &state)
{
    switch (state.kind) {
    case TaskViewLoadState::Kind::idle:
        return QStringLiteral("idle");
    case TaskViewLoadState::Kind::loading:
        return QStringLiteral("loading");
    case TaskViewLoadState::Kind::loaded:
        return QStringLiteral("loaded");
    case TaskViewLoadState::Kind::error:
        return QStringLiteral("error(") + state.message + u')';
    }
    return {};
}

// The two loads of an expanded panel: attachments beside updates and activity.
QCoro::Task<> loadExpandedPanel(TaskDetailViewModel *viewModel)
{
    // The attachments task is created before the updates load is awaited and is awaited last, so
    // this finishes only once both have finished.
    QCoro::Task<> attachments = viewModel->loadAttachmentsIfNeeded();
    co_await viewModel->loadIfNeeded();
    co_await std::move(attachments);
}

// The display name is the trimmed profile name, or the email when the name is missing or only
// whitespace; a missing email gives an empty name.
QVariantMap personEntry(const Profile &profile)
{
    QString name = profile.name.value_or(QString()).trimmed();
    if (name.isEmpty())
        name = profile.email.value_or(QString());
    return {{QStringLiteral("id"), UuidText::upper(profile.id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("avatar"), profile.avatar.value_or(QString())}};
}

} // namespace

// m_edits gets this controller as its MacPanelWrites, so confirmed edits and deletions come back
// to the overrides. The three row models and the picker model are children of this object.
MacTaskDetailPanelController::MacTaskDetailPanelController(QObject *parent)
    : QObject(parent), m_edits(*this), m_subtaskRows(new MacPanelItemListModel(this)),
      m_noteRows(new MacPanelItemListModel(this)), m_linkRows(new MacPanelItemListModel(this)),
      m_assigneePicker(new MacAssigneeRosterModel(this))
{
    // The assignee picker's rows depend on the task and the directory, so they are rebuilt on
    // every content change.
    connect(this, &MacTaskDetailPanelController::taskContentChanged, this,
            &MacTaskDetailPanelController::refreshAssigneePicker);
}

MacTaskDetailPanelController::~MacTaskDetailPanelController() = default;

QObject *MacTaskDetailPanelController::tasksModelObject() const
{
    return m_tasksModel.data();
}

// An object that is not a TaskDetailHost counts as null, so setting one while none is set changes
// nothing. The previous page's follow connection is dropped before the new one is made.
void MacTaskDetailPanelController::setTasksModel(QObject *model)
{
    // The page's model is any object that hosts task panels (the task pages, My Home).
    auto *host = dynamic_cast<TaskDetailHost *>(model);
    if (!host)
        model = nullptr;
    if (model == m_tasksModel)
        return;
    disconnect(m_followConnection);
    m_tasksModel = model;
    m_host = host;
    if (host)
        m_followConnection = host->followTasks(this, [this] { followPageTask(); });
    emit inputsChanged();
    attach();
}

// A reused list delegate hands its panel another task's id: nothing typed or opened for the
// previous task may stay, or its text would land on this one.
void MacTaskDetailPanelController::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    // View state is cleared before attach, so the new view model never sees the old task's drafts.
    resetViewState();
    emit inputsChanged();
    attach();
}

std::optional<TaskItem> MacTaskDetailPanelController::pageTask() const
{
    // Returns nullopt when the page is gone or when the id is not a UUID.
    const std::optional<QUuid> id = UuidText::parse(m_taskId);
    if (!tasksModel() || !id)
        return std::nullopt;
    return tasksModel()->taskWithId(*id);
}

// The model is made once per task: another task id gets a fresh model and fresh view state.
void MacTaskDetailPanelController::attach()
{
    // This is also true when m_taskId does not parse, because nullopt never equals a task id.
    if (m_viewModel && m_viewModel->task().id != UuidText::parse(m_taskId)) {
        // The views let go of the old model before it goes; its writes finish on their own.
        const std::unique_ptr<TaskDetailViewModel> previous = std::move(m_viewModel);
        emit viewModelChanged();
    }
    const std::optional<TaskItem> task = pageTask();
    // The panel keeps an existing model for the same task, and makes none while the page does not
    // have the task.
    if (!task || m_viewModel)
        return;
    TaskDetailHost *page = tasksModel();
    // The page's own model wires the writes back to the page, so a write outliving this panel
    // still finishes its rollback and its report there.
    const std::optional<QUuid> user = page->environment().currentUserId();
    TaskDetailCallbacks callbacks;
    // The user and the store are captured when the model is made. If either is missing, changed
    // updates are not written to the store.
    callbacks.updatesChanged = [user, store = page->environment().store](const QUuid &taskId,
                                                                         const QList<StatusUpdate> &updates) {
        if (user && store)
            store->applyTaskStatusUpdates(taskId, updates, *user);
    };
    callbacks.refreshesUpdateCountsAfterPost = true;
    m_viewModel = page->makeDetailViewModel(*task, std::move(callbacks));
    TaskDetailViewModel *model = m_viewModel.get();

    connect(model, &TaskDetailViewModel::taskChanged, this, &MacTaskDetailPanelController::taskChanged);
    connect(model, &TaskDetailViewModel::loadStateChanged, this, &MacTaskDetailPanelController::loadStateChanged);
    connect(model, &TaskDetailViewModel::updatesChanged, this, &MacTaskDetailPanelController::feedChanged);
    connect(model, &TaskDetailViewModel::activityChanged, this, &MacTaskDetailPanelController::feedChanged);
    connect(model, &TaskDetailViewModel::directoryChanged, this, [this] {
        emit feedChanged();
        emit taskContentChanged();
    });
    connect(model, &TaskDetailViewModel::pingStatusChanged, this, [this] {
        // A status change that carries no message raises no toast.
        if (!m_viewModel || !m_viewModel->pingMessage())
            return;
        if (m_viewModel->pingFailed())
            emit errorReported(*m_viewModel->pingMessage());
        else
            emit statusReported(*m_viewModel->pingMessage());
    });
    connect(model, &TaskDetailViewModel::updatePostFailed, this, [this](const QString &text, const QString &message) {
        // Text from a failed post goes back into the draft only if the user has not started a new
        // one, so nothing they typed is overwritten.
        if (m_updateDraft.isEmpty()) {
            m_updateDraft = text;
            emit viewStateChanged();
        }
        if (!message.isEmpty())
            emit errorReported(message);
    });
    emit viewModelChanged();
    emit editStateChanged();
    // Fills the row models and checks the inline edit for the new model right away, instead of
    // waiting for its first taskChanged.
    taskChanged();
    emit feedChanged();
}

void MacTaskDetailPanelController::resetViewState()
{
    m_edits.reset();
    // An invalid timer keeps loadStateChanged from logging arrival times for the next task until
    // the panel is shown again.
    m_expandedAt.invalidate();
    for (QString *draft : {&m_subtaskDraft, &m_noteDraft, &m_linkDraft, &m_updateDraft})
        draft->clear();
    for (bool *open : {&m_subtasksInputOpen, &m_notesInputOpen, &m_linksInputOpen, &m_updatesInputOpen,
                       &m_dueEditorOpen, &m_activityOpen, &m_assigneePickerOpen})
        *open = false;
    emit viewStateChanged();
    emit editStateChanged();
}

void MacTaskDetailPanelController::followPageTask()
{
    // A task that was missing when attach ran may have appeared in the page, so a panel with no
    // model tries to attach again.
    if (!m_viewModel) {
        attach();
        return;
    }
    if (const std::optional<TaskItem> task = pageTask())
        m_viewModel->syncTask(*task);
}

void MacTaskDetailPanelController::taskChanged()
{
    if (!m_viewModel)
        return;
    const TaskItem &task = m_viewModel->task();
    m_subtaskRows->setRows(MacPanelItemRows::subtasks(task));
    m_noteRows->setRows(MacPanelItemRows::notes(task));
    m_linkRows->setRows(MacPanelItemRows::links(task));
    emit taskContentChanged();
    // Once the rows are replaced, an edit that no longer fits the task is ended; the user gets the
    // message and the edit state is refreshed.
    if (const std::optional<QString> message = m_edits.checkEditAgainstTask(task)) {
        emit editStateChanged();
        emit errorReported(*message);
    }
}

void MacTaskDetailPanelController::loadStateChanged()
{
    // The feed values depend on the load state, so they are renotified even when there is no
    // model.
    emit feedChanged();
    if (!m_viewModel)
        return;
    // The log fires only if the panel was shown. The timer is not reset afterwards, so a later
    // load, such as a retry, also logs the time since the panel was shown.
    if (m_viewModel->loadState().is(TaskViewLoadState::Kind::loaded) && m_expandedAt.isValid()) {
        const QList<TaskUpdateFeedRow> rows = m_viewModel->feedRows();
        // Posts are the non-system feed rows. For example, 5 rows of which 2 are system rows log
        // as 3 posts.
        const auto posts = std::count_if(rows.cbegin(), rows.cend(), [](const auto &row) { return !row.isSystem(); });
        qCDebug(AppLog::ui()).noquote()
            << QStringLiteral("macOS panel updates landed for task %1 after %2ms, %3 post(s), %4 feed row(s)")
                   .arg(UuidText::upper(m_viewModel->task().id))
                   .arg(m_expandedAt.elapsed())
                   .arg(posts)
                   .arg(rows.size());
    }
    if (m_viewModel->loadState().is(TaskViewLoadState::Kind::error))
        emit errorReported(m_viewModel->loadState().message);
}

void MacTaskDetailPanelController::panelShown()
{
    if (!m_viewModel)
        return;
    m_expandedAt.start();
    const TaskDetailViewModel &model = *m_viewModel;
    // The cached update count for the task, or 0 when the directory has none, is logged to compare
    // with what arrives.
    const int warmCount = model.environment().directory->statusUpdateCounts().value(model.task().id, 0);
    qCDebug(AppLog::ui()).noquote() << QStringLiteral(
                                           "macOS panel expanded for task %1, warm update count %2, feed rows %3, "
                                           "state %4")
                                           .arg(UuidText::upper(model.task().id))
                                           .arg(warmCount)
                                           .arg(model.feedRows().size())
                                           .arg(loadStateText(model.loadState()));
    start(loadExpandedPanel(m_viewModel.get()));
}

// --- Derived values ---

bool MacTaskDetailPanelController::canEditContent() const
{
    if (!m_viewModel)
        return false;
    const TaskPageEnvironment &environment = m_viewModel->environment();
    const std::optional<QUuid> user = environment.currentUserId();
    // Without a current user or a store, the check gets an empty project list.
    const QList<Project> projects =
        user && environment.store ? environment.store->projectsForOwner(*user) : QList<Project>();
    return MacTaskDetailSections::canEditContent(m_viewModel->task(), environment.directory->currentUserProfile(),
                                                 projects);
}

QVariant MacTaskDetailPanelController::subtaskBandCount() const
{
    if (!m_viewModel)
        return {};
    const std::optional<int> count = MacTaskDetailSections::subtaskBandCount(m_viewModel->task());
    // An invalid QVariant reaches QML as undefined, which hides the count.
    return count ? QVariant(*count) : QVariant();
}

QString MacTaskDetailPanelController::dueChipText() const
{
    // Each of the three chip getters builds the chip again and reads one field from it.
    return m_viewModel ? MacTaskDueDatePresentation::chip(m_viewModel->task(), m_viewModel->environment().calendar).text
                       : QString();
}

QString MacTaskDetailPanelController::dueChipSymbol() const
{
    return m_viewModel
        ? MacTaskDueDatePresentation::chip(m_viewModel->task(), m_viewModel->environment().calendar).symbol
        : QString();
}

QString MacTaskDetailPanelController::dueChipTooltip() const
{
    return m_viewModel
        ? MacTaskDueDatePresentation::chip(m_viewModel->task(), m_viewModel->environment().calendar).tooltip
        : QString();
}

bool MacTaskDetailPanelController::hasDueDate() const
{
    return m_viewModel && m_viewModel->task().dueDate.has_value();
}

QVariantList MacTaskDetailPanelController::assignees() const
{
    QVariantList people;
    if (!m_viewModel)
        return people;
    const QHash<QUuid, Profile> &profiles = m_viewModel->environment().directory->profilesById();
    // Chips follow the order of the task's assignee ids. Ids with no known profile are skipped, so
    // the list can be shorter than the assignee list.
    for (const QUuid &id : m_viewModel->task().assigneeIds.value_or(QList<QUuid>())) {
        const auto profile = profiles.constFind(id);
        if (profile != profiles.cend())
            people.append(personEntry(*profile));
    }
    return people;
}

bool MacTaskDetailPanelController::hasAssigneeChips() const
{
    // Builds the whole chip list only to test whether it is empty.
    return !assignees().isEmpty();
}

MacQuickAddPeople MacTaskDetailPanelController::assigneeRoster() const
{
    // With no view model or no page, the roster is empty.
    if (!m_viewModel || !tasksModel())
        return {};
    const TaskItem &task = m_viewModel->task();
    std::optional<QString> ownOrganization;
    if (const std::optional<Profile> &viewer = m_viewModel->environment().directory->currentUserProfile())
        ownOrganization = viewer->organizationName;
    return splitPeopleByOrganization(tasksModel()->assigneeChoices(task), ownOrganization,
                                     tasksModel()->projectOrganizationName(task));
}

void MacTaskDetailPanelController::refreshAssigneePicker()
{
    const QList<QUuid> assigned =
        m_viewModel ? m_viewModel->task().assigneeIds.value_or(QList<QUuid>()) : QList<QUuid>();
    m_assigneePicker->setRows(MacAssigneePicker::rows(assigneeRoster(), assigned));
}

double MacTaskDetailPanelController::assigneePickerHeight() const
{
    return MacAssigneePicker::height(assigneeRoster());
}

int MacTaskDetailPanelController::updatesBandCount() const
{
    if (!m_viewModel)
        return 0;
    const int rows = m_viewModel->updateRows()->count();
    const auto &known = m_viewModel->environment().directory->statusUpdateCounts();
    const auto count = known.constFind(m_viewModel->task().id);
    // The directory's count is nullopt when it has no entry for the task, which is not the same as
    // an entry of 0.
    const int expected = MacTaskDetailSections::expectedUpdateCount(
        rows, count == known.cend() ? std::nullopt : std::optional<int>(*count));
    return MacTaskDetailSections::updatesBandCount(rows, expected);
}

int MacTaskDetailPanelController::placeholderCount() const
{
    if (!m_viewModel)
        return 0;
    const TaskViewLoadState &state = m_viewModel->loadState();
    const bool waiting = state.is(TaskViewLoadState::Kind::idle) || state.is(TaskViewLoadState::Kind::loading);
    // Placeholders show only while the feed is idle or loading and has no rows yet.
    if (!waiting || !m_viewModel->feedRows().isEmpty())
        return 0;
    return MacTaskDetailSections::placeholderRowCount(updatesBandCount());
}

QString MacTaskDetailPanelController::loadErrorMessage() const
{
    // A load error is shown only when there is nothing else to show; feed rows already present
    // hide it.
    if (!m_viewModel || !m_viewModel->loadState().is(TaskViewLoadState::Kind::error)
        || !m_viewModel->feedRows().isEmpty())
        return {};
    return m_viewModel->loadState().message;
}

bool MacTaskDetailPanelController::hasFeedRows() const
{
    return m_viewModel && !m_viewModel->feedRows().isEmpty();
}

// --- Edit state ---

QString MacTaskDetailPanelController::keyOf(const std::optional<MacPanelEditTarget> &target)
{
    // No edit target gives the empty key, which matches no row.
    if (!target)
        return {};
    switch (target->kind) {
    case MacPanelEditTarget::Kind::subtask:
        return QStringLiteral("subtask:%1").arg(target->index);
    case MacPanelEditTarget::Kind::note:
        return QStringLiteral("note:%1").arg(target->index);
    case MacPanelEditTarget::Kind::link:
        return QStringLiteral("link:%1").arg(target->index);
    case MacPanelEditTarget::Kind::update:
        // Update keys use the upper-case UUID text, the same form that targetOf parses back.
        return QStringLiteral("update:") + UuidText::upper(target->updateId);
    }
    return {};
}

std::optional<MacPanelEditTarget> MacTaskDetailPanelController::targetOf(const QString &key) const
{
    // The kind is the text before the first colon and the value is everything after it. For
    // example, "link:1" gives kind "link" and index 1.
    const QString kind = key.section(u':', 0, 0);
    const QString value = key.section(u':', 1);
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    // An update key is parsed as a UUID, whatever toInt made of the value.
    if (kind == u"update") {
        const std::optional<QUuid> id = UuidText::parse(value);
        return id ? std::optional(MacPanelEditTarget::update(*id)) : std::nullopt;
    }
    // A missing or non-numeric index, as in "note:" or "", gives no target.
    if (!isNumber)
        return std::nullopt;
    if (kind == u"subtask")
        return MacPanelEditTarget::subtask(index);
    if (kind == u"note")
        return MacPanelEditTarget::note(index);
    if (kind == u"link")
        return MacPanelEditTarget::link(index);
    return std::nullopt;
}

QString MacTaskDetailPanelController::editingKey() const
{
    return keyOf(m_edits.editing());
}

QString MacTaskDetailPanelController::hoveredKey() const
{
    return keyOf(m_edits.hoveredRow());
}

void MacTaskDetailPanelController::setEditDraft(const QString &draft)
{
    // Writing the same text back from QML emits nothing.
    if (draft == m_edits.editDraft())
        return;
    m_edits.setEditDraft(draft);
    emit editStateChanged();
}

void MacTaskDetailPanelController::setEditTitleDraft(const QString &draft)
{
    if (draft == m_edits.editTitleDraft())
        return;
    m_edits.setEditTitleDraft(draft);
    emit editStateChanged();
}

QString MacTaskDetailPanelController::deletionTitle() const
{
    // With no pending deletion, the dialog texts are empty.
    return m_edits.pendingDeletion() ? m_edits.pendingDeletion()->title() : QString();
}

QString MacTaskDetailPanelController::deletionMessage() const
{
    return m_edits.pendingDeletion() ? m_edits.pendingDeletion()->message() : QString();
}

void MacTaskDetailPanelController::report(const std::optional<QString> &message)
{
    // The edit state is always renotified because a write may have ended the edit; a toast is
    // raised only when there is a message.
    emit editStateChanged();
    if (message)
        emit errorReported(*message);
}

#include "moc_MacTaskDetailPanelController.cpp"
