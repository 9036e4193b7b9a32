#pragma once

#include "models/TaskAttachment.h"
#include "viewmodels/tasks/TaskAttachmentListModel.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class TaskAttachmentRepository;

// The attachments of the task shown in the detail panel: the list, upload, removal and previews,
// with their busy markers and error. Changes show only after the backend confirmed them; the busy
// markers are set before the first await. GUI thread.
class TaskDetailAttachments final : public QObject {
    Q_OBJECT

public:
    using LoadState = TaskViewLoadState;
    static constexpr int maximumAttachments = 10;

    TaskDetailAttachments(QUuid taskId, TaskPageEnvironment environment,
                          std::shared_ptr<TaskAttachmentRepository> repository, QObject *parent = nullptr);

    const QList<TaskAttachment> &attachments() const { return m_attachments; }
    const LoadState &loadState() const { return m_loadState; }
    bool isUploading() const { return m_isUploading; }
    const std::optional<QString> &pendingName() const { return m_pendingName; }
    const std::optional<QUuid> &preparingPreviewId() const { return m_preparingPreviewId; }
    const std::optional<QUuid> &removingId() const { return m_removingId; }
    const std::optional<QString> &previewPath() const { return m_previewPath; }
    QUrl previewURL() const;
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    void dismissError() { setErrorMessage(std::nullopt); }
    TaskAttachmentListModel *rows() const { return m_rows; }

    QCoro::Task<> load();
    QCoro::Task<> loadIfNeeded();
    // Uploads the file for `user` (none: signed out); answers the attachment once the backend
    // holds it (also when this object went while the list refreshed after it), none when it was
    // refused or failed (the error says why).
    QCoro::Task<std::optional<TaskAttachment>> add(QString filePath, std::optional<QUuid> user);
    // Answers whether the backend removed it.
    QCoro::Task<bool> remove(TaskAttachment attachment);
    // Downloads a preview copy; a click on another attachment meanwhile wins over this one.
    QCoro::Task<> preview(TaskAttachment attachment);
    void clearPreview();
    // Hands the prepared preview copy to the desktop's default application; false when none is
    // prepared, its type is not one the desktop may open or the desktop could not open it (the
    // last two say so in the error, with the detail in the log).
    bool openPreview();

signals:
    void attachmentsChanged();
    void loadStateChanged();
    void busyChanged();
    void previewURLChanged();
    void errorMessageChanged();

private:
    void setAttachments(QList<TaskAttachment> attachments);
    void setLoadState(LoadState state);
    void setErrorMessage(std::optional<QString> message);
    void setPreviewPath(std::optional<QString> path);

    QUuid m_taskId;
    TaskPageEnvironment m_environment;
    std::shared_ptr<TaskAttachmentRepository> m_repository;
    QList<TaskAttachment> m_attachments;
    LoadState m_loadState;
    bool m_isUploading = false;
    std::optional<QString> m_pendingName;
    std::optional<QUuid> m_preparingPreviewId;
    std::optional<QUuid> m_removingId;
    std::optional<QString> m_previewPath;
    std::optional<QString> m_errorMessage;
    quint64 m_previewGeneration = 0;
    // A preview asked for while another is being prepared: it runs next, the earlier is dropped.
    std::optional<TaskAttachment> m_queuedPreview;
    TaskAttachmentListModel *m_rows;
};
