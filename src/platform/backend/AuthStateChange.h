#pragma once

#include "platform/backend/AuthChangeEvent.h"
#include "platform/backend/AuthSession.h"

#include <optional>

namespace zelvor::backend {

// One element of the authentication state stream: what happened and the session after it.
struct AuthStateChange {
    AuthChangeEvent event = AuthChangeEvent::InitialSession;
    std::optional<AuthSession> session;
};

} // namespace zelvor::backend
