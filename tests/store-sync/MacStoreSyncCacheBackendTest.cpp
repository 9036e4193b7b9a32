#include "StoreSyncBackendFixture.h"

#include "platform/security/SecretServiceKeychain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using zelvor::testing::DemoBackend;

namespace {

// Maya's loaded workspace kept on disk through the real cache: the desktop keychain of a private
// session (tests/support/with-keyring.sh) and a cache folder of the test's own.
class MacStoreSyncCacheBackendTest : public StoreSyncBackendFixture {
protected:
    void SetUp() override
    {
        // Set by the ctest entry that runs this suite inside with-keyring.sh; anywhere else the
        // suite would reach the user's own keychain.
        if (qEnvironmentVariableIntValue("ZELVOR_PRIVATE_KEYRING") != 1)
            GTEST_SKIP() << "runs inside tests/support/with-keyring.sh only";
        ASSERT_TRUE(dataRoot.isValid());
        diskCache = &cache;
    }

    void TearDown() override
    {
        StoreSyncBackendFixture::TearDown();
        diskCache = nullptr;
    }

    std::optional<MacDataCachePayload> loadFromDisk()
    {
        // A cache object of its own, as a restarted application has.
        MacDataCache restarted(keychain, dataRoot.path());
        return zelvor::testing::run(restarted.loadCache());
    }

    zelvor::security::SecretServiceKeychain keychain;
    QTemporaryDir dataRoot;
    MacDataCache cache{keychain, dataRoot.path()};
};

TEST_F(MacStoreSyncCacheBackendTest, LastChangeIsSavedAfterTheQuietPeriodRestoredOnRestartAndPurgedAtSignOut)
{
    loadWorkspace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->state().feedsReady; }, eventTimeoutMs));

    // A change of our own after the load's: a held task renamed, as a page does after its write.
    TaskItem renamed = *store->state().activeTasks.begin();
    renamed.title = marker + QStringLiteral(" renamed");
    const qsizetype savesBefore = savedPayloads.size();
    QElapsedTimer sinceChange;
    sinceChange.start();
    store->upsertTask(renamed, DemoBackend::maya);
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedPayloads.size() > savesBefore; }, eventTimeoutMs));
    EXPECT_GE(sinceChange.elapsed(), MacCacheSaveScheduler::saveDebounce.count());
    zelvor::testing::run(sync->cacheSaves().whenIdle());
    EXPECT_EQ(savedPayloads.size(), savesBefore + 1) << "one save for the last change";
    ASSERT_TRUE(QFileInfo::exists(cache.cacheFilePath()));

    // A new store shows the saved workspace before it has loaded anything.
    const int loadsBefore = loadsStarted;
    auto relaunched = makeStore();
    auto relaunchedSync = attachSync(*relaunched);
    relaunched->hydrateFromDisk(loadFromDisk());
    ASSERT_TRUE(relaunched->phase().is(MacDataStore::Phase::ready));
    EXPECT_TRUE(relaunched->state().isFromDisk);
    EXPECT_EQ(relaunched->ownerId(), DemoBackend::maya);
    EXPECT_TRUE(relaunched->state().projects == store->state().projects) << "projects";
    EXPECT_EQ(relaunched->state().visibleProjectIds, store->state().visibleProjectIds);
    EXPECT_EQ(relaunched->state().personalProjectIds, store->state().personalProjectIds);
    EXPECT_TRUE(relaunched->state().activeTasks.toList() == store->state().activeTasks.toList()) << "activeTasks";
    EXPECT_TRUE(relaunched->state().focusTasks.toList() == store->state().focusTasks.toList()) << "focusTasks";
    EXPECT_TRUE(relaunched->state().personalActiveTasks.toList() == store->state().personalActiveTasks.toList())
        << "personalActiveTasks";
    EXPECT_TRUE(relaunched->state().ranks.toList() == store->state().ranks.toList()) << "ranks";
    ASSERT_NE(relaunched->state().activeTasks.findKey(renamed.id), nullptr);
    EXPECT_EQ(relaunched->state().activeTasks.findKey(renamed.id)->title, renamed.title);
    EXPECT_EQ(loadsStarted, loadsBefore);

    // Restored data is refreshed in the background, and the store stays ready meanwhile.
    QList<MacDataStore::Phase> phases;
    QObject::connect(relaunched.get(), &MacDataStore::phaseChanged, relaunched.get(),
                     [&] { phases.append(relaunched->phase()); });
    zelvor::testing::run(relaunched->refreshWorkspace(DemoBackend::maya, false));
    EXPECT_EQ(loadsStarted, loadsBefore + 1);
    EXPECT_TRUE(phases.isEmpty()) << "the phase never left ready";
    EXPECT_FALSE(relaunched->state().isFromDisk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relaunchedSync->feeds().isRunning(); }, eventTimeoutMs));

    relaunchedSync->signOutReset();
    zelvor::testing::run(relaunchedSync->cacheSaves().whenIdle());
    EXPECT_FALSE(QFileInfo::exists(cache.cacheFilePath()));
    EXPECT_EQ(zelvor::testing::run(keychain.read(QString::fromLatin1(MacDataCache::keychainService),
                                                 QString::fromLatin1(MacDataCache::keychainAccount))),
              std::nullopt);
    EXPECT_EQ(loadFromDisk(), std::nullopt);
}

} // namespace
