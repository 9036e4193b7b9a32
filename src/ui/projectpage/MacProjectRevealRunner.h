#pragma once

#include "ui/projectpage/MacProjectReveal.h"
#include "ui/shell/MacTaskReveal.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

class MacDataStore;
class MacNotificationTaskResolver;
class MacProjectRevealSteps;
class MacShellSession;
class ProjectDetailViewModel;

// Carries out the session's pending reveal on one project page: each attempt decided by
// MacProjectReveal, the completed tasks fetched once per request when the page lacks them, a
// notification's task the page does not hold asked of the store once, and the request consumed,
// kept, dropped or re-addressed as the answers say. GUI thread.
class MacProjectRevealRunner final : public QObject {
    Q_OBJECT
public:
    struct Sources {
        QUuid userId;
        // Without a session there is never a request; without a store nothing is fetched.
        MacShellSession *session = nullptr;
        MacDataStore *store = nullptr;
        // Finds a notification's task the page does not hold; without it such a request waits.
        MacNotificationTaskResolver *notificationTasks = nullptr;
    };

    MacProjectRevealRunner(ProjectDetailViewModel &model, MacProjectRevealSteps &steps, Sources sources,
                           QObject *parent = nullptr);

    // One attempt at the pending reveal; false when there is none for this project.
    bool revealPending();
    // A clicked notification that points at this project (not at a task) is done once its page
    // shows: the session is told, and nothing scrolls or opens. Others' requests stay pending.
    void acknowledgeProjectNotification();
    bool didRequestCompleted() const { return m_didRequestCompleted; }
    // The store holds the project's completed tasks (an empty list counts).
    bool completedKnown() const;

private:
    void carryOut(const MacProjectReveal::Attempt &attempt, const MacTaskReveal &request);
    void startCompletedFetch(MacTaskReveal request);
    QCoro::Task<> fetchCompletedForReveal(MacTaskReveal request);
    // True when the notification's task is to be asked for next.
    bool settleAfterFetch(const MacTaskReveal &request);
    void startNotificationTaskResolution(MacTaskReveal request, QUuid activationId);
    QCoro::Task<> resolveRevealNotificationTask(MacTaskReveal request, QUuid activationId);
    void settleFoundNotificationTask(const TaskItem &task, const QUuid &activationId);
    bool modelHolds(const QUuid &taskId) const;

    ProjectDetailViewModel &m_model;
    MacProjectRevealSteps &m_steps;
    QUuid m_userId;
    QPointer<MacShellSession> m_session;
    QPointer<MacDataStore> m_store;
    MacNotificationTaskResolver *m_notificationTasks;
    bool m_didRequestCompleted = false;
};
