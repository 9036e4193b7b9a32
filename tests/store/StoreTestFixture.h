/*
 * Shared fixture for store tests: it builds a MacDataStore whose services read the fixture's own
 * fields on each call, so a test can change the signed-in user, profiles or day offset after
 * construction. A ScriptedStoreSync is attached to the store, and its hooks bump the counters that
 * tests assert on. makeReady puts the store into the state a finished load leaves for an owner.
 * The project and task helpers build rows with alice as the default member and creation times
 * fixed relative to the manual clock.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"
#include "store/MacDataStore.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"
#include "support/ScriptedStoreSync.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <memory>

// A store with a fixed clock, a settable signed-in user and a scripted loading half that counts
// what the store hands over to it (saves, purges, refreshes), over a real event loop.
class StoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    // Wednesday 2026-06-10 12:00 UTC.
    static Timestamp noon() { return Timestamp::fromSeconds(1'781'092'800); }

    // A fresh store and sync for every test; the counters start at zero because each test gets a
    // new fixture object.
    void SetUp() override
    {
        store = makeStore();
        sync = std::make_unique<ScriptedStoreSync>(*store);
        sync->onScheduleCacheSave = [this] { ++saves; };
        sync->onCancelPendingSave = [this] { ++cancelledSaves; };
        sync->onEnqueueCachePurge = [this] { ++purges; };
        sync->onScheduleRealtimeRefresh = [this] { ++realtimeRefreshes; };
    }

    std::unique_ptr<MacDataStore> makeStore()
    {
        MacDataStoreServices services;
        // Reads signedIn when the store asks, not when the store is built, so setting it later in
        // a test takes effect.
        services.currentUserId = [this] { return signedIn; };
        // Linear search over the profiles list; an unknown id gives nullopt.
        services.profileById = [this](const QUuid &id) -> std::optional<Profile> {
            for (const Profile &profile : profiles) {
                if (profile.id == id)
                    return profile;
            }
            return std::nullopt;
        };
        services.dayClockOffset = [this] { return dayClockOffset; };
        // UTC with US English and Monday weeks, sharing the manual clock so advancing that clock
        // moves the store's calendar too.
        services.calendar =
            CalendarContext(QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday, clock);
        return std::make_unique<MacDataStore>(std::move(services));
    }

    // The store as a finished load leaves it for the owner.
    void makeReady(const QUuid &owner)
    {
        // Sets the owner, resets both mutation ledgers for that owner, then marks the phase ready,
        // so edits recorded afterwards belong to the owner.
        MacDataStoreTestPeer::setOwner(*store, owner);
        MacDataStoreTestPeer::projectLedger(*store).resetForOwner(owner);
        MacDataStoreTestPeer::sectionLedger(*store).resetForOwner(owner);
        MacDataStoreTestPeer::setPhase(*store, {MacDataStore::Phase::ready, {}});
    }

    // Each call makes a new id unless one is given; alice is the only member.
    Project teamProject(const QUuid &id = QUuid::createUuid(), const QString &name = QStringLiteral("Launch"))
    {
        Project project;
        project.id = id;
        project.name = name;
        project.memberIds = QList<QUuid>{alice};
        return project;
    }

    Project personalProject(const QUuid &owner)
    {
        // The name is the prefix followed by the owner's id text, and the owner replaces alice as
        // the only member.
        Project project = teamProject(QUuid::createUuid(), QStringLiteral("__personal__") + owner.toString());
        project.memberIds = QList<QUuid>{owner};
        return project;
    }

    TaskItem task(const QUuid &projectId, std::optional<double> position = std::nullopt, qint64 createdOffset = 0)
    {
        TaskItem item;
        item.id = QUuid::createUuid();
        item.title = QStringLiteral("Task");
        item.projectId = projectId;
        item.position = position;
        // Created one day before the fixed noon, shifted by createdOffset seconds, so the offset
        // sets the creation order of tasks.
        item.createdAt = noon().addSeconds(-86400 + createdOffset);
        return item;
    }

    static QList<QUuid> ids(const StoreList<TaskItem> &list)
    {
        QList<QUuid> result;
        for (const TaskItem &item : list)
            result.append(item.id);
        return result;
    }

    const QUuid alice = QUuid::createUuid();
    const QUuid bob = QUuid::createUuid();
    // Empty until a test sets it, so the store starts with no signed-in user.
    std::optional<QUuid> signedIn;
    QList<Profile> profiles;
    double dayClockOffset = 0;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(noon());
    int saves = 0;
    int cancelledSaves = 0;
    int purges = 0;
    int realtimeRefreshes = 0;
    std::unique_ptr<MacDataStore> store;
    // Declared after store, so it is destroyed first; it was built from a reference to that store.
    std::unique_ptr<ScriptedStoreSync> sync;
};
