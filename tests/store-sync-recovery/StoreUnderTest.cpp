/*
 * Wires a MacDataStore and a MacStoreSync onto one backend client for one fixed user, with a
 * recording cache in place of the disk. The repositories and the directory are both built on that
 * client and handed into the sync environment. The cache callbacks append a CacheOperation that
 * notes the store's phase and project count when each save or purge runs. loadAndSettle and settle
 * pump the Qt event loop until asynchronous work ends. The destructor settles, resets as on
 * sign-out and waits for queued cache saves, because the callbacks capture this.
 */
#include "StoreUnderTest.h"

#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>

// m_repositories is given &m_directory, which relies on m_directory being declared before it in
// the class.
StoreUnderTest::StoreUnderTest(zelvor::backend::BackendClient &client, QUuid user, Counters counters)
    : m_user(user), m_directory(client), m_repositories(client, &m_directory)
{
    MacDataStoreServices services;
    // The user is captured by value, so the store always reports this one user as signed in.
    services.currentUserId = [user] { return std::optional<QUuid>(user); };
    m_store = std::make_unique<MacDataStore>(std::move(services));

    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    environment.authorizationEpoch = std::move(counters.authorizationEpoch);
    environment.workingRevision = std::move(counters.workingRevision);
    environment.cache = {
        [this](MacDataCachePayload payload) -> QCoro::Task<> {
            // A save records purge false, the ids of the payload's projects, and the store's phase
            // and project count at that moment.
            CacheOperation save{false, {}, m_store->phase(), int(m_store->state().projects.size())};
            for (const Project &project : payload.projects)
                save.savedProjects.insert(project.id);
            m_cacheOperations.append(save);
            co_return;
        },
        [this]() -> QCoro::Task<> {
            // A purge records purge true and an empty set of saved projects.
            m_cacheOperations.append({true, {}, m_store->phase(), int(m_store->state().projects.size())});
            co_return;
        },
    };
    environment.clearScrollMemory = [this] { ++m_scrollMemoryClears; };
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

StoreUnderTest::~StoreUnderTest()
{
    settle();
    m_sync->signOutReset();
    zelvor::testing::run(m_sync->cacheSaves().whenIdle());
}

// The spy is attached before the refresh starts, so a feedsApplied emitted during run() still
// counts. If no signal has come yet, it waits up to 20 s.
bool StoreUnderTest::loadAndSettle(bool force)
{
    QSignalSpy feedsApplied(&m_sync->feeds(), &MacStoreFeedLoader::feedsApplied);
    zelvor::testing::run(m_store->refreshWorkspace(m_user, force));
    // A refresh that leaves the store in any phase other than ready fails at once, without waiting
    // for feeds.
    if (!m_store->phase().is(MacDataStore::Phase::ready))
        return false;
    return feedsApplied.count() > 0 || feedsApplied.wait(20'000);
}

// Counts consecutive idle polls, and any busy poll resets the count to zero. It stops after ten
// idle polls in a row, which is at least about 100 ms of sleeping, or after 30 s, whichever comes
// first.
bool StoreUnderTest::settle()
{
    const auto busy = [this] {
        return m_sync->taskEvents().pendingCount() > 0 || m_store->isLoadRunning() || m_sync->feeds().isRunning();
    };
    QDeadlineTimer deadline(30'000);
    // Quiet for a moment as well: the people look-ups that follow a load are not tracked.
    int quietRounds = 0;
    while (quietRounds < 10 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        quietRounds = busy() ? 0 : quietRounds + 1;
    }
    return !busy();
}
