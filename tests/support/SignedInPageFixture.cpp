#include "SignedInPageFixture.h"

#include "DemoBackend.h"

#include "platform/async/SystemTimerSource.h"

#include <QtTest/QTest>

using zelvor::testing::DemoBackend;

namespace {

std::optional<QUuid> signedInPageUser()
{
    return DemoBackend::maya;
}

} // namespace

SignedInPageFixture::SignedInPageFixture()
    : m_client(DemoBackend::signedIn(QStringLiteral("maya"))), m_directory(*m_client),
      m_notifications(*m_client, signedInPageUser), m_repositories(*m_client, &m_directory),
      m_realtime(*m_client, std::make_shared<zelvor::async::SystemTimerSource>())
{
    MacDataStoreServices services;
    services.currentUserId = signedInPageUser;
    m_store = std::make_unique<MacDataStore>(std::move(services));
    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; }, []() -> QCoro::Task<> { co_return; }};
    environment.authorizationEpoch = [this] { return m_realtime.authorizationEpoch(); };
    environment.workingRevision = [this] { return m_realtime.pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = [] {};
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

SignedInPageFixture::~SignedInPageFixture()
{
    settle();
}

void SignedInPageFixture::loadWorkspace()
{
    zelvor::testing::run(m_store->refreshWorkspace(DemoBackend::maya, true));
    if (!m_store->phase().is(MacDataStore::Phase::ready))
        qWarning("The workspace did not load: %s", qPrintable(m_store->phase().message));
    if (!QTest::qWaitFor([this] { return !m_sync->feeds().isRunning(); }, eventTimeoutMs))
        qWarning("The workspace feeds did not settle: the page may be hydrated again mid-test");
    // The directory is activated by the load and fetches the people on its own.
    if (!QTest::qWaitFor([this] { return !m_directory.orgMembers().isEmpty() && m_directory.currentUserProfile(); },
                         eventTimeoutMs))
        qWarning("The directory holds no members: the page offers nobody");
}

void SignedInPageFixture::settle()
{
    m_realtime.stop();
    if (!QTest::qWaitFor([this] { return !m_store->isLoadRunning() && !m_sync->feeds().isRunning(); }, eventTimeoutMs))
        qWarning("The workspace was still loading when the fixture went");
}

QUuid SignedInPageFixture::userId()
{
    return DemoBackend::maya;
}

std::function<std::optional<QUuid>()> SignedInPageFixture::currentUserId() const
{
    return signedInPageUser;
}

TaskPageEnvironment SignedInPageFixture::environment()
{
    TaskPageEnvironment environment;
    environment.client = m_client.get();
    environment.store = m_store.get();
    environment.directory = &m_directory;
    environment.realtime = &m_realtime;
    environment.notifications = &m_notifications;
    environment.currentUserId = signedInPageUser;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    return environment;
}
