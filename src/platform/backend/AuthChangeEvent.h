#pragma once

#include <QMetaType>

namespace zelvor::backend {

// What changed in the authentication state. InitialSession comes first, once, after the stored
// session was restored (and refreshed when it needed it).
enum class AuthChangeEvent { InitialSession, SignedIn, SignedOut, TokenRefreshed, UserUpdated };

// Which sessions a sign-out ends: this device's, every session of the user, or all but this one.
enum class SignOutScope { Local, Global, Others };

} // namespace zelvor::backend
