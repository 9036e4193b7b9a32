#pragma once

#include <QString>
#include <chrono>

namespace zelvor::backend {

enum class AuthFlowType { Implicit, Pkce };

struct AuthOptions {
    AuthFlowType flowType = AuthFlowType::Pkce;
    bool autoRefreshToken = true;
    // Off: the initial session is reported only after a stored session that needed it was refreshed.
    bool emitLocalSessionAsInitialSession = false;
    // Where the one persisted session lives in the keychain.
    QString keychainService = QStringLiteral("com.zelvor.backend.auth");
    QString storageKey = QStringLiteral("session");
};

struct RealtimeOptions {
    std::chrono::milliseconds heartbeatInterval{25'000};
    std::chrono::milliseconds reconnectDelay{7'000};
    std::chrono::milliseconds timeoutInterval{10'000};
    bool disconnectOnSessionLoss = true;
    bool connectOnSubscribe = true;
    int maxRetryAttempts = 5;
    QString protocolVersion = QStringLiteral("2.0.0");
};

// The settings the one backend client of the process is created with. The defaults are the
// product's fixed settings; tests shorten the realtime timings.
struct BackendClientOptions {
    AuthOptions auth;
    RealtimeOptions realtime;
    std::chrono::milliseconds requestTimeout{60'000};
};

} // namespace zelvor::backend
