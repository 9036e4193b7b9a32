#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantMap>

// The application's notice that a task's attachments changed (named
// TaskAttachmentRepository::taskAttachmentDidAdd), with the task id under "taskId" in the
// notice's info. Task detail panels listen for it. GUI thread.
class TaskAttachmentNotices final : public QObject {
    Q_OBJECT
public:
    void post(const QVariantMap &userInfo) { emit didAdd(userInfo); }

signals:
    void didAdd(const QVariantMap &userInfo);
};
