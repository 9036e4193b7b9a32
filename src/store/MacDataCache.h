#pragma once

#include "platform/async/SerialQueue.h"
#include "store/MacDataCacheFile.h"
#include "store/MacDataCacheKeyError.h"
#include "store/MacDataCachePayload.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

namespace zelvor::security {
class Keychain;
}

// The encrypted workspace cache: one file holding the core of the signed-in user's workspace,
// so the store opens at once and can show the last saved workspace while the service cannot be
// reached. The file is one AES-256-GCM sealed box (nonce | ciphertext | tag) around the payload
// JSON; its 32-byte key is a keychain item. Without a reachable keychain nothing is written.
//
// No operation reports a failure to its caller: load gives a payload or nothing, save and purge
// give nothing, and every failure goes to the log ("com.zelvor.mac.cache", debug). Operations run
// one after another in the order they were asked for; file I/O, sealing and JSON run off the GUI
// thread, keychain calls on it. GUI thread only. The keychain must outlive the cache.
class MacDataCache : public QObject {
    Q_OBJECT
public:
    using Payload = MacDataCachePayload;
    using CacheKeyError = MacDataCacheKeyError;

    static constexpr auto keychainService = "com.zelvor.mac.workspace-cache";
    static constexpr auto keychainAccount = "payload-key";

    explicit MacDataCache(zelvor::security::Keychain &keychain, QString dataRoot = MacDataCacheFile::defaultDataRoot(),
                          QObject *parent = nullptr);
    ~MacDataCache() override;

    // The saved payload when the file opens under the key, decodes and has version 1. A file
    // without a usable key is deleted; any other unusable file is left for the next save.
    QCoro::Task<std::optional<Payload>> loadCache();
    // Seals the payload under the key (made on the first save that finds none) and replaces the
    // file whole; a failed save leaves the previous file as it was.
    QCoro::Task<> saveCache(Payload payload);
    // Deletes the file and the key.
    QCoro::Task<> purgeCache();

    QString cacheFilePath() const { return m_file.filePath(); }

private:
    // What the keychain holds under the cache's service and account.
    struct KeyLookup {
        std::optional<QByteArray> key; // a usable 32-byte key
        bool itemPresent = false;      // an item is there, usable or not
        std::optional<qint32> failure; // the keychain could not be asked
    };

    QCoro::Task<std::optional<Payload>> loadNow();
    QCoro::Task<> saveNow(Payload payload);
    QCoro::Task<> purgeNow();
    QCoro::Task<KeyLookup> readCacheKey();
    QCoro::Task<QByteArray> loadOrCreateCacheKey();

    zelvor::security::Keychain &m_keychain;
    MacDataCacheFile m_file;
    zelvor::async::SerialQueue m_queue;
};
