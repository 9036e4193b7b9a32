#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <optional>

namespace zelvor::backend {

// Where the one persisted session is kept between runs (the keychain in the product).
// Failures throw; the auth client then keeps the session in memory only.
class AuthSessionStore {
public:
    virtual ~AuthSessionStore() = default;
    virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    virtual QCoro::Task<void> save(QByteArray session) = 0;
    virtual QCoro::Task<void> remove() = 0;
};

} // namespace zelvor::backend
