#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::security {

// Generic passwords kept in the desktop's keychain, named by service and account. Every
// operation is asynchronous and fails with KeychainError; an error of kind Unavailable means
// that no keychain can be reached at all.
class Keychain {
public:
    virtual ~Keychain() = default;

    // The stored bytes, or nothing when there is no such item.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString service, QString account) = 0;
    // Stores the bytes, replacing an item of the same service and account.
    virtual QCoro::Task<> write(QString service, QString account, QByteArray secret) = 0;
    // Removes the item; a missing item is not an error.
    virtual QCoro::Task<> remove(QString service, QString account) = 0;
};

} // namespace zelvor::security
