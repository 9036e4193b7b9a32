/*
 * Checks the device-token endpoint of the web app backend. A request without a session is refused.
 * After a password sign-in as a member, a token can be registered and deleted. A malformed token
 * is rejected with HTTP 400 and a message.
 */
#include "BackendTestClients.h"

#include "platform/backend/BackendError.h"

using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using nlohmann::ordered_json;

TEST(WebAppBackend, EndpointsAnswerJsonForTheSignedInUserAndRefuseOthers)
{
    auto client = makeClient();
    const ordered_json token{{"token", "00ff00ff00ff00ff00ff00ff00ff00ff"},
                             {"platform", "linux"},
                             {"bundleId", "com.zelvor.mac"},
                             {"environment", "development"}};
    // No sign-in has happened yet, so the send must throw a BackendError of kind SessionMissing.
    // Reaching FAIL means the request went through.
    try {
        run(client->webApp().send("POST", QStringLiteral("api/device-token"), token));
        FAIL() << "sent without a session";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::SessionMissing);
    }

    const auto &member = DemoBackend::personWithRole(QStringLiteral("member"));
    run(client->auth().signInWithPassword(member.email, member.password));
    EXPECT_EQ(run(client->webApp().send("POST", QStringLiteral("api/device-token"), token))["ok"], true);
    // Deleting the token just registered must report one removed entry, which ties the DELETE to
    // the POST above it.
    const auto removed = run(client->webApp().send("DELETE", QStringLiteral("api/device-token"), token));
    EXPECT_EQ(removed["removed"], 1);

    try {
        // A two-character token sent without the other fields must come back as a BackendError
        // with status 400 and a non-empty message.
        run(client->webApp().send("POST", QStringLiteral("api/device-token"), ordered_json{{"token", "zz"}}));
        FAIL() << "accepted a bad token";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.httpStatus(), 400);
        EXPECT_FALSE(error.message().isEmpty());
    }
}
