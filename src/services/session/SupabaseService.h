#pragma once

#include "platform/backend/BackendClient.h"

#include <QUrl>
#include <memory>

namespace zelvor::security {
class Keychain;
}

// Owns the one backend client of the application: the composition root hands it to every
// repository, store, realtime service and the authentication service, so the persisted session,
// its renewal and the realtime socket are shared. GUI thread.
class SupabaseService {
public:
    SupabaseService();

    zelvor::backend::BackendClient &client() { return *m_client; }

    // The deployment's build-time addresses (a build without a publishable key reads the local
    // backend's settings at run time; no key is built into the code).
    static QUrl projectURL();
    static QUrl webAppBaseURL();
    // A web-application endpoint ("api/...") under the base URL, with exactly one "/" between.
    static QUrl webAppURL(const QString &relativePath);

    // The product's fixed client settings (heartbeat 25 s, reconnect 7 s, timeout 10 s,
    // 5 retries, protocol "2.0.0", PKCE, automatic refresh, initial session after a refresh).
    static zelvor::backend::BackendClientOptions clientOptions();

    SupabaseService(const SupabaseService &) = delete;
    SupabaseService &operator=(const SupabaseService &) = delete;
    ~SupabaseService();

private:
    std::unique_ptr<zelvor::security::Keychain> m_keychain;
    std::unique_ptr<zelvor::backend::BackendClient> m_client;
};
