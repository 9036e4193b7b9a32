#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QUuid>

// The signed-in workspace as the root view starts, refreshes and tears it down.
class MacWorkspaceLifecycle {
public:
    virtual ~MacWorkspaceLifecycle() = default;

    // What the shell does when it receives a user: both realtime channels and a first load.
    virtual void startWorkspace(const QUuid &userId) = 0;
    // Sign-out teardown, called in this order.
    virtual void resetDirectory() = 0;
    virtual void resetStoreForSignOut() = 0;
    virtual void stopWorkspaceRealtime() = 0;
    virtual void stopActivityRealtime() = 0;
    // Foreground: the workspace channel reconciles ("app foreground"), then a forced refresh.
    virtual void resumeWorkspaceRealtime(const QUuid &userId) = 0;
    virtual QCoro::Task<> refreshWorkspace(QUuid userId, bool force) = 0;
};
