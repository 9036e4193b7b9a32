// Runs inside tests/support/with-keyring.sh: a private D-Bus session with an unlocked keyring.

#include "BackendTestClients.h"

#include "platform/backend/KeychainSessionStore.h"
#include "platform/security/SecretServiceKeychain.h"
#include "support/QtTestApp.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;

TEST(KeychainSession, SessionPersistedInTheDesktopKeychainIsRestoredByASecondClient)
{
    ensureQtApp();
    const AuthOptions defaults;
    zelvor::security::SecretServiceKeychain keychain;
    KeychainSessionStore store(keychain, defaults.keychainService, defaults.storageKey);
    // Clears any session left by an earlier run, so the read below proves that this sign-in stored
    // one.
    run(store.remove());

    const auto &member = DemoBackend::personWithRole(QStringLiteral("member"));
    QUuid signedIn;
    {
        // The first client lives only in this block, so it is gone before the second one starts.
        auto first = makeClient(&store);
        signedIn = run(first->auth().signInWithPassword(member.email, member.password)).user.id;
    }
    ASSERT_TRUE(run(keychain.read(defaults.keychainService, defaults.storageKey)));

    // A new client, as after a restart, over a fresh keychain connection.
    zelvor::security::SecretServiceKeychain reopened;
    KeychainSessionStore restoredStore(reopened, defaults.keychainService, defaults.storageKey);
    auto second = makeClient(&restoredStore);
    // session() has to restore the stored session, since the second client never signs in.
    const AuthSession restored = run(second->auth().session());
    EXPECT_EQ(restored.user.id, signedIn);
    // Reading the member's own profile row checks that the restored token is accepted by the
    // backend.
    const auto rows = run(second->from(QStringLiteral("profiles"))
                              .select(QStringLiteral("id"))
                              .eq(QStringLiteral("id"), signedIn)
                              .execute());
    EXPECT_EQ(rows.body.size(), 1u);

    // Signing out deletes the keychain entry, which a separate connection then confirms.
    run(second->auth().signOut());
    EXPECT_FALSE(run(reopened.read(defaults.keychainService, defaults.storageKey)));
}
