/*
 * Exercises the encrypted workspace cache with an in-memory keychain and a temporary data folder.
 * Saving creates a 32-byte key in the keychain and writes the payload JSON as one sealed box;
 * loading opens and decodes it; purging removes both the file and the key. The fixture blocks on
 * each asynchronous call and captures the cache's log category, so tests check results, files,
 * permissions and log lines together. Damaged, foreign-key or undecodable files are refused but
 * kept, while a missing or wrong-size key deletes the file on load.
 */
#include "SamplePayload.h"
#include "support/LogCapture.h"
#include "support/QtTestApp.h"

#include "platform/async/BlockingWait.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/security/Sealing.h"
#include "store/MacDataCache.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using zelvor::async::blockingWait;
using zelvor::security::MemoryKeychain;
using zelvor::security::Sealing;

// The cache against an in-memory keychain and a private data folder; the real Secret Service
// has its own suite (MacDataCacheKeychainTest).

namespace {

const QString service = QString::fromLatin1(MacDataCache::keychainService);
const QString account = QString::fromLatin1(MacDataCache::keychainAccount);

class MacDataCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ensureQtApp(); }

    // Each helper blocks until the cache's asynchronous operation has finished.
    std::optional<MacDataCachePayload> load() { return blockingWait(cache.loadCache()); }
    void save(const MacDataCachePayload &payload) { blockingWait(cache.saveCache(payload)); }
    void purge() { blockingWait(cache.purgeCache()); }

    QByteArray fileBytes() const
    {
        QFile file(cache.cacheFilePath());
        // A missing or unopenable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &bytes) const
    {
        // The folder is created first because a test may write a file before any save has made it.
        QDir().mkpath(QFileInfo(cache.cacheFilePath()).absolutePath());
        QFile file(cache.cacheFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    bool fileExists() const { return QFileInfo::exists(cache.cacheFilePath()); }
    std::optional<QByteArray> storedKey() { return blockingWait(keychain.read(service, account)); }
    // Seals any JSON under the key the cache made, as a save would.
    void writeSealedJson(const Json &json)
    {
        const std::string text = json.dump();
        // storedKey() is dereferenced, so a save must already have created the key; every caller
        // saves first.
        writeFile(Sealing::seal(*storedKey(), QByteArray::fromStdString(text)));
    }

    // Members initialise in declaration order, so the folder and keychain exist before the cache
    // is built from them, and the log capture is installed last.
    QTemporaryDir dataRoot;
    MemoryKeychain keychain;
    MacDataCache cache{keychain, dataRoot.path()};
    LogCapture logs{QStringLiteral("com.zelvor.mac.cache")};
};

TEST_F(MacDataCacheTest, SavedPayloadLoadsBackUnderTheKeyItMade)
{
    const MacDataCachePayload payload = samplePayload();
    save(payload);
    // The first save creates the key, and it is 32 bytes long.
    EXPECT_EQ(storedKey()->size(), 32);
    EXPECT_EQ(cache.cacheFilePath(), dataRoot.filePath(QStringLiteral("com.zelvor.mac/workspace.cache")));
    EXPECT_EQ(load(), payload);
    EXPECT_TRUE(logs.contains(QStringLiteral("cache saved 1 active, 1 working, ")));
}

TEST_F(MacDataCacheTest, FileIsOneSealedBoxWithNothingReadableOutside)
{
    const MacDataCachePayload payload = samplePayload();
    save(payload);
    const QByteArray bytes = fileBytes();
    const std::string json = payload.toJson().dump();
    // The file length is the JSON length plus the fixed sealing overhead, so nothing besides the
    // sealed JSON is stored.
    EXPECT_EQ(bytes.size(), static_cast<qsizetype>(json.size()) + Sealing::overhead);
    // A field name from the JSON must not appear in plain text.
    EXPECT_FALSE(bytes.contains("ownerId"));
    EXPECT_EQ(Sealing::open(*storedKey(), bytes), QByteArray::fromStdString(json));
}

TEST_F(MacDataCacheTest, EverySaveUsesANewNonceAndEachFileLoads)
{
    const MacDataCachePayload payload = samplePayload();
    save(payload);
    const QByteArray first = fileBytes();
    save(payload);
    const QByteArray second = fileBytes();
    // The leading nonceSize bytes differ between two saves of the same payload.
    EXPECT_NE(first.left(Sealing::nonceSize), second.left(Sealing::nonceSize));
    EXPECT_EQ(load(), payload);
    writeFile(first);
    // The older file still loads, so saving again keeps the same key.
    EXPECT_EQ(load(), payload);
}

TEST_F(MacDataCacheTest, NoFileLoadsNothingAndLogsNothing)
{
    EXPECT_EQ(load(), std::nullopt);
    // A missing file is a normal empty cache and produces no log line.
    EXPECT_TRUE(logs.lines().isEmpty()) << logs.lines().join('\n').toStdString();
}

TEST_F(MacDataCacheTest, FileWithoutKeyIsDeleted)
{
    save(samplePayload());
    // Once the key is gone the file can never be opened, so loading deletes it.
    blockingWait(keychain.remove(service, account));
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("cache key missing, discarding payload")));
    EXPECT_FALSE(fileExists());
}

