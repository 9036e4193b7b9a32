/*
 * Checks the shapes of the addresses and requests the backend client builds, and its built-in
 * defaults, mostly without contacting a server. The checks call builders directly: endpoint URLs,
 * storage object requests, the realtime socket address, option defaults, and reading a local anon
 * key from a settings file. Only the deployment test constructs a whole client, backed by an
 * in-memory keychain.
 */
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendDeployment.h"
#include "platform/backend/BackendError.h"
#include "platform/security/MemoryKeychain.h"

#include "platform/backend/RealtimeClient.h"
#include "platform/backend/StorageBucket.h"
#include "platform/backend/WebAppClient.h"
#include "support/QtTestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace zelvor::backend;

TEST(WebAppClient, EndpointPathIsAppendedAsAPathComponent)
{
    // With or without a trailing slash on the base, the result has a single slash before the path.
    for (const char *base : {"https://app.example.com", "https://app.example.com/"}) {
        EXPECT_EQ(
            WebAppClient::endpointUrl(QUrl(QString::fromUtf8(base)), QStringLiteral("api/device-token")).toString(),
            QStringLiteral("https://app.example.com/api/device-token"));
    }
    // A path on the base is kept, and the endpoint is appended after it.
    EXPECT_EQ(
        WebAppClient::endpointUrl(QUrl(QStringLiteral("http://h:1/app")), QStringLiteral("api/invite/external/resend"))
            .toString(),
        QStringLiteral("http://h:1/app/api/invite/external/resend"));
    // The ? and # in the endpoint are treated as part of the path, so the URL gains no query and
    // no fragment.
    const QUrl odd = WebAppClient::endpointUrl(QUrl(QStringLiteral("http://h")), QStringLiteral("api/x?y=1#z"));
    EXPECT_FALSE(odd.hasQuery());
    EXPECT_FALSE(odd.hasFragment());
}

TEST(StorageBucket, RequestsAddressTheObjectSegmentBySegment)
{
    const StorageBucket bucket(QUrl(QStringLiteral("http://h/storage/v1")), QStringLiteral("task-attachments"),
                               nullptr);
    // The object path a1/b 2#.pdf keeps its slashes as separators while each segment is encoded:
    // the space becomes %20 and # becomes %23. The options give the content type, the cache
    // lifetime in seconds and the upsert flag.
    const auto upload = bucket.uploadRequest(QStringLiteral("a1/b 2#.pdf"), "bytes",
                                             {QStringLiteral("application/pdf"), QStringLiteral("3600"), false});
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.url.toString(QUrl::FullyEncoded),
              QStringLiteral("http://h/storage/v1/object/task-attachments/a1/b%202%23.pdf"));
    EXPECT_EQ(upload.header("Content-Type"), "application/pdf");
    // The cache lifetime 3600 is sent as max-age=3600.
    EXPECT_EQ(upload.header("cache-control"), "max-age=3600");
    EXPECT_EQ(upload.header("x-upsert"), "false");
    EXPECT_EQ(upload.body, "bytes");

    EXPECT_EQ(bucket.publicUrl(QStringLiteral("x/y.png")).toString(),
              QStringLiteral("http://h/storage/v1/object/public/task-attachments/x/y.png"));
    const auto remove = bucket.removeRequest({QStringLiteral("a/1.pdf"), QStringLiteral("a/2.pdf")});
    EXPECT_EQ(remove.method, "DELETE");
    // Removal sends the object paths as prefixes in a JSON body.
    EXPECT_EQ(remove.body, R"({"prefixes":["a/1.pdf","a/2.pdf"]})");

    // Paths that climb out with .., contain empty or . segments, or are empty are refused with a
    // BackendError.
    for (const char *bad : {"../other/x", "a//b", "a/./b", ""})
        EXPECT_THROW(bucket.uploadRequest(QString::fromUtf8(bad), "x", {}), BackendError) << bad;
}

TEST(RealtimeClient, SocketAddressAndFixedSettings)
{
    // The https project URL maps to wss plus the realtime path, with the key and the protocol
    // version as query items.
    const QUrl url =
        RealtimeClient::socketUrl(QUrl(QStringLiteral("https://p.example.com")), "key.part", QStringLiteral("2.0.0"));
    EXPECT_EQ(url.toString(), QStringLiteral("wss://p.example.com/realtime/v1/websocket?apikey=key.part&vsn=2.0.0"));
    // Plain http maps to ws.
    EXPECT_EQ(
        RealtimeClient::socketUrl(QUrl(QStringLiteral("http://127.0.0.1:9")), "k", QStringLiteral("2.0.0")).scheme(),
        QStringLiteral("ws"));

    // Default-constructed options, checked field by field against their fixed values.
    const RealtimeOptions options;
    EXPECT_EQ(options.heartbeatInterval, std::chrono::seconds(25));
    EXPECT_EQ(options.reconnectDelay, std::chrono::seconds(7));
    EXPECT_EQ(options.timeoutInterval, std::chrono::seconds(10));
    EXPECT_EQ(options.maxRetryAttempts, 5);
    EXPECT_EQ(options.protocolVersion, QStringLiteral("2.0.0"));
    EXPECT_TRUE(options.disconnectOnSessionLoss);
    EXPECT_TRUE(options.connectOnSubscribe);
    const AuthOptions auth;
    EXPECT_EQ(auth.flowType, AuthFlowType::Pkce);
    EXPECT_TRUE(auth.autoRefreshToken);
    EXPECT_FALSE(auth.emitLocalSessionAsInitialSession);
}

TEST(BackendDeployment, ClientForTheDeploymentUsesItsAddressesAndTheFixedSettings)
{
    ensureQtApp();
    zelvor::security::MemoryKeychain keychain;
    // forDeployment takes its addresses from BackendDeployment and keeps the default realtime
    // options.
    const auto client = BackendClient::forDeployment(keychain);
    EXPECT_EQ(client->endpoints().projectUrl, BackendDeployment::projectUrl());
    EXPECT_EQ(client->endpoints().webAppBaseUrl, BackendDeployment::webAppBaseUrl());
    EXPECT_EQ(client->options().realtime.heartbeatInterval, std::chrono::seconds(25));
    EXPECT_EQ(client->realtime().url().path(), QStringLiteral("/realtime/v1/websocket"));
    EXPECT_TRUE(client->realtime().url().query().contains(QStringLiteral("vsn=2.0.0")));
}

TEST(BackendDeployment, KeyOfALocalBackendIsReadFromItsSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"url":"http://127.0.0.1:1","anon_key":"abc.def.ghi"})");
    file.close();
    EXPECT_EQ(BackendDeployment::keyFromLocalSettings(path), QByteArray("abc.def.ghi"));
    // A missing file gives an empty key rather than an error.
    EXPECT_TRUE(BackendDeployment::keyFromLocalSettings(dir.filePath(QStringLiteral("missing.json"))).isEmpty());
    // Truncate reuses the same path for the unreadable case, which also yields an empty key.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{broken");
    file.close();
    EXPECT_TRUE(BackendDeployment::keyFromLocalSettings(path).isEmpty());
}
