#include "support/DemoBackend.h"
#include "support/MacDataStoreTestPeer.h"
#include "support/QtTestApp.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacStoreSync.h"

#include <gtest/gtest.h>

namespace {

// The store's sync half, put together, takes the people directory along when the backend
// withdraws the user's access: the colleagues it knew go with the workspace.
TEST(MacStoreSyncRevocationTest, WithdrawnAccessInvalidatesThePeopleDirectory)
{
    ensureQtApp();
    // Nothing here reaches the network: the directory only holds what it is given.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:1"));
    zelvor::backend::BackendClient client({nowhere, "key", nowhere}, {}, nullptr, std::make_shared<SystemClock>());
    DirectoryStore directory(client);
    Profile colleague;
    colleague.id = QUuid::createUuid();
    colleague.name = QStringLiteral("Cora Colleague");
    directory.mergeProfiles({colleague});

    const QUuid owner = QUuid::createUuid();
    MacDataStore store; // nobody signed in, so no reload follows
    int purges = 0;
    MacStoreSync::Environment environment;
    environment.directory = &directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; },
                         [&purges]() -> QCoro::Task<> {
                             ++purges;
                             co_return;
                         }};
    MacStoreSync sync(store, std::move(environment));
    MacDataStoreTestPeer::setOwner(store, owner);
    MacDataStoreTestPeer::setPhase(store, MacDataStore::Phase{MacDataStore::Phase::ready, {}});

    sync.taskEvents().authorizationInvalidated();
    zelvor::testing::run(sync.taskEvents().whenIdle());

    EXPECT_EQ(store.phase(), MacDataStore::Phase::makeFailed(MacDataStore::accessChangedMessage));
    EXPECT_EQ(purges, 1);
    EXPECT_TRUE(directory.authorizationInvalidated());
    EXPECT_TRUE(directory.profilesById().isEmpty());
    directory.mergeProfiles({colleague});
    EXPECT_TRUE(directory.profilesById().isEmpty()) << "no profile is taken until a load activates the directory";
}

} // namespace
