/*
 * Keeps items in a map keyed by the service and account pair. Every operation checks the
 * availability flag first, so a test can make all three fail the way an unreachable keychain
 * would.
 */
#include "platform/security/MemoryKeychain.h"

#include "platform/security/KeychainError.h"

namespace zelvor::security {

QCoro::Task<std::optional<QByteArray>> MemoryKeychain::read(QString service, QString account)
{
    throwIfUnavailable();
    const auto found = m_items.constFind({service, account});
    if (found == m_items.constEnd()) {
        co_return std::nullopt;
    }
    co_return std::optional<QByteArray>(*found);
}

QCoro::Task<> MemoryKeychain::write(QString service, QString account, QByteArray secret)
{
    throwIfUnavailable();
    // insert replaces an existing value for the same pair.
    m_items.insert({service, account}, secret);
    co_return;
}

QCoro::Task<> MemoryKeychain::remove(QString service, QString account)
{
    throwIfUnavailable();
    // Removing a pair that is absent does nothing.
    m_items.remove({service, account});
    co_return;
}

void MemoryKeychain::throwIfUnavailable() const
{
    if (!m_available) {
        throw KeychainError(KeychainError::Kind::Unavailable, QStringLiteral("keychain unavailable"));
    }
}

} // namespace zelvor::security
