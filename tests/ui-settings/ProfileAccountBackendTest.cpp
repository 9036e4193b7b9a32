// The Profile tab's account deletion against the local backend: a deleted account leaves no
// profile behind and shows no error; a deletion the server refuses says so on the page.

#include "SettingsPerson.h"

#include "platform-backend/BackendTestClients.h"
#include "platform/foundation/SystemClock.h"
#include "services/session/AuthService.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "ui/settings/MacProfileSettingsEditor.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace profile_account_backend_test {

constexpr int eventTimeoutMs = 20'000;

class ProfileAccountTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Each SetUpTestSuite call makes sure a Qt application exists before any editor or client
        // is built.
        ensureQtApp();
        // The scratch organisation is created once and kept in the static for every test of the
        // suite; the null check keeps a later SetUpTestSuite call from replacing it.
        if (!s_organization)
            s_organization = std::make_unique<ScratchOrganization>();
    }

    static ScratchOrganization &org() { return *s_organization; }
    static inline std::unique_ptr<ScratchOrganization> s_organization;
};

TEST_F(ProfileAccountTest, DeletingTheAccountRemovesItsProfile)
{
    // A user created for this test alone, since the test deletes it and the shared organisation's
    // other users must survive.
    const LocalBackend::User leaving = org().backend.createUser(QStringLiteral("Leaving Soon"), org().organization);
    SettingsPerson person(org(), leaving);
    AuthService auth(*person.client, std::make_shared<SystemClock>());
    MacSettingsEnvironment environment = person.environment();
    // The editor is given this AuthService through environment.auth, on top of the client and user
    // the person's environment already carries.
    environment.auth = &auth;
    MacProfileSettingsEditor editor(environment);

    editor.deleteAccount();
    // deleteAccount marks the editor busy before it returns, so the flag can be checked at once
    // and the duplicate call below meets a deletion still running.
    EXPECT_TRUE(editor.isDeleting());
    editor.deleteAccount(); // a second confirmation while the first runs is dropped
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.isDeleting(); }, eventTimeoutMs));
    // Success leaves no status message at all, neither an error nor a confirmation.
    EXPECT_FALSE(editor.statusMessage());
    EXPECT_EQ(org()
                  .backend.sql(QStringLiteral("select count(*) from public.profiles where id = '%1'").arg(leaving.id))
                  .trimmed(),
              QStringLiteral("0"));
}

TEST_F(ProfileAccountTest, ARefusedDeletionSaysSo)
{
    // Nobody is signed in on this client: the server refuses.
    zelvor::backend::BackendClient client(
        zelvor::backend::BackendClient::Endpoints{zelvor::testing::DemoBackend::url(),
                                                  zelvor::testing::DemoBackend::anonKey(),
                                                  zelvor::testing::DemoBackend::url()},
        zelvor::backend::testing::testOptions(), nullptr, std::make_shared<SystemClock>());
    AuthService auth(client, std::make_shared<SystemClock>());
    MacSettingsEnvironment environment;
    environment.client = &client;
    environment.auth = &auth;
    // currentUserId yields no id, which matches a client with no session.
    environment.currentUserId = [] { return std::optional<QUuid>(); };
    MacProfileSettingsEditor editor(environment);

    editor.deleteAccount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.isDeleting(); }, eventTimeoutMs));
    // ASSERT first, so the dereferences below never touch an empty optional.
    ASSERT_TRUE(editor.statusMessage());
    EXPECT_TRUE(editor.statusMessage()->isError);
    EXPECT_EQ(editor.statusMessage()->text, QStringLiteral("Could not delete your account. Please try again later."));
    // After the refusal no email is shown as signed in.
    EXPECT_TRUE(editor.signedInEmail().isEmpty());
}

} // namespace profile_account_backend_test
