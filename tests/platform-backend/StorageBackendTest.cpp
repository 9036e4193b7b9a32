/*
 * Integration tests run the storage client against the demo backend, signed in as the person with
 * the pm role. SetUp picks one existing task so that attachment paths sit in that task's folder,
 * while avatar paths sit in the signed-in user's folder. Each test uploads, reads, lists and
 * removes objects through a bucket, and checks both what succeeds and which uploads fail with a
 * BackendError.
 */
#include "BackendTestClients.h"

#include "platform/backend/BackendError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace zelvor::backend;
using namespace zelvor::backend::testing;
using nlohmann::ordered_json;

namespace {

// Gives the braceless lowercase form, so ids match the path segments the tests build and compare.
QString lower(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

class StorageBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = makeClient();
        const auto &pm = DemoBackend::personWithRole(QStringLiteral("pm"));
        userId = run(client->auth().signInWithPassword(pm.email, pm.password)).user.id;
        const auto task =
            run(client->from(QStringLiteral("tasks")).select(QStringLiteral("id")).limit(1).single().execute());
        // The id is lowercased so that attachmentPath() builds the same folder name that
        // bucket.list(taskId) later asks for.
        taskId = QString::fromStdString(task.body.toJson()["id"].get<std::string>()).toLower();
    }

    // Each call gives a fresh object name inside the task's folder, so repeated runs never
    // collide.
    QString attachmentPath() const { return taskId + u'/' + lower(QUuid::createUuid()) + QStringLiteral(".txt"); }

    // Returns the error the request fails with. If the request succeeds, the test is marked failed
    // and a placeholder Api error with an empty code is returned, so the caller's own checks can
    // still run.
    BackendError expectFailure(QCoro::Task<QByteArray> &&task)
    {
        try {
            run(std::move(task));
        } catch (const BackendError &error) {
            return error;
        }
        ADD_FAILURE() << "the request succeeded";
        return BackendError(BackendError::Kind::Api, {});
    }

    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString taskId;
};

} // namespace

TEST_F(StorageBackendTest, UploadDownloadListAndRemoveRoundTrip)
{
    auto bucket = client->storage(QStringLiteral("task-attachments"));
    const QString path = attachmentPath();
    // The explicit length of 21 (13 + 1 + 1 + 6) keeps the embedded NUL and the bytes after it, so
    // the round trip is checked as binary rather than as a C string.
    const QByteArray bytes("first version\n\0binary", 21);
    const auto uploaded =
        run(bucket.upload(path, bytes, {QStringLiteral("text/plain"), QStringLiteral("3600"), false}));
    EXPECT_TRUE(uploaded.contains("Key"));
    EXPECT_EQ(run(bucket.download(path)), bytes);

    const auto listed = run(bucket.list(taskId));
    // A folder listing reports names relative to the folder, so the expected name is the part
    // after the first slash.
    const QString name = path.section(u'/', 1);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const ordered_json &entry) {
        return QString::fromStdString(entry.value("name", std::string())) == name;
    }));

    // No overwrite unless asked for.
    try {
        run(bucket.upload(path, "second", {QStringLiteral("text/plain"), QStringLiteral("3600"), false}));
        FAIL();
    } catch (const BackendError &error) {
        EXPECT_EQ(error.kind(), BackendError::Kind::Api);
        EXPECT_FALSE(error.code().isEmpty());
    }
    EXPECT_EQ(run(bucket.download(path)), bytes);

    const auto removed = run(bucket.remove({path}));
    EXPECT_EQ(removed.size(), 1u);
    const BackendError gone = expectFailure(bucket.download(path));
    // Any client error passes: 404 / 100 and 400 / 100 both give 4.
    EXPECT_EQ(gone.httpStatus() / 100, 4);
}

TEST_F(StorageBackendTest, BucketRulesRefuseWrongTypesAndForeignFolders)
{
    auto attachments = client->storage(QStringLiteral("task-attachments"));
    EXPECT_THROW(run(attachments.upload(attachmentPath(), "x",
                                        {QStringLiteral("application/x-sharedlib"), QStringLiteral("3600"), false})),
                 BackendError);
    auto avatars = client->storage(QStringLiteral("avatars"));
    EXPECT_THROW(run(avatars.upload(lower(QUuid::createUuid()) + QStringLiteral("/a.png"), "x",
                                    {QStringLiteral("image/png"), QStringLiteral("3600"), false})),
                 BackendError);
    EXPECT_THROW(run(attachments.upload(QStringLiteral("../escape.txt"), "x", {})), BackendError);
}

TEST_F(StorageBackendTest, PublicObjectsAreReadableAtTheirPublicUrl)
{
    auto avatars = client->storage(QStringLiteral("avatars"));
    // The first segment is the signed-in user's id; the rules test expects an upload into a random
    // folder to fail.
    const QString path = lower(userId) + u'/' + lower(QUuid::createUuid()) + QStringLiteral(".png");
    run(avatars.upload(path, "first", {QStringLiteral("image/png"), QStringLiteral("60"), false}));
    // An upsert replaces the object.
    run(avatars.upload(path, "png bytes", {QStringLiteral("image/png"), QStringLiteral("60"), true}));

    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(avatars.publicUrl(path))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->readAll(), QByteArray("png bytes"));
    run(avatars.remove({path}));
}
