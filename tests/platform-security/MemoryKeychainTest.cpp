/*
 * Checks the in-memory keychain. A missing item reads as an empty optional, and a second write to
 * the same service and account replaces the first. While marked unavailable, reads fail with an
 * unavailable KeychainError. Removal, even repeated, leaves no items.
 */
#include "support/QtTestApp.h"

#include "platform/async/BlockingWait.h"
#include "platform/security/KeychainError.h"
#include "platform/security/MemoryKeychain.h"

#include <gtest/gtest.h>

using namespace zelvor::security;
using zelvor::async::blockingWait;

namespace {

TEST(MemoryKeychainTest, StoresReplacesRemovesAndCanPlayUnavailable)
{
    ensureQtApp();
    MemoryKeychain keychain;
    EXPECT_FALSE(blockingWait(keychain.read("svc", "acct")).has_value());
    blockingWait(keychain.write("svc", "acct", "one"));
    // Same service and account again, so itemCount stays at one.
    blockingWait(keychain.write("svc", "acct", "two"));
    EXPECT_EQ(blockingWait(keychain.read("svc", "acct")), QByteArray("two"));
    EXPECT_EQ(keychain.itemCount(), 1);

    keychain.setAvailable(false);
    try {
        blockingWait(keychain.read("svc", "acct"));
        ADD_FAILURE() << "read succeeded while unavailable";
    } catch (const KeychainError &error) {
        EXPECT_TRUE(error.isUnavailable());
    }

    keychain.setAvailable(true);
    blockingWait(keychain.remove("svc", "acct"));
    // Removing an item that is already gone must not throw.
    blockingWait(keychain.remove("svc", "acct"));
    EXPECT_EQ(keychain.itemCount(), 0);
}

} // namespace
