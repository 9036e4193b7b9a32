#pragma once

#include "support/DemoBackend.h"
#include "support/SignedInPageFixture.h"

#include "services/tasks/TaskRepository.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// One demo person signed in on the local backend with everything a task page needs: their
// client, directory, notification service, realtime channels and a workspace store with its
// loading and realtime half. Pages built on it act as that person.
class TaskPageSession {
public:
    static constexpr int eventTimeoutMs = SignedInPageFixture::eventTimeoutMs;

    // `through` (optional) puts a relay between the session and the gateway.
    TaskPageSession(const QString &emailPrefix, const QUuid &userId, const QUrl &through = {})
        : person(through.isEmpty() ? zelvor::testing::DemoBackend::signedIn(emailPrefix)
                                   : zelvor::testing::DemoBackend::signedIn(emailPrefix, through),
                 userId),
          userId(userId)
    {
    }

    ~TaskPageSession() { EXPECT_TRUE(person.settle()); }

    // Without the store, a task panel made here shows only the activity it loads itself; a test
    // that wants the store's activity gives its panel the store.
    TaskPageEnvironment environment()
    {
        TaskPageEnvironment env = person.environment();
        env.store = nullptr;
        return env;
    }

    void loadWorkspace(bool force = false)
    {
        ASSERT_TRUE(person.loadWorkspace(force)) << store->phase().message.toStdString();
    }

    // The task channel feeds the store and is subscribed.
    void followRealtime() { ASSERT_TRUE(person.followRealtime()); }

    const Project &project(const QUuid &id) const
    {
        for (const Project &candidate : store->state().projects) {
            if (candidate.id == id)
                return candidate;
        }
        throw std::runtime_error("the store holds no such project");
    }

    SignedInPageFixture person;
    const QUuid userId;
    std::optional<QUuid> &signedIn = person.signedIn;
    zelvor::backend::BackendClient *const client = &person.client();
    DirectoryStore &directory = person.directory();
    NotificationAPIService &notifications = person.notifications();
    TasksRealtimeService &tasksRealtime = person.realtime();
    MacActivityRealtimeService &activityRealtime = person.activityRealtime();
    MacDataStore *const store = &person.store();
    MacStoreSync *const sync = &person.sync();
    TaskRepository tasks{*client};
};
