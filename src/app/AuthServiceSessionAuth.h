/*
 * Declares the adapter that forwards the session's authentication queries and sign-out to a
 * referenced AuthService.
 */
#pragma once

#include "app/MacSessionAuth.h"

class AuthService;

// The session's view of the process's authentication service.
class AuthServiceSessionAuth final : public MacSessionAuth {
    Q_OBJECT
public:
    explicit AuthServiceSessionAuth(AuthService &auth, QObject *parent = nullptr);

    AuthState state() const override;
    QCoro::Task<> signOut() override;
    std::optional<QString> signOutErrorMessage() const override;
    void clearSignOutErrorMessage() override;

private:
    // Referenced, not owned: the service must outlive this adapter.
    AuthService &m_auth;
};
