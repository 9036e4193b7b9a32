#pragma once

#include "models/ActivityEvent.h"
#include "models/LinkEntry.h"
#include "models/StatusUpdate.h"
#include "models/Subtask.h"
#include "models/TaskAttachment.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "services/domain/TaskUpdateFeedRow.h"
#include "viewmodels/tasks/TaskActivityListModel.h"
#include "viewmodels/tasks/TaskActivityTimeline.h"
#include "viewmodels/tasks/TaskAttachmentListModel.h"
#include "viewmodels/tasks/TaskDetailAttachments.h"
#include "viewmodels/tasks/TaskDetailCallbacks.h"
#include "viewmodels/tasks/TaskDetailUpdates.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskUpdateListModel.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ActivityLogService;
class ActivityRepository;
struct MacStoreChange;
class StatusUpdateRepository;
class TaskRepository;
namespace zelvor::async {
class Throttler;
}

// The model behind the task detail panel: one task as the panel edits it, its status updates,
// activity and attachments (the updates' and the attachments' state and work live in TaskDetailUpdates and
// TaskDetailAttachments). Every edit of the task row
// goes through the guarded write, which shows the edit at once and undoes it (telling the owning page) when the backend
// refuses it. The activity follows the realtime rows the workspace store places in its activity feed, so rows written
// about the task (the user's own edits included) appear while the panel is open. GUI thread.
class TaskDetailViewModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString taskId READ taskIdText NOTIFY taskChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(TaskViewLoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(TaskViewLoadState attachmentLoadState READ attachmentLoadState NOTIFY attachmentLoadStateChanged)
    Q_PROPERTY(int updateCount READ updateCount NOTIFY updatesChanged)
    Q_PROPERTY(int attachmentCount READ attachmentCount NOTIFY attachmentsChanged)
    Q_PROPERTY(bool isUploadingAttachment READ isUploadingAttachment NOTIFY busyChanged)
    Q_PROPERTY(QString pendingAttachmentName READ pendingAttachmentNameText NOTIFY busyChanged)
    Q_PROPERTY(QString preparingPreviewAttachmentId READ preparingPreviewAttachmentIdText NOTIFY busyChanged)
    Q_PROPERTY(QString removingAttachmentId READ removingAttachmentIdText NOTIFY busyChanged)
    Q_PROPERTY(QUrl attachmentPreviewURL READ attachmentPreviewURLValue NOTIFY attachmentPreviewURLChanged)
    Q_PROPERTY(QString attachmentErrorMessage READ attachmentErrorMessageText NOTIFY attachmentErrorMessageChanged)
    Q_PROPERTY(bool isPosting READ isPosting NOTIFY busyChanged)
    Q_PROPERTY(bool isSavingUpdateEdit READ isSavingUpdateEdit NOTIFY busyChanged)
    Q_PROPERTY(
        QString updateActionErrorMessage READ updateActionErrorMessageText NOTIFY updateActionErrorMessageChanged)
    Q_PROPERTY(bool isPinging READ isPinging NOTIFY busyChanged)
    Q_PROPERTY(QString pingMessage READ pingMessageText NOTIFY pingStatusChanged)
    Q_PROPERTY(bool pingFailed READ pingFailed NOTIFY pingStatusChanged)
    Q_PROPERTY(TaskUpdateListModel *updateRows READ updateRows CONSTANT)
    Q_PROPERTY(TaskActivityListModel *activityRows READ activityRows CONSTANT)
    Q_PROPERTY(TaskAttachmentListModel *attachmentRows READ attachmentRows CONSTANT)

public:
    using LoadState = TaskViewLoadState;
    static constexpr int activityLimit = 200;
    static constexpr int maximumAttachments = TaskDetailAttachments::maximumAttachments;

    explicit TaskDetailViewModel(TaskItem task, TaskPageEnvironment environment, TaskDetailCallbacks callbacks = {},
                                 QObject *parent = nullptr);
    ~TaskDetailViewModel() override;

    const TaskItem &task() const { return m_task; }
    const QList<StatusUpdate> &updates() const { return m_statusUpdates->updates(); }
    const QList<ActivityEvent> &activity() const { return m_activity.rows(); }
    const LoadState &loadState() const { return m_loadState; }
    const QList<TaskAttachment> &attachments() const { return m_attachmentFiles->attachments(); }
    const LoadState &attachmentLoadState() const { return m_attachmentFiles->loadState(); }
    bool isUploadingAttachment() const { return m_attachmentFiles->isUploading(); }
    const std::optional<QString> &pendingAttachmentName() const { return m_attachmentFiles->pendingName(); }
    const std::optional<QUuid> &preparingPreviewAttachmentId() const { return m_attachmentFiles->preparingPreviewId(); }
    const std::optional<QUuid> &removingAttachmentId() const { return m_attachmentFiles->removingId(); }
    const std::optional<QString> &attachmentPreviewPath() const { return m_attachmentFiles->previewPath(); }
    const std::optional<QString> &attachmentErrorMessage() const { return m_attachmentFiles->errorMessage(); }
    bool isPosting() const { return m_statusUpdates->isPosting(); }
    bool isSavingUpdateEdit() const { return m_statusUpdates->isSavingEdit(); }
    const std::optional<QString> &updateActionErrorMessage() const { return m_statusUpdates->actionErrorMessage(); }
    bool isPinging() const { return m_isPinging; }
    const TaskPageEnvironment &environment() const { return m_environment; }
    // The sentence of the last ping's outcome, on its own status so that a ping never touches
    // the load state; failed unless everyone was pinged (PingOutcome::showsAsError).
    const std::optional<QString> &pingMessage() const { return m_pingMessage; }
    bool pingFailed() const { return m_pingFailed; }
    void clearPingStatus();
    // The banners' Dismiss buttons.
    void dismissUpdateActionError() { m_statusUpdates->dismissActionError(); }
    void dismissAttachmentError() { m_attachmentFiles->dismissError(); }
    // The feed split for the panel: status updates and activity sentences, newest first.
    TaskUpdateListModel *updateRows() const { return m_updateRows; }
    TaskActivityListModel *activityRows() const { return m_activityRows; }
    TaskAttachmentListModel *attachmentRows() const { return m_attachmentFiles->rows(); }

    // --- Load and the guarded write ---
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> load();
    // Shows `edited` (telling the page), awaits `write` and, on any failure, shows the task as
    // it was, tells the page again and reports the message. Answers whether the write held.
    QCoro::Task<bool> performTaskWrite(std::function<QCoro::Task<>()> write, TaskItem edited);
    QCoro::Task<> saveSubtasks(QList<Subtask> subtasks);
    QCoro::Task<> saveNotes(QStringList notes);
    QCoro::Task<> saveLinks(QList<LinkEntry> links);
    bool canModifyUpdate(const StatusUpdate &update) const { return m_statusUpdates->canModify(update); }

    // --- Edits ---
    QList<TaskUpdateFeedRow> feedRows() const;
    void syncTask(const TaskItem &task);
    QCoro::Task<> editSubtask(int index, QString text);
    QCoro::Task<> deleteSubtask(int index);
    QCoro::Task<> toggleSubtask(int index);
    QCoro::Task<> editNote(int index, QString text);
    QCoro::Task<> deleteNote(int index);
    QCoro::Task<> editLink(int index, QString url, std::optional<QString> title);
    QCoro::Task<> deleteLink(int index);
    QCoro::Task<> setDueDate(std::optional<Timestamp> dueDate, std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> pingAssignees();

    // --- Status updates: TaskDetailUpdates's work ---
    QCoro::Task<> postUpdate(QString text)
    {
        return m_statusUpdates->post(m_task, std::move(text), m_callbacks.refreshesUpdateCountsAfterPost);
    }
    QCoro::Task<> editUpdate(StatusUpdate update, QString text)
    {
        return m_statusUpdates->edit(std::move(update), std::move(text));
    }
    QCoro::Task<> deleteUpdate(StatusUpdate update) { return m_statusUpdates->remove(m_task.id, std::move(update)); }

    // --- Attachments: TaskDetailAttachments's work; adding and removing one is logged as the
    // task's activity ---
    QCoro::Task<> loadAttachments() { return m_attachmentFiles->load(); }
    QCoro::Task<> loadAttachmentsIfNeeded() { return m_attachmentFiles->loadIfNeeded(); }
    QCoro::Task<> addAttachment(QString filePath);
    QCoro::Task<> removeAttachment(TaskAttachment attachment);
    QCoro::Task<> previewAttachment(TaskAttachment attachment)
    {
        return m_attachmentFiles->preview(std::move(attachment));
    }
    void clearAttachmentPreview() { m_attachmentFiles->clearPreview(); }
    bool openAttachmentPreview() { return m_attachmentFiles->openPreview(); }

signals:
    void taskChanged();
    void updatesChanged();
    void activityChanged();
    void loadStateChanged();
    void attachmentsChanged();
    void attachmentLoadStateChanged();
    void busyChanged();
    void attachmentPreviewURLChanged();
    void attachmentErrorMessageChanged();
    void updateActionErrorMessageChanged();
    // The directory moved: names, avatars and counts redraw.
    void directoryChanged();
    void pingStatusChanged();
    // A post did not go through: `text` is what was typed, `message` what the banner shows.
    void updatePostFailed(const QString &text, const QString &message);

private:
    void setTask(TaskItem task);
    void setLoadState(LoadState state);
    void tellUpdatesChanged();
    void setPingStatus(std::optional<QString> message, bool failed);
    void refreshFeedRows();
    // The activity rows a store revision names: this task's rows the store holds go in, the
    // rows it no longer holds go out.
    void applyStoreActivity(const MacStoreChange &change);
    void applyActivityRow(const ActivityEvent &row);
    void publishLoadedActivity(QList<ActivityEvent> rows);
    void recordActivity(const QString &action);
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }
    QCoro::Task<QList<ActivityEvent>> fetchActivity();

    QString taskIdText() const;
    QString title() const { return m_task.title; }
    int updateCount() const { return static_cast<int>(updates().size()); }
    int attachmentCount() const { return static_cast<int>(attachments().size()); }
    QString pendingAttachmentNameText() const { return pendingAttachmentName().value_or(QString()); }
    QString preparingPreviewAttachmentIdText() const;
    QString removingAttachmentIdText() const;
    QUrl attachmentPreviewURLValue() const { return m_attachmentFiles->previewURL(); }
    QString attachmentErrorMessageText() const { return attachmentErrorMessage().value_or(QString()); }
    QString updateActionErrorMessageText() const { return updateActionErrorMessage().value_or(QString()); }
    QString pingMessageText() const { return m_pingMessage.value_or(QString()); }

    TaskPageEnvironment m_environment;
    TaskDetailCallbacks m_callbacks;
    std::shared_ptr<TaskRepository> m_tasks;
    std::shared_ptr<StatusUpdateRepository> m_updatesRepo;
    std::shared_ptr<ActivityLogService> m_activityLog;
    std::shared_ptr<ActivityRepository> m_activityRepo;
    zelvor::async::Throttler *m_directoryThrottle;

    TaskItem m_task;
    TaskActivityTimeline m_activity;
    LoadState m_loadState;
    bool m_isPinging = false;
    std::optional<QString> m_pingMessage;
    bool m_pingFailed = false;
    TaskUpdateListModel *m_updateRows;
    TaskActivityListModel *m_activityRows;
    TaskDetailAttachments *m_attachmentFiles;
    TaskDetailUpdates *m_statusUpdates;
};