// A file that is too short, altered anywhere, or sealed under another key is refused; it stays
// on disk until the next save replaces it.
TEST_F(MacDataCacheTest, DamagedOrForeignFilesAreRefusedAndKept)
{
    save(samplePayload());
    const QByteArray good = fileBytes();
    QByteArray flippedCiphertext = good;
    // Each copy has one bit flipped, in the middle, the last byte and the first byte respectively,
    // so every region of the box is tested.
    flippedCiphertext[40] = static_cast<char>(flippedCiphertext[40] ^ 0x01);
    QByteArray flippedTag = good;
    flippedTag[good.size() - 1] = static_cast<char>(flippedTag[good.size() - 1] ^ 0x80);
    QByteArray flippedNonce = good;
    flippedNonce[0] = static_cast<char>(flippedNonce[0] ^ 0x10);
    // A 32-byte key that differs from the stored one, so the box is well formed but sealed under
    // the wrong key.
    const QByteArray otherKey(32, '\x5a');
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"27 bytes", good.left(27)},
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 1)},
        {"ciphertext byte changed", flippedCiphertext},
        {"tag byte changed", flippedTag},
        {"nonce byte changed", flippedNonce},
        {"another key", Sealing::seal(otherKey, QByteArray::fromStdString(samplePayload().toJson().dump()))},
        {"plain JSON", QByteArray::fromStdString(samplePayload().toJson().dump())},
    };
    for (const auto &[name, bytes] : cases) {
        logs.clear();
        writeFile(bytes);
        EXPECT_EQ(load(), std::nullopt) << name;
        EXPECT_TRUE(logs.contains(QStringLiteral("cache load failed: "))) << name;
        // Refusal does not touch the file: it stays byte for byte as written.
        EXPECT_EQ(fileBytes(), bytes) << name;
    }
    // Refused files also leave the key in place.
    EXPECT_EQ(storedKey()->size(), 32);
}

TEST_F(MacDataCacheTest, SealedButUndecodablePayloadIsRefusedAndKept)
{
    save(samplePayload());
    Json json = samplePayload().toJson();
    json.erase("ranks");
    // The box opens correctly, but the JSON lacks a required key, so decoding fails and the file
    // is kept.
    writeSealedJson(json);
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("cache load failed: ")));
    EXPECT_TRUE(fileExists());
}

TEST_F(MacDataCacheTest, OtherVersionIsDiscardedAndKept)
{
    save(samplePayload());
    Json json = samplePayload().toJson();
    json["version"] = 2;
    writeSealedJson(json);
    EXPECT_EQ(load(), std::nullopt);
    // Any version other than 1 is discarded with this log line, but the file is not deleted.
    EXPECT_TRUE(logs.contains(QStringLiteral("cache version 2, expected 1; discarding")));
    EXPECT_TRUE(fileExists());
}

TEST_F(MacDataCacheTest, PayloadWithoutOptionalListsLoadsWithThemAbsent)
{
    save(samplePayload());
    Json json = samplePayload().toJson();
    // The keys are removed from the JSON itself, as written by a payload without these lists.
    for (const char *key : {"personalActiveTasks", "personalFocusTasks", "pipelineWorking", "recentlyCompletedTasks"})
        json.erase(key);
    writeSealedJson(json);
    const auto loaded = load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->personalActiveTasks || loaded->personalFocusTasks || loaded->pipelineWorking
                 || loaded->recentlyCompletedTasks);
}

// The cache stores whoever's workspace it is given; deciding what to do with another user's
// payload is the store's business.
TEST_F(MacDataCacheTest, PayloadOfAnyOwnerComesBackUnchanged)
{
    const MacDataCachePayload someoneElse = samplePayload(QUuid::createUuid());
    save(someoneElse);
    EXPECT_EQ(load()->ownerId, someoneElse.ownerId);
}

TEST_F(MacDataCacheTest, KeyItemOfTheWrongSizeCountsAsNoKeyUntilAPurge)
{
    save(samplePayload());
    // A 16-byte key item counts as no key, so the next load deletes the file.
    blockingWait(keychain.write(service, account, QByteArray(16, 'k')));
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_FALSE(fileExists());

    logs.clear();
    save(samplePayload());
    // The save also fails: it does not overwrite the wrong-size item, so no file is written.
    EXPECT_TRUE(logs.contains(QStringLiteral("cache save failed: "))) << logs.lines().join('\n').toStdString();
    EXPECT_TRUE(logs.contains(QStringLiteral("-25299")));
    EXPECT_FALSE(fileExists());

    // Only a purge clears the bad item, after which a save makes a fresh 32-byte key and loads
    // work again.
    purge();
    const MacDataCachePayload payload = samplePayload();
    save(payload);
    EXPECT_EQ(load(), payload);
}

