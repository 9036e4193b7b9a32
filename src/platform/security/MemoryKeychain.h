#pragma once

#include "platform/security/Keychain.h"

#include <QMap>
#include <QPair>

namespace zelvor::security {

// A keychain in memory, for tests of the layers above. It can play an unreachable keychain.
class MemoryKeychain final : public Keychain {
public:
    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) override;
    QCoro::Task<> write(QString service, QString account, QByteArray secret) override;
    QCoro::Task<> remove(QString service, QString account) override;

    // While unavailable, every operation fails with KeychainError::Kind::Unavailable.
    void setAvailable(bool available) { m_available = available; }
    int itemCount() const { return static_cast<int>(m_items.size()); }

private:
    void throwIfUnavailable() const;

    QMap<QPair<QString, QString>, QByteArray> m_items;
    bool m_available = true;
};

} // namespace zelvor::security
