#include "store/MacDataCache.h"

#include "platform/async/Background.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogCategory.h"
#include "platform/logging/LogFormat.h"
#include "platform/logging/StartupStages.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainError.h"
#include "platform/security/Sealing.h"
#include "platform/security/SecretServiceKeychain.h"
#include "platform/security/SecureRandom.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <exception>

using zelvor::async::runInBackground;
using zelvor::logging::formatLogMessage;
using zelvor::logging::StartupStages;
using zelvor::security::KeychainError;
using zelvor::security::Sealing;

namespace {

// The cache logs under a fixed subsystem, whatever the application's identifier is.
const QLoggingCategory &cacheLog()
{
    static const QLoggingCategory &category =
        zelvor::logging::LogCategory::get(QStringLiteral("com.zelvor.mac"), QStringLiteral("cache"));
    return category;
}

void writeLog(QStringView pattern, const QStringList &arguments = {})
{
    qCDebug(cacheLog()).noquote() << formatLogMessage(pattern, arguments);
}

// Held as named values: the keychain's arguments must not be temporaries of a co_await
// expression, which this compiler may destroy twice.
const QString &serviceName()
{
    static const QString name = QString::fromLatin1(MacDataCache::keychainService);
    return name;
}

const QString &accountName()
{
    static const QString name = QString::fromLatin1(MacDataCache::keychainAccount);
    return name;
}

qint32 statusOf(KeychainError::Kind kind)
{
    switch (kind) {
    case KeychainError::Kind::Unavailable:
        return MacDataCacheKeyError::notAvailable;
    case KeychainError::Kind::AccessDenied:
        return MacDataCacheKeyError::authFailed;
    case KeychainError::Kind::Failed:
        break;
    }
    return MacDataCacheKeyError::ioFailure;
}

MacDataCachePayload openPayload(const QByteArray &key, const QByteArray &sealedBox)
{
    const QByteArray json = Sealing::open(key, sealedBox);
    StartupStages::mark("cache decrypted");
    MacDataCachePayload payload =
        MacDataCachePayload::fromJsonText(std::string_view(json.constData(), static_cast<size_t>(json.size())));
    StartupStages::mark("cache decoded");
    return payload;
}

} // namespace

MacDataCache::MacDataCache(zelvor::security::Keychain &keychain, QString dataRoot, QObject *parent)
    : QObject(parent), m_keychain(keychain), m_file(std::move(dataRoot))
{
}

MacDataCache::~MacDataCache() = default;

QCoro::Task<std::optional<MacDataCache::Payload>> MacDataCache::loadCache()
{
    return m_queue.enqueue([this] { return loadNow(); });
}

QCoro::Task<> MacDataCache::saveCache(Payload payload)
{
    return m_queue.enqueue([this, payload = std::move(payload)]() mutable { return saveNow(std::move(payload)); });
}

QCoro::Task<> MacDataCache::purgeCache()
{
    return m_queue.enqueue([this] { return purgeNow(); });
}

QCoro::Task<std::optional<MacDataCache::Payload>> MacDataCache::loadNow()
{
    const QPointer<MacDataCache> self(this);
    const MacDataCacheFile file = m_file;
    // With a file in place the key is asked for while the file is read: both wait on something
    // else (the keychain over the session bus, the disk), so a start waits for the slower of the
    // two, not both. Every path awaits the asked key before it leaves, so no read outlives the load.
    std::optional<QCoro::Task<KeyLookup>> keyRead;
    if (QFileInfo::exists(file.filePath()))
        keyRead.emplace(readCacheKey());
    // Work items are named: this compiler destroys a lambda made inside a co_await expression twice.
    std::optional<QByteArray> sealed;
    try {
        auto readFile = [file] { return file.read(); };
        sealed = co_await runInBackground(std::move(readFile));
        StartupStages::mark("cache file read");
    } catch (const std::exception &error) {
        writeLog(u"cache load failed: %{public}s", {zelvor::logging::exceptionText(error)});
    }
    std::optional<KeyLookup> asked;
    if (keyRead)
        asked = co_await std::move(*keyRead);
    if (!sealed || !self)
        co_return std::nullopt;
    if (!asked)
        asked = co_await readCacheKey();
    if (!self)
        co_return std::nullopt;
    const KeyLookup lookup = *asked;
    if (!lookup.key) {
        writeLog(u"cache key missing, discarding payload");
        auto removeFile = [file] { file.remove(); };
        co_await runInBackground(std::move(removeFile));
        co_return std::nullopt;
    }

    std::optional<Payload> payload;
    try {
        auto open = [key = *lookup.key, box = std::move(*sealed)] { return openPayload(key, box); };
        payload = co_await runInBackground(std::move(open));
    } catch (const std::exception &error) {
        writeLog(u"cache load failed: %{public}s", {zelvor::logging::exceptionText(error)});
        co_return std::nullopt;
    }
    if (payload->version != Payload::currentVersion) {
        writeLog(u"cache version %{public}ld, expected %{public}ld; discarding",
                 {QString::number(payload->version), QString::number(Payload::currentVersion)});
        co_return std::nullopt;
    }
    co_return payload;
}

