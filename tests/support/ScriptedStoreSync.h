/*
 * The constructor registers this object as the store's sync hooks. Each hook runs its on* member
 * when one is set. Otherwise a coroutine hook returns a task that finishes empty, and a void hook
 * does nothing. The store is held through QPointer, so the destructor detaches only while the
 * store still exists and still names this object. Hooks attached after it stay in place.
 */
#pragma once

#include "store/MacDataStore.h"
#include "store/MacDataStoreSyncHooks.h"

#include <functional>

// A stand-in for the store's loading half: each hand-over runs the test's script when it has one
// and does nothing otherwise. Attaches itself to the store and detaches when it goes.
class ScriptedStoreSync final : public MacDataStoreSyncHooks {
public:
    explicit ScriptedStoreSync(MacDataStore &store) : m_store(&store) { store.attachSync(this); }
    ~ScriptedStoreSync() override
    {
        if (m_store && m_store->attachedSync() == this)
            m_store->attachSync(nullptr);
    }
    // The store keeps this object's address, so copies are ruled out; a copy would not be the
    // attached object.
    ScriptedStoreSync(const ScriptedStoreSync &) = delete;
    ScriptedStoreSync &operator=(const ScriptedStoreSync &) = delete;

    // Each on* member takes the arguments of its hook; the cancellation token is moved through to
    // the script.
    std::function<QCoro::Task<>(QUuid, zelvor::async::CancellationToken)> onLoadWorkspace;
    std::function<QCoro::Task<>(QUuid projectId, QUuid user)> onFetchCompletedProjectTasks;
    std::function<QCoro::Task<>(QUuid projectId, QUuid user)> onRefreshComments;
    std::function<void()> onScheduleCacheSave;
    std::function<void()> onCancelPendingSave;
    std::function<void()> onEnqueueCachePurge;
    std::function<void()> onScheduleRealtimeRefresh;
    std::function<void(const TaskItem &)> onNoteCompletionActor;
    std::function<void()> onDropPendingCompletionActors;

    QCoro::Task<> loadWorkspace(QUuid user, zelvor::async::CancellationToken token) override
    {
        return onLoadWorkspace ? onLoadWorkspace(user, std::move(token)) : nothing();
    }
    QCoro::Task<> fetchCompletedProjectTasks(QUuid projectId, QUuid user) override
    {
        return onFetchCompletedProjectTasks ? onFetchCompletedProjectTasks(projectId, user) : nothing();
    }
    QCoro::Task<> refreshComments(QUuid projectId, QUuid user) override
    {
        return onRefreshComments ? onRefreshComments(projectId, user) : nothing();
    }
    void scheduleCacheSave() override { call(onScheduleCacheSave); }
    void cancelPendingSave() override { call(onCancelPendingSave); }
    void enqueueCachePurge() override { call(onEnqueueCachePurge); }
    void scheduleRealtimeRefresh() override { call(onScheduleRealtimeRefresh); }
    // This hook takes an argument, so it cannot use call(), which only runs functions without
    // arguments.
    void noteCompletionActor(const TaskItem &task) override
    {
        if (onNoteCompletionActor)
            onNoteCompletionActor(task);
    }
    void dropPendingCompletionActors() override { call(onDropPendingCompletionActors); }

private:
    static QCoro::Task<> nothing() { co_return; }
    // This runs a void hook when the test set one; an unset hook does nothing.
    static void call(const std::function<void()> &step)
    {
        if (step)
            step();
    }

    QPointer<MacDataStore> m_store;
};