TEST_F(MacDataCacheTest, WithoutAKeychainNothingIsWritten)
{
    // With the keychain unavailable there is no key, so nothing is written.
    keychain.setAvailable(false);
    save(samplePayload());
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(logs.contains(QStringLiteral("cache save failed: ")));
    EXPECT_TRUE(logs.contains(QStringLiteral("-25291")));
}

TEST_F(MacDataCacheTest, FailedSaveLeavesThePreviousFile)
{
    const MacDataCachePayload first = samplePayload();
    save(first);
    keychain.setAvailable(false);
    save(samplePayload());
    keychain.setAvailable(true);
    // The failed save left both the first file and its key, so the first payload still loads.
    EXPECT_EQ(load(), first);
}

TEST_F(MacDataCacheTest, PurgeRemovesFileAndKeyAndAlwaysLogs)
{
    // Purge logs even when there is nothing to remove.
    purge();
    EXPECT_TRUE(logs.contains(QStringLiteral("cache purged")));
    save(samplePayload());
    purge();
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(storedKey(), std::nullopt);
    EXPECT_EQ(load(), std::nullopt);
}

TEST_F(MacDataCacheTest, FileIsOwnerOnlyAndANewFolderToo)
{
    save(samplePayload());
    struct stat folder { };
    ASSERT_EQ(::stat(QFile::encodeName(dataRoot.filePath("com.zelvor.mac")).constData(), &folder), 0);
    // A folder the cache creates is owner-only (0700), and the file is 0600.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat file { };
    ASSERT_EQ(::stat(QFile::encodeName(cache.cacheFilePath()).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST_F(MacDataCacheTest, ExistingFolderKeepsItsPermissionsAndAFileBecomesOwnerOnly)
{
    const QString folder = dataRoot.filePath("com.zelvor.mac");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A pre-existing folder keeps its 0750 mode after a save, while the 0644 file becomes 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    writeFile("old");
    ASSERT_EQ(::chmod(QFile::encodeName(cache.cacheFilePath()).constData(), 0644), 0);
    save(samplePayload());
    struct stat status { };
    ::stat(QFile::encodeName(folder).constData(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0750u);
    ::stat(QFile::encodeName(cache.cacheFilePath()).constData(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Operations asked for one after another run in that order, without waiting in between.
TEST_F(MacDataCacheTest, OperationsRunInTheOrderAskedFor)
{
    const MacDataCachePayload first = samplePayload();
    const MacDataCachePayload second = samplePayload();
    auto saveFirst = cache.saveCache(first);
    auto purgeAll = cache.purgeCache();
    auto loadAfterPurge = cache.loadCache();
    auto saveSecond = cache.saveCache(second);
    // All five requests are issued before any wait. The load after the purge sees nothing even
    // though a save was queued ahead of it, and the last load sees the second payload.
    auto loadLast = cache.loadCache();
    blockingWait(std::move(saveFirst));
    blockingWait(std::move(purgeAll));
    EXPECT_EQ(blockingWait(std::move(loadAfterPurge)), std::nullopt);
    blockingWait(std::move(saveSecond));
    EXPECT_EQ(blockingWait(std::move(loadLast)), second);
}

// A file or folder that belongs to someone else is never read or written into.
class MacDataCacheForeignOwnerTest : public MacDataCacheTest {
protected:
    void SetUp() override
    {
        MacDataCacheTest::SetUp();
        // Handing a file to another uid with chown needs root, so the suite skips otherwise.
        if (::geteuid() != 0)
            GTEST_SKIP() << "handing a file to another user needs root";
    }
    static constexpr uid_t otherUser = 65534; // nobody
};

TEST_F(MacDataCacheForeignOwnerTest, ForeignFileIsNotReadAndStaysWhereItIs)
{
    save(samplePayload());
    // With the file owned by another user, load refuses it, logs the reason and leaves it on disk.
    ASSERT_EQ(::chown(QFile::encodeName(cache.cacheFilePath()).constData(), otherUser, otherUser), 0);
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_TRUE(logs.contains(QStringLiteral("belongs to another user")));
    EXPECT_TRUE(fileExists());
}

TEST_F(MacDataCacheForeignOwnerTest, ForeignFolderIsNotWrittenInto)
{
    const QString folder = dataRoot.filePath("com.zelvor.mac");
    ASSERT_TRUE(QDir().mkdir(folder));
    // With the folder owned by another user, save writes no file and logs the same reason.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), otherUser, otherUser), 0);
    save(samplePayload());
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(logs.contains(QStringLiteral("cache save failed: ")));
    EXPECT_TRUE(logs.contains(QStringLiteral("belongs to another user")));
}

} // namespace
