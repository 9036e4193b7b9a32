/*
 * Assembles the workspace store with its directory, repositories and sync, and times loads through
 * it. The constructor wires the store's services and a sync whose disk cache does nothing. load()
 * then times one refreshWorkspace call up to the bump that publishes the ready phase. settle()
 * drains the follow-up work before the next measurement.
 */
#include "BenchStore.h"
#include "BenchWait.h"

#include "platform/async/BlockingWait.h"
#include "platform/async/SystemTimerSource.h"

#include <QtCore/QElapsedTimer>

#include <stdexcept>

BenchStore::BenchStore(zelvor::backend::BackendClient &client, QUuid user, std::function<quint64()> authorizationEpoch,
                       std::function<quint64()> workingRevision)
    : m_user(user), m_directory(client), m_repositories(client, &m_directory)
{
    MacDataStoreServices services;
    services.currentUserId = [user] { return std::optional<QUuid>(user); };
    // Looks up the directory's current profiles at call time; an unknown id yields no profile.
    services.profileById = [this](const QUuid &id) -> std::optional<Profile> {
        const auto found = m_directory.profilesById().constFind(id);
        if (found == m_directory.profilesById().cend())
            return std::nullopt;
        return *found;
    };
    m_store = std::make_unique<MacDataStore>(std::move(services));
    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    // Both cache hooks complete at once, so loads never read from or write to disk.
    environment.cache = {
        [](MacDataCachePayload) -> QCoro::Task<> { co_return; },
        []() -> QCoro::Task<> { co_return; },
    };
    environment.authorizationEpoch = std::move(authorizationEpoch);
    environment.workingRevision = std::move(workingRevision);
    environment.clearScrollMemory = [] {};
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

double BenchStore::load()
{
    QElapsedTimer timer;
    double readyAfter = -1;
    // If the store was already ready before the call, no bump counts and the whole elapsed time is
    // returned.
    const bool wasReady = m_store->phase().is(MacDataStore::Phase::ready);
    const QMetaObject::Connection bumps = QObject::connect(m_store.get(), &MacDataStore::revisionChanged, [&] {
        // Only the first bump that shows the ready phase sets the time; later bumps leave it
        // alone.
        if (readyAfter < 0 && !wasReady && m_store->phase().is(MacDataStore::Phase::ready))
            readyAfter = timer.nsecsElapsed() / 1e6;
    });
    timer.start();
    zelvor::async::blockingWait(m_store->refreshWorkspace(m_user, true));
    // Disconnected before return, since the handler captures locals of this call.
    QObject::disconnect(bumps);
    if (!m_store->phase().is(MacDataStore::Phase::ready))
        throw std::runtime_error("the store did not load: " + m_store->phase().message.toStdString());
    // Falls back to the whole call's time when no ready bump was seen.
    return readyAfter >= 0 ? readyAfter : timer.nsecsElapsed() / 1e6;
}

void BenchStore::settle()
{
    // Waits up to 30 s for the feeds, then a fixed 300 ms: that wait's condition and its timeout
    // both end at 300 ms.
    runEventsUntil([this] { return m_store->state().feedsReady; }, 30000);
    // The directory's follow-up look-ups have no end signal of their own; they are short.
    QElapsedTimer waited;
    waited.start();
    runEventsUntil([&] { return waited.elapsed() >= 300; }, 300);
}
