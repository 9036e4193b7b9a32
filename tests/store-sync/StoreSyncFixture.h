/*
 * Test fixture that builds a MacDataStore from injected services and drives it by hand. The
 * signed-in user is read through a lambda on every call, and the calendar works in UTC with the C
 * locale and a Monday week start on a manual clock that the manual timer source also uses. A
 * ScriptedStoreSync wraps the store and, by default, records each user a workspace load is asked
 * for and finishes that load at once. Tests call makeReady to fill the store's state through the
 * test peer, then use openTask and hold to build tasks in the team project and insert them into
 * the active list.
 */
#pragma once

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDataStore.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"
#include "support/ScriptedStoreSync.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A store that belongs to `owner`, is ready and holds one team project, on a hand-driven clock
// and timers; `signedIn` decides whom the store sees as signed in.
class StoreSyncFixture : public ::testing::Test {
protected:
    // Runs once per suite, before any fixture is constructed, so the Qt application exists before
    // the store or its Qt types are created.
    static void SetUpTestSuite() { ensureQtApp(); }

    // Members are initialised in declaration order, and wallClock is declared before timers, so
    // the timer source is handed a clock that already exists.
    StoreSyncFixture()
        : wallClock(std::make_shared<ManualClock>(Timestamp::fromMicros(1'760'000'000LL * 1'000'000))),
          timers(std::make_shared<zelvor::async::ManualTimerSource>(wallClock.get()))
    {
        MacDataStoreServices services;
        // The lambda captures this and reads signedIn on each call, so a test that reassigns
        // signedIn changes whom the store sees without rebuilding it. The store must not call it
        // after the fixture is gone.
        services.currentUserId = [this] { return signedIn; };
        services.calendar = CalendarContext(QTimeZone::utc(), QLocale::c(), Qt::Monday, wallClock);
        store = std::make_unique<MacDataStore>(std::move(services));
        sync = std::make_unique<ScriptedStoreSync>(*store);
        // Finishes at once, so any load the store starts completes without the test resuming
        // anything.
        sync->onLoadWorkspace = [this](QUuid user, zelvor::async::CancellationToken) -> QCoro::Task<> {
            loadedFor.append(user);
            co_return;
        };
    }

    void makeReady()
    {
        // Owner and both ledgers are set to the same user so that they agree, as they do after a
        // real claim.
        MacDataStoreTestPeer::setOwner(*store, owner);
        MacDataStoreTestPeer::projectLedger(*store).resetForOwner(owner);
        MacDataStoreTestPeer::sectionLedger(*store).resetForOwner(owner);
        Project project;
        project.id = teamProject;
        project.name = QStringLiteral("Launch");
        MacDataStoreTestPeer::state(*store).projects = {project};
        MacDataStoreTestPeer::state(*store).knownProjectIds = {teamProject};
        MacDataStoreTestPeer::state(*store).visibleProjectIds = {teamProject};
        // Built with the completion ordering so later inserts into the list stay sorted latest
        // first.
        MacDataStoreTestPeer::state(*store).recentlyCompletedTasks = StoreList<TaskItem>(&TaskListOrder::completion);
        MacDataStoreTestPeer::state(*store).personalTasksReady = true;
        MacDataStoreTestPeer::state(*store).pipelineWorkingReady = true;
        MacDataStoreTestPeer::state(*store).feedsReady = true;
        // The phase is set to ready only after all state is filled, so nothing sees a ready store
        // with partial data.
        MacDataStoreTestPeer::setPhase(*store, MacDataStore::Phase{MacDataStore::Phase::ready, {}});
    }

    // Each call makes a new random id. Position is always 1 and createdAt is the clock's current
    // time, so two tasks made at the same instant differ only by id, title and pipeline position.
    TaskItem openTask(const QString &title, std::optional<double> pipelinePosition = std::nullopt) const
    {
        TaskItem task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.projectId = teamProject;
        task.isCompleted = false;
        task.position = 1;
        task.createdAt = wallClock->now();
        task.pipelinePosition = pipelinePosition;
        return task;
    }

    // Places the task by the active list's own ordering rather than appending it.
    void hold(const TaskItem &task) { MacDataStoreTestPeer::state(*store).activeTasks.insertOrdered(task); }

    std::shared_ptr<ManualClock> wallClock;
    std::shared_ptr<zelvor::async::ManualTimerSource> timers;
    QUuid owner = QUuid::createUuid();
    QUuid teamProject = QUuid::createUuid();
    // Starts as owner, which is valid only because owner is declared, and so initialised, before
    // signedIn.
    std::optional<QUuid> signedIn = owner;
    QList<QUuid> loadedFor;
    std::unique_ptr<MacDataStore> store;
    // Stands in for the loading half until a test attaches its own parts of it.
    std::unique_ptr<ScriptedStoreSync> sync;
};
