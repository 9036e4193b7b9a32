#pragma once

#include "models/StatusUpdate.h"
#include "models/TaskItem.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class StatusUpdateRepository;

// The status updates of the task shown in the detail panel: the list, and posting, editing and
// deleting one, with their busy markers and the banner's text. A post and an edit show once the
// backend holds them; a deletion shows at once and comes back when the backend refuses it. Only
// the author may edit or delete an update. GUI thread.
class TaskDetailUpdates final : public QObject {
    Q_OBJECT

public:
    TaskDetailUpdates(TaskPageEnvironment environment, std::shared_ptr<StatusUpdateRepository> repository,
                      QObject *parent = nullptr);

    const QList<StatusUpdate> &updates() const { return m_updates; }
    bool isPosting() const { return m_isPosting; }
    bool isSavingEdit() const { return m_isSavingEdit; }
    const std::optional<QString> &actionErrorMessage() const { return m_actionErrorMessage; }
    void dismissActionError() { setActionErrorMessage(std::nullopt); }
    bool canModify(const StatusUpdate &update) const;

    // The list as the panel's load fetched it.
    void setUpdates(QList<StatusUpdate> updates);
    // Posts for the signed-in user; `refreshesCounts` also re-reads the task's update count.
    QCoro::Task<> post(TaskItem task, QString text, bool refreshesCounts);
    QCoro::Task<> edit(StatusUpdate update, QString text);
    QCoro::Task<> remove(QUuid taskId, StatusUpdate update);

signals:
    void updatesChanged();
    void busyChanged();
    void actionErrorMessageChanged();
    // A post did not go through: `text` is what was typed, `message` what the banner shows.
    void postFailed(const QString &text, const QString &message);

private:
    void setActionErrorMessage(std::optional<QString> message);
    void setBusy(bool &flag, bool busy);
    bool lists(const StatusUpdate &update) const;

    TaskPageEnvironment m_environment;
    std::shared_ptr<StatusUpdateRepository> m_repository;
    QList<StatusUpdate> m_updates;
    bool m_isPosting = false;
    bool m_isSavingEdit = false;
    std::optional<QString> m_actionErrorMessage;
};
