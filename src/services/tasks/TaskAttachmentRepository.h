#pragma once

#include "models/TaskAttachment.h"
#include "services/tasks/TaskAttachmentUploadRequest.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Files attached to tasks: each one a row of "task_attachments" and an object of the
// "task-attachments" bucket. Lists, uploads and records, deletes, and keeps local copies for
// previews. GUI thread.
//
// Preview copies live in a folder only this user can enter (0700), one sub-folder per task
// holding that task's latest copy, under a name made safe to hand to the desktop: no path
// parts, no hidden or control characters, and an extension only when it is an accepted one.
class TaskAttachmentRepository {
public:
    // The in-process notice that a task's attachments changed; carries the task id as "taskId".
    static constexpr auto taskAttachmentDidAdd = "com.zelvor.taskAttachment.didAdd";
    static constexpr auto bucket = "task-attachments";

    // `previewRoot` holds the per-task preview folders; by default a private folder in the
    // user's runtime directory.
    explicit TaskAttachmentRepository(zelvor::backend::BackendClient &client, QString previewRoot = {});

    // Oldest first.
    QCoro::Task<QList<TaskAttachment>> fetchAttachments(QUuid taskId);
    // Uploads the file, then records it; a refused record removes the uploaded object again.
    QCoro::Task<TaskAttachment> uploadAttachment(QString filePath, QUuid taskId, QUuid userId);
    // The row goes first; when the backend deletes none, removalRefused and the file stays.
    QCoro::Task<> deleteAttachment(TaskAttachment attachment);
    // Downloads the file into the task's preview folder, replacing the copy there; answers its path.
    QCoro::Task<QString> downloadPreview(TaskAttachment attachment);
    // Never fails.
    void removePreview(const QUuid &taskId) const;

    const QString &previewRoot() const { return m_previewRoot; }
    QString previewFolder(const QUuid &taskId) const;
    static QString defaultPreviewRoot();
    static QString previewFileName(const TaskAttachment &attachment);

private:
    zelvor::backend::BackendClient &m_client;
    QString m_previewRoot;
};
