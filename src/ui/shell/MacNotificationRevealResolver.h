#pragma once

#include "models/TaskItem.h"
#include "services/session/MacNotificationActivation.h"
#include "store/TaskStoreSnapshot.h"
#include "ui/shell/MacSurface.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

class MacShellSession;
class MacShellWorkspace;

// Turns a clicked notification into a reveal: checks its target against the workspace, claims it
// through the session, publishes the reveal and the surface that shows it, and brings the window
// forward. Targets the workspace lacks are acknowledged (with an error line when the snapshot
// decided); a task the snapshot lacks is looked up through the store, and a failed lookup is
// released for a later attempt. GUI thread only.
class MacNotificationRevealResolver : public QObject {
    Q_OBJECT
public:
    MacNotificationRevealResolver(MacShellSession &session, MacShellWorkspace &workspace, QObject *parent = nullptr);

    void setUserId(std::optional<QUuid> userId) { m_userId = userId; }

    // Examines the pending activation once, with the given snapshot or the store's.
    void resolvePending(const std::optional<TaskStoreSnapshot> &snapshot = std::nullopt);
    // A new selection releases the pending reveals it does not show.
    void releaseRevealsOutsideSelection(const std::optional<MacSurface> &selection);

    // The first task with the id among the snapshot's active, focus, recently completed, personal
    // and completed tasks.
    static std::optional<TaskItem> findNotificationTask(const QUuid &taskId, const TaskStoreSnapshot &snapshot);

    bool isResolving() const { return m_resolvingActivationId.has_value(); }

private:
    void resolveCalendar(const MacNotificationActivation &activation, const TaskStoreSnapshot &snapshot);
    void resolveTask(const MacNotificationActivation &activation, const TaskStoreSnapshot &snapshot);
    void resolveProject(const MacNotificationActivation &activation, const TaskStoreSnapshot &snapshot);
    QCoro::Task<> resolveTaskAsync(MacNotificationActivation activation, QUuid userId);
    void revealTask(const QUuid &projectId, const QUuid &taskId, bool isCompleted, const QUuid &activationId);
    bool claim(const MacNotificationActivation &activation);
    // Claims and acknowledges a target the workspace does not hold.
    void consumeUnavailable(const MacNotificationActivation &activation, const char *logLine);

    MacShellSession &m_session;
    MacShellWorkspace &m_workspace;
    std::optional<QUuid> m_userId;
    std::optional<QUuid> m_resolvingActivationId;
};
