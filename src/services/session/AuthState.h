#pragma once

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <optional>

// Who is signed in, as AuthService publishes it.
class AuthState {
public:
    enum class Kind { signedIn, unknown, signedOut };

    AuthState() = default;
    static AuthState signedIn(const QUuid &userId, std::optional<QString> email);
    static AuthState unknown() { return AuthState(); }
    static AuthState signedOut();

    Kind kind() const { return m_kind; }
    bool isSignedIn() const { return m_kind == Kind::signedIn; }
    // The user id while signed in, none otherwise.
    std::optional<QUuid> userId() const;
    const std::optional<QString> &email() const { return m_email; }

    friend bool operator==(const AuthState &, const AuthState &) = default;

private:
    Kind m_kind = Kind::unknown;
    QUuid m_userId;
    std::optional<QString> m_email;
};

Q_DECLARE_METATYPE(AuthState)
