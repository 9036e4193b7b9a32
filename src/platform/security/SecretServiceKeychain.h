#pragma once

#include "platform/security/Keychain.h"

namespace QKeychain {
class Job;
}

namespace zelvor::security {

// The desktop's Secret Service (GNOME Keyring, KWallet's bridge and the like) through
// QtKeychain. Items are stored as binary data; nothing ever falls back to a plain file.
class SecretServiceKeychain final : public Keychain {
public:
    QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) override;
    QCoro::Task<> write(QString service, QString account, QByteArray secret) override;
    QCoro::Task<> remove(QString service, QString account) override;

private:
    static QCoro::Task<> run(QKeychain::Job &job);
    static QCoro::Task<bool> secretServiceReachable();
    static QCoro::Task<> throwFailure(const QKeychain::Job &job);
};

} // namespace zelvor::security