QCoro::Task<> MacDataCache::saveNow(Payload payload)
{
    const QPointer<MacDataCache> self(this);
    const MacDataCacheFile file = m_file;
    const auto activeCount = payload.activeTasks.size();
    const auto workingCount = payload.pipelineWorking ? payload.pipelineWorking->size() : 0;
    try {
        auto encode = [file, payload = std::move(payload)] {
            file.locate();
            const std::string text = payload.toJson().dump();
            return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        };
        const QByteArray json = co_await runInBackground(std::move(encode));
        if (!self)
            co_return;
        const QByteArray key = co_await loadOrCreateCacheKey();
        if (!self)
            co_return;
        auto sealAndWrite = [file, key, json] {
            const QByteArray box = Sealing::seal(key, json);
            file.write(box);
            return box.size();
        };
        const qsizetype written = co_await runInBackground(std::move(sealAndWrite));
        writeLog(u"cache saved %{public}ld active, %{public}ld working, %{public}ld bytes",
                 {QString::number(activeCount), QString::number(workingCount), QString::number(written)});
    } catch (const std::exception &error) {
        writeLog(u"cache save failed: %{public}s", {zelvor::logging::exceptionText(error)});
    }
}

QCoro::Task<> MacDataCache::purgeNow()
{
    const QPointer<MacDataCache> self(this);
    const MacDataCacheFile file = m_file;
    auto removeFile = [file] {
        try {
            file.locate();
        } catch (const std::exception &) {
            return; // no folder to delete from
        }
        file.remove();
    };
    co_await runInBackground(std::move(removeFile));
    if (!self)
        co_return;
    try {
        co_await m_keychain.remove(serviceName(), accountName());
    } catch (const std::exception &) {
        // The key goes with the next purge that reaches the keychain.
    }
    writeLog(u"cache purged");
}

QCoro::Task<MacDataCache::KeyLookup> MacDataCache::readCacheKey()
{
    KeyLookup lookup;
    try {
        const auto item = co_await m_keychain.read(serviceName(), accountName());
        StartupStages::mark("cache key read");
        lookup.itemPresent = item.has_value();
        if (item && item->size() == Sealing::keySize)
            lookup.key = *item;
    } catch (const KeychainError &error) {
        lookup.failure = statusOf(error.kind());
    }
    co_return lookup;
}

// The Secret Service replaces an item on every write, where the original keychain refused a
// second add as a duplicate. Reading back after the write gives the same outcome: two first
// saves that race settle on one key, and an unusable item already in place fails the save
// (duplicate item) until a purge removes it.
QCoro::Task<QByteArray> MacDataCache::loadOrCreateCacheKey()
{
    const KeyLookup existing = co_await readCacheKey();
    if (existing.key)
        co_return *existing.key;
    if (existing.failure)
        throw MacDataCacheKeyError::couldNotStore(*existing.failure);
    if (existing.itemPresent)
        throw MacDataCacheKeyError::couldNotStore(MacDataCacheKeyError::duplicateItem);

    const QByteArray fresh = zelvor::security::SecureRandom::bytes(Sealing::keySize);
    try {
        co_await m_keychain.write(serviceName(), accountName(), fresh);
    } catch (const KeychainError &error) {
        throw MacDataCacheKeyError::couldNotStore(statusOf(error.kind()));
    }
    const KeyLookup stored = co_await readCacheKey();
    if (!stored.key)
        throw MacDataCacheKeyError::couldNotStore(stored.failure.value_or(MacDataCacheKeyError::duplicateItem));
    co_return *stored.key;
}

#include "moc_MacDataCache.cpp"
