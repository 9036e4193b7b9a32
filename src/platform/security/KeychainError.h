#pragma once

#include <QString>

#include <stdexcept>

namespace zelvor::security {

// A keychain operation failed. The message is for the log only.
class KeychainError : public std::runtime_error {
public:
    enum class Kind {
        // No Secret Service can be reached (no session bus, no keyring daemon): callers keep
        // secrets in memory only and persist nothing.
        Unavailable,
        AccessDenied,
        Failed,
    };

    KeychainError(Kind kind, const QString &message);

    Kind kind() const noexcept { return m_kind; }
    bool isUnavailable() const noexcept { return m_kind == Kind::Unavailable; }

private:
    Kind m_kind;
};

} // namespace zelvor::security
