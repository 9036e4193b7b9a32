#pragma once

#include "platform/backend/AuthSessionStore.h"

#include <QString>

namespace zelvor::security {
class Keychain;
}

namespace zelvor::backend {

// Keeps the one persisted session as a generic password of the desktop keychain. Without a
// reachable keychain every operation fails and the auth client keeps the session in memory.
class KeychainSessionStore final : public AuthSessionStore {
public:
    KeychainSessionStore(security::Keychain &keychain, QString service, QString account);

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<void> save(QByteArray session) override;
    QCoro::Task<void> remove() override;

private:
    security::Keychain &m_keychain;
    QString m_service;
    QString m_account;
};

} // namespace zelvor::backend
