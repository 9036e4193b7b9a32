/*
 * Tests the Secret Service keychain. When the no-keychain environment variable is 1, only the
 * unreachable test runs, and it requires read, write and remove each to fail with an unavailable
 * KeychainError. Otherwise only the fixture tests run against a live service, checking binary
 * round trips, missing items, replacement, separate accounts and tolerant removal.
 */
#include "support/QtTestApp.h"

#include "platform/async/BlockingWait.h"
#include "platform/security/KeychainError.h"
#include "platform/security/SecretServiceKeychain.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace zelvor::security;
using zelvor::async::blockingWait;

// Runs against a real Secret Service (tests/support/with-keyring.sh). With
// ZELVOR_EXPECT_NO_KEYCHAIN=1 it runs without one and checks that this is reported as such.

namespace {

bool expectNoKeychain()
{
    // Only the value 1 selects the no-keychain mode; unset or any other number expects a live
    // service.
    return qEnvironmentVariableIntValue("ZELVOR_EXPECT_NO_KEYCHAIN") == 1;
}

class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureQtApp();
        if (expectNoKeychain()) {
            // Skipping in SetUp keeps the test body from running.
            GTEST_SKIP() << "runs only with a Secret Service";
        }
    }

    // A service name of its own per test, so runs never see each other's items.
    const QString service = QStringLiteral("com.zelvor.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SecretServiceKeychain keychain;
};

TEST_F(SecretServiceKeychainTest, BinarySecretRoundTripsExactly)
{
    // The literal holds embedded zero bytes, so its length comes from sizeof minus the terminating
    // zero rather than from the first zero.
    static const char raw[] = "\x00\x01\x02\xff\xfe\x00 key bytes with zeros\x00";
    const QByteArray key(raw, sizeof raw - 1);
    blockingWait(keychain.write(service, "payload-key", key));
    EXPECT_EQ(blockingWait(keychain.read(service, "payload-key")), key);
}

TEST_F(SecretServiceKeychainTest, MissingItemReadsAsNothing)
{
    // A fresh service name has no items, so this must read as an empty optional rather than an
    // error.
    EXPECT_FALSE(blockingWait(keychain.read(service, "payload-key")).has_value());
}

TEST_F(SecretServiceKeychainTest, WriteReplacesAndAccountsAreSeparate)
{
    blockingWait(keychain.write(service, "a", "first"));
    blockingWait(keychain.write(service, "a", "second"));
    // Account b under the same service must not disturb the replaced value of a.
    blockingWait(keychain.write(service, "b", "other"));
    EXPECT_EQ(blockingWait(keychain.read(service, "a")), QByteArray("second"));
    EXPECT_EQ(blockingWait(keychain.read(service, "b")), QByteArray("other"));
}

TEST_F(SecretServiceKeychainTest, RemoveDeletesAndToleratesMissingItems)
{
    blockingWait(keychain.write(service, "a", "secret"));
    blockingWait(keychain.write(service, "b", "kept"));
    blockingWait(keychain.remove(service, "a"));
    EXPECT_FALSE(blockingWait(keychain.read(service, "a")).has_value());
    EXPECT_EQ(blockingWait(keychain.read(service, "b")), QByteArray("kept"));
    // A second remove of an item already gone must not throw.
    EXPECT_NO_THROW(blockingWait(keychain.remove(service, "a")));
}

TEST(SecretServiceUnreachableTest, EveryOperationReportsUnavailable)
{
    ensureQtApp();
    if (!expectNoKeychain()) {
        GTEST_SKIP() << "runs only without a Secret Service";
    }
    SecretServiceKeychain keychain;
    // Runs one operation and requires a KeychainError flagged as unavailable. Success counts as a
    // failure, and the error text is printed when the flag is wrong.
    const auto expectUnavailable = [](auto operation, const char *name) {
        try {
            blockingWait(operation());
            ADD_FAILURE() << name << " succeeded without a keychain";
        } catch (const KeychainError &error) {
            EXPECT_TRUE(error.isUnavailable()) << name << ": " << error.what();
        }
    };
    expectUnavailable([&] { return keychain.read("svc", "acct"); }, "read");
    expectUnavailable([&] { return keychain.write("svc", "acct", "x"); }, "write");
    expectUnavailable([&] { return keychain.remove("svc", "acct"); }, "remove");
}

} // namespace
