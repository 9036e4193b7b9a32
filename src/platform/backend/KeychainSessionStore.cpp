/*
 * Stores the session bytes under one fixed service and account of the keychain, each call passing
 * straight through to the keychain's read, write or remove.
 */
#include "platform/backend/KeychainSessionStore.h"

#include "platform/logging/StartupStages.h"
#include "platform/security/Keychain.h"

namespace zelvor::backend {

// The keychain is held by reference and must outlive the store.
KeychainSessionStore::KeychainSessionStore(security::Keychain &keychain, QString service, QString account)
    : m_keychain(keychain), m_service(std::move(service)), m_account(std::move(account))
{
}

QCoro::Task<std::optional<QByteArray>> KeychainSessionStore::load()
{
    std::optional<QByteArray> session = co_await m_keychain.read(m_service, m_account);
    // Marked once the read has finished, whether or not a session was found.
    logging::StartupStages::mark("session read");
    co_return session;
}

QCoro::Task<void> KeychainSessionStore::save(QByteArray session)
{
    co_await m_keychain.write(m_service, m_account, std::move(session));
}

QCoro::Task<void> KeychainSessionStore::remove()
{
    co_await m_keychain.remove(m_service, m_account);
}

} // namespace zelvor::backend
