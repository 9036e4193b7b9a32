/*
 * Checks DeviceTokenRepository at two levels. Its static makePayload, makeRequest and errorMessage
 * helpers are tested offline. registerToken and unregisterToken run through a client signed in by
 * the session fixture, and LocalBackend is queried by SQL to see the stored row. Before each test
 * the application is identified, and the expected JSON relies on those values. Tests that clear
 * the version or identifier restore them before returning. Failures are told apart by their
 * DeviceTokenRepositoryError kind.
 */
#include "SessionBackendFixture.h"

#include "platform/backend/BackendTransport.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "services/session/DeviceTokenRepository.h"
#include "services/session/DeviceTokenRepositoryError.h"
#include "webapi/LocalBackend.h"

using namespace session_testing;
using namespace zelvor::backend;
using namespace zelvor::backend::testing;

namespace {

class DeviceTokenRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { identifyApplication(); }
    // A 64-character, even-length hexadecimal token made of one repeated digit, which the
    // server-backed tests register and look up by value.
    const QString token = QString(64, u'e');
};

} // namespace

TEST_F(DeviceTokenRepositoryTest, RequestsCarryTheSessionTokenAndTheInstallationsDescription)
{
    auto payload = DeviceTokenRepository::makePayload(token);
    // Clearing deviceName keeps it out of the body, so the exact JSON comparison below holds
    // whatever value the payload was given.
    payload.deviceName.reset();
    const auto post = DeviceTokenRepository::makeRequest(QUrl(QStringLiteral("https://app.example")), "POST",
                                                         QStringLiteral("access"), payload);
    // The same base with a trailing slash must produce the identical endpoint URL, without a
    // doubled slash.
    const auto remove = DeviceTokenRepository::makeRequest(QUrl(QStringLiteral("https://app.example/")), "DELETE",
                                                           QStringLiteral("access"), payload);
    EXPECT_EQ(post.url.toString(), QStringLiteral("https://app.example/api/device-token"));
    EXPECT_EQ(remove.url, post.url) << "with or without a trailing slash";
    EXPECT_EQ(post.header("Authorization"), "Bearer access");
    EXPECT_EQ(post.header("Accept"), "application/json");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(remove.body, post.body) << "the DELETE carries the same body";
    EXPECT_EQ(
        post.body.toStdString(),
        R"({"token":")" + token.toStdString()
            + R"(","platform":"linux","bundleId":"com.zelvor.test","appVersion":"1.2.3","environment":"production"})");

    // The application version and identifier are process-wide. Each one is restored right after
    // its check, so later tests still see the values the expected JSON uses.
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_FALSE(DeviceTokenRepository::makePayload(token).toJson().contains("appVersion")) << "left out, never null";
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    ApplicationIdentity::setIdentifier(QString());
    // Without an identifier, makePayload throws instead of building a body. ADD_FAILURE fires only
    // if the call returns normally.
    try {
        DeviceTokenRepository::makePayload(token);
        ADD_FAILURE() << "no application id";
    } catch (const DeviceTokenRepositoryError &error) {
        EXPECT_EQ(error.kind(), DeviceTokenRepositoryError::Kind::missingBundleIdentifier);
    }
    ApplicationIdentity::setIdentifier(QStringLiteral("com.zelvor.test"));
}

TEST_F(DeviceTokenRepositoryTest, RefusalMessagesComeFromTheBodyOrAreFixed)
{
    const struct {
        QByteArray body;
        QString message;
    } cases[] = {
        {R"({"error":"Token expired"})", QStringLiteral("Token expired")},
        {"", QStringLiteral("Device token request failed")},
        {"<html>oops</html>", QStringLiteral("Device token request failed")},
        {R"({"error":null})", QStringLiteral("Device token request failed")},
        {R"({"message":"x"})", QStringLiteral("Device token request failed")},
    };
    // Only a JSON object with a string error field supplies the message. An empty body, non-JSON
    // text, a null error and a differently named field all fall back to the fixed text.
    for (const auto &c : cases)
        EXPECT_EQ(DeviceTokenRepository::errorMessage(c.body), c.message) << c.body.toStdString();
}

TEST_F(DeviceTokenRepositoryTest, ClaimAndReleaseAtTheWebApplication)
{
    auto client = makeClient();
    const QUuid user = signIn(*client);
    DeviceTokenRepository repo(*client);
    const LocalBackend database;
    // The query's columns come back joined by a vertical bar, and an empty string means no row
    // matched the token.
    const QString row =
        QStringLiteral("select user_id, platform, bundle_id from webapi.device_tokens where token = '%1'").arg(token);

    // registerToken is driven to completion before the row is read, so the insert is visible to
    // the query.
    run(repo.registerToken(token, user));
    EXPECT_EQ(database.sql(row), user.toString(QUuid::WithoutBraces) + QStringLiteral("|linux|com.zelvor.test"));
    run(repo.unregisterToken(token, user));
    EXPECT_EQ(database.sql(row), QString()) << "released: the row is gone";
}

TEST_F(DeviceTokenRepositoryTest, NothingIsSentForAnotherAccountOrWithoutASession)
{
    auto client = makeClient();
    DeviceTokenRepository repo(*client);
    // With nobody signed in, the client's own BackendError surfaces rather than a repository
    // error.
    EXPECT_THROW(run(repo.registerToken(token, QUuid::createUuid())), BackendError) << "nobody is signed in";
    signIn(*client, QStringLiteral("member"));
    try {
        // The session belongs to the signed-in member, whose id differs from the fresh UUID passed
        // here, so the repository reports sessionChanged with the fixed message.
        run(repo.registerToken(token, QUuid::createUuid()));
        ADD_FAILURE() << "the session belongs to someone else";
    } catch (const DeviceTokenRepositoryError &error) {
        EXPECT_EQ(error.kind(), DeviceTokenRepositoryError::Kind::sessionChanged);
        EXPECT_STREQ(error.what(), "The signed in account changed during device registration.");
    }
}

TEST_F(DeviceTokenRepositoryTest, ServerRefusalCarriesItsErrorText)
{
    auto client = makeClient();
    const QUuid user = signIn(*client);
    DeviceTokenRepository repo(*client);
    try {
        // The server rejects a non-hex token, which becomes kind server with the refusal's text
        // carried in what().
        run(repo.registerToken(QStringLiteral("not hexadecimal"), user));
        ADD_FAILURE() << "the endpoint refuses a malformed token";
    } catch (const DeviceTokenRepositoryError &error) {
        EXPECT_EQ(error.kind(), DeviceTokenRepositoryError::Kind::server);
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("token"))) << error.what();
    }
}
