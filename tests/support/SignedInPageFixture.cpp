/*
 * The members are built in declaration order, then the store and its MacStoreSync, whose
 * environment is wired to this fixture's repositories, directory and task realtime service, with
 * cache hooks that finish at once. loadWorkspace, followRealtime and settle turn the event loop
 * through QTest::qWaitFor for at most eventTimeoutMs each. They report a failure with qWarning and
 * return false. The destructor settles first, so no load, feed or cache save is still running when
 * the members go.
 */
#include "SignedInPageFixture.h"

#include "DemoBackend.h"

#include "platform/async/SystemTimerSource.h"

#include <QtTest/QTest>

using zelvor::testing::DemoBackend;

SignedInPageFixture::SignedInPageFixture()
    : SignedInPageFixture(DemoBackend::signedIn(QStringLiteral("maya")), DemoBackend::maya)
{
}

// Members start in their declaration order. signedIn and m_client therefore exist before the
// directory, notifications, repositories and realtime services that read them.
SignedInPageFixture::SignedInPageFixture(std::unique_ptr<zelvor::backend::BackendClient> client, const QUuid &user)
    : signedIn(user), m_userId(user), m_client(std::move(client)), m_directory(*m_client),
      m_notifications(*m_client, currentUserId()), m_repositories(*m_client, &m_directory),
      m_realtime(*m_client, std::make_shared<zelvor::async::SystemTimerSource>()),
      m_activityRealtime(*m_client, std::make_shared<zelvor::async::SystemTimerSource>())
{
    MacDataStoreServices services;
    services.currentUserId = currentUserId();
    // The store reads the signed-in person through currentUserId(), so a test that clears signedIn
    // is seen by the store at its next read.
    m_store = std::make_unique<MacDataStore>(std::move(services));
    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    // The save hook drops its payload and the second hook does nothing, so no disk cache is ever
    // written or read.
    environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; }, []() -> QCoro::Task<> { co_return; }};
    // Both gates are read live from the task realtime service on every call, not copied at
    // construction.
    environment.authorizationEpoch = [this] { return m_realtime.authorizationEpoch(); };
    environment.workingRevision = [this] { return m_realtime.pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = [] {};
    // The sync is made last, because it takes the finished store and environment.
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

SignedInPageFixture::~SignedInPageFixture()
{
    settle();
}

bool SignedInPageFixture::loadWorkspace(bool force)
{
    zelvor::testing::run(m_store->refreshWorkspace(m_userId, force));
    // A load that ends in any phase other than ready is reported with the phase's message.
    if (!m_store->phase().is(MacDataStore::Phase::ready)) {
        qWarning("The workspace did not load: %s", qPrintable(m_store->phase().message));
        return false;
    }
    // The feeds start after the load itself, so a page built before they finish would be hydrated
    // again.
    if (!QTest::qWaitFor([this] { return !m_sync->feeds().isRunning(); }, eventTimeoutMs)) {
        qWarning("The workspace feeds did not settle: the page may be hydrated again mid-test");
        return false;
    }
    // The directory is activated by the load and fetches the people on its own.
    if (!QTest::qWaitFor([this] { return !m_directory.orgMembers().isEmpty() && m_directory.currentUserProfile(); },
                         eventTimeoutMs)) {
        qWarning("The directory holds no members: the page offers nobody");
        return false;
    }
    return true;
}

bool SignedInPageFixture::followRealtime()
{
    m_sync->followRealtime(m_realtime, m_activityRealtime);
    // The store is the context object, so this counter stops with the store; it counts only
    // reconcileRequested events.
    QObject::connect(&m_realtime, &TasksRealtimeService::events, m_store.get(), [this](const TaskRealtimeEvent &event) {
        if (event.kind == TaskRealtimeEvent::Kind::reconcileRequested)
            ++m_reconcileRequests;
    });
    // The channels start only after the connection is made, so the first reconcile request cannot
    // slip past the counter.
    m_realtime.start(m_userId);
    m_activityRealtime.start(m_userId);
    return QTest::qWaitFor([this] { return m_reconcileRequests > 0; }, eventTimeoutMs);
}

bool SignedInPageFixture::settle()
{
    // The channels stop first, so no new realtime work starts while the wait below runs.
    m_realtime.stop();
    m_activityRealtime.stop();
    if (!QTest::qWaitFor([this] { return !m_store->isLoadRunning() && !m_sync->feeds().isRunning(); },
                         eventTimeoutMs)) {
        qWarning("The workspace was still loading when the fixture went");
        return false;
    }
    // Cache saves can still be queued by the load and feeds that just ended, so the wait for them
    // comes last.
    zelvor::testing::run(m_sync->cacheSaves().whenIdle());
    return true;
}

std::function<std::optional<QUuid>()> SignedInPageFixture::currentUserId()
{
    // The function captures this and reads signedIn at each call, so it must not outlive the
    // fixture.
    return [this] { return signedIn; };
}

TaskPageEnvironment SignedInPageFixture::environment()
{
    TaskPageEnvironment environment;
    environment.client = m_client.get();
    environment.store = m_store.get();
    environment.directory = &m_directory;
    environment.realtime = &m_realtime;
    environment.notifications = &m_notifications;
    environment.currentUserId = currentUserId();
    // Each environment gets its own system timer source.
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    return environment;
}
