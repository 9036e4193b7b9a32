#include "SamplePayload.h"

#include "platform/async/BlockingWait.h"
#include "platform/security/SecretServiceKeychain.h"
#include "store/MacDataCache.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

using zelvor::async::blockingWait;
using zelvor::security::SecretServiceKeychain;

// The application's cache against a real Secret Service and the XDG data folder of a private
// session (tests/support/with-keyring.sh gives both).

namespace data_cache_keychain_test {

const QString service = QString::fromLatin1(MacDataCache::keychainService);
const QString account = QString::fromLatin1(MacDataCache::keychainAccount);

// Set by the ctest entry that runs this suite inside tests/support/with-keyring.sh; anywhere
// else the suite would touch the user's own keychain and data folder.
bool runsInPrivateKeyring()
{
    return qEnvironmentVariableIntValue("ZELVOR_PRIVATE_KEYRING") == 1;
}

class MacDataCacheKeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        if (!runsInPrivateKeyring())
            GTEST_SKIP() << "runs inside tests/support/with-keyring.sh only";
        blockingWait(cache.purgeCache());
    }
    void TearDown() override
    {
        if (runsInPrivateKeyring())
            blockingWait(cache.purgeCache());
    }

    SecretServiceKeychain keychain;
    // The application's cache: the desktop keychain and the user's data folder.
    MacDataCache cache{keychain};
};

TEST_F(MacDataCacheKeychainTest, RoundTripThroughTheDesktopKeychain)
{
    EXPECT_EQ(cache.cacheFilePath(),
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/com.zelvor.mac/workspace.cache"));
    const MacDataCachePayload payload = samplePayload();
    blockingWait(cache.saveCache(payload));
    const auto key = blockingWait(keychain.read(service, account));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 32);
    EXPECT_EQ(blockingWait(cache.loadCache()), payload);

    // A second cache object, as after a restart, finds the same key.
    MacDataCache restarted(keychain, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_EQ(blockingWait(restarted.loadCache()), payload);
}

TEST_F(MacDataCacheKeychainTest, KeyRemovedFromTheKeychainDiscardsTheFile)
{
    blockingWait(cache.saveCache(samplePayload()));
    blockingWait(keychain.remove(service, account));
    EXPECT_EQ(blockingWait(cache.loadCache()), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(cache.cacheFilePath()));
}

TEST_F(MacDataCacheKeychainTest, PurgeRemovesTheKeychainItem)
{
    blockingWait(cache.saveCache(samplePayload()));
    blockingWait(cache.purgeCache());
    EXPECT_EQ(blockingWait(keychain.read(service, account)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(cache.cacheFilePath()));
}

// Without any Secret Service (no session bus at all) the cache writes nothing to disk.
TEST(MacDataCacheNoKeychainTest, NothingIsWrittenWithoutAKeychain)
{
    ensureQtApp();
    if (qEnvironmentVariableIntValue("ZELVOR_EXPECT_NO_KEYCHAIN") != 1)
        GTEST_SKIP() << "runs only without a Secret Service";
    QTemporaryDir dataRoot;
    SecretServiceKeychain keychain;
    MacDataCache cache(keychain, dataRoot.path());
    blockingWait(cache.saveCache(samplePayload()));
    EXPECT_FALSE(QFileInfo::exists(cache.cacheFilePath()));
    EXPECT_EQ(blockingWait(cache.loadCache()), std::nullopt);
    EXPECT_NO_THROW(blockingWait(cache.purgeCache()));
}

} // namespace data_cache_keychain_test
