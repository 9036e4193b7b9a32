// The storage interface over HTTP: round trips, overwrites, the seeded photos, bucket limits,
// refused paths and the storage policies between users.
#include "GatewayTestClient.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QUuid>

namespace {

using Client = GatewayTestClient;

// Returns a fresh random UUID as text without braces, so every call gives new project ids and
// object names and tests sharing one server never collide.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Server state shared by the whole suite: two users, and one task in a personal project whose only
// member is a. Its constructor must finish before any test runs, since attachment names hang off
// taskId.
struct StorageWorld {
    Client client;
    Client::User a;
    Client::User b;
    QString taskId;

    StorageWorld()
    {
        a = client.createUser(QStringLiteral("Uploader"));
        b = client.createUser(QStringLiteral("Stranger"));
        const QString projectId = lowerUuid();
        client.post(QStringLiteral("/rest/v1/projects"),
                    QJsonDocument(QJsonObject{
                        {"id", projectId}, {"name", "Files"}, {"is_personal", true}, {"member_ids", QJsonArray{a.id}}}),
                    a.accessToken);
        // The Accept header asks for a single object instead of an array, so the task's id can be
        // read straight from the response object.
        const auto task =
            client.post(QStringLiteral("/rest/v1/tasks?select=id"),
                        QJsonDocument(QJsonObject{{"title", "With files"}, {"project_id", projectId}}), a.accessToken,
                        {{"Prefer", "return=representation"}, {"Accept", "application/vnd.pgrst.object+json"}});
        taskId = task.object().value("id").toString();
        // An empty id means the insert was refused or returned nothing; throwing here stops the
        // suite instead of letting every test upload under an empty prefix.
        if (taskId.isEmpty())
            throw std::runtime_error("task creation failed: " + task.body.toStdString());
    }

    // `extra` is taken by value, so appending Content-Type does not change the caller's headers.
    // bucketAndName is the bucket followed by the key, for example "avatars/<id>/avatar.png",
    // appended to the object route.
    Client::Response upload(const QString &bucketAndName, const QByteArray &bytes, const QByteArray &type,
                            const QString &token, Client::Headers extra = {}) const
    {
        extra.append({"Content-Type", type});
        return client.request("POST", QStringLiteral("/storage/v1/object/") + bucketAndName, bytes, extra, token);
    }
    // Builds "<taskId>/<new uuid>.<ext>", for example "<taskId>/<uuid>.pdf". Putting the task id
    // first lets the list calls find the file by the prefix taskId.
    QString attachmentName(const QString &ext = QStringLiteral("pdf")) const
    {
        return taskId + "/" + lowerUuid() + "." + ext;
    }
};

class GatewayStorage : public ::testing::Test {
protected:
    // One StorageWorld is built for all tests in the suite and deleted after the last one. Tests
    // therefore share users and task, and each one uses new names to stay independent.
    static void SetUpTestSuite() { world = new StorageWorld(); }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static StorageWorld *world;
};
StorageWorld *GatewayStorage::world = nullptr;

TEST_F(GatewayStorage, RoundTripKeepsBytesTypeAndCacheControl)
{
    const auto &w = *world;
    const QString name = w.attachmentName();
    // The length is given because the literal holds a zero byte. Counting 8 + 3 + 7 gives 18
    // bytes; without the length the copy would stop at the zero byte after "%PDF-1.7".
    const QByteArray bytes("%PDF-1.7\x00\x01\x02 binary", 18);
    const auto up = w.upload("task-attachments/" + name, bytes, "application/pdf", w.a.accessToken,
                             {{"Cache-Control", "max-age=60"}});
    ASSERT_EQ(up.status, 200) << up.body.toStdString();
    EXPECT_EQ(up.object().value("Key").toString(), "task-attachments/" + name);

    // Both the authenticated route and the plain route must return the same bytes, and must keep
    // the Content-Type and Cache-Control sent with the upload.
    for (const QString &route :
         {QStringLiteral("/storage/v1/object/authenticated/"), QStringLiteral("/storage/v1/object/")}) {
        const auto down = w.client.get(route + "task-attachments/" + name, w.a.accessToken);
        ASSERT_EQ(down.status, 200) << route.toStdString();
        EXPECT_EQ(down.body, bytes);
        EXPECT_EQ(down.header("Content-Type"), "application/pdf");
        EXPECT_EQ(down.header("Cache-Control"), "max-age=60");
    }

    const auto listed =
        w.client.post("/storage/v1/object/list/task-attachments",
                      QJsonDocument(QJsonObject{{"prefix", w.taskId},
                                                {"limit", 100},
                                                {"offset", 0},
                                                {"sortBy", QJsonObject{{"column", "name"}, {"order", "asc"}}}}),
                      w.a.accessToken);
    ASSERT_EQ(listed.status, 200);
    QStringList names;
    for (const auto &entry : listed.json().array())
        names << entry.toObject().value("name").toString();
    // Listed names are relative to the prefix. section('/', 1) turns "<taskId>/<uuid>.pdf" into
    // "<uuid>.pdf" before the check.
    EXPECT_TRUE(names.contains(name.section('/', 1))) << listed.body.toStdString();

    const auto removed =
        w.client.request("DELETE", "/storage/v1/object/task-attachments",
                         QJsonDocument(QJsonObject{{"prefixes", QJsonArray{name}}}).toJson(), {}, w.a.accessToken);
    ASSERT_EQ(removed.status, 200);
    // The delete response holds one entry per removed object, so one name sent should give exactly
    // one entry.
    EXPECT_EQ(removed.json().array().size(), 1);
    EXPECT_EQ(w.client.get("/storage/v1/object/task-attachments/" + name, w.a.accessToken).status, 404);
    // The file must be gone from the storage directory on disk, not just hidden from the HTTP
    // routes.
    EXPECT_FALSE(QFile::exists(w.client.storageDir + "/task-attachments/" + name));
}

TEST_F(GatewayStorage, OverwritesOnlyWhenAskedAndServesPublicAvatars)
{
    const auto &w = *world;
    const QString name = "avatars/" + w.a.id + "/avatar.png";
    ASSERT_EQ(w.upload(name, "first", "image/png", w.a.accessToken).status, 200);
    // Without x-upsert, a second upload to an existing key gets 409. The body reports statusCode
    // as the string "409", and the stored bytes stay "first".
    const auto again = w.upload(name, "second", "image/png", w.a.accessToken);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.object().value("statusCode").toString(), "409");
    EXPECT_EQ(w.client.request("GET", "/storage/v1/object/public/" + name, {}, {}, "-", false).body, "first");

    EXPECT_EQ(w.upload(name, "second", "image/png", w.a.accessToken, {{"x-upsert", "true"}}).status, 200);
    const auto publicRead = w.client.request("GET", "/storage/v1/object/public/" + name, {}, {}, "-", false);
    EXPECT_EQ(publicRead.status, 200);
    EXPECT_EQ(publicRead.body, "second");
    // Private buckets have no public links.
    EXPECT_EQ(
        w.client.request("GET", "/storage/v1/object/public/task-attachments/" + w.attachmentName(), {}, {}, "-", false)
            .status,
        400);
}

TEST_F(GatewayStorage, SeededMemberPhotosAreServedAtTheGatewaysOwnAddress)
{
    // The fixture's gateway picks a free port when it starts; the demo seed's photo addresses
    // follow it. The manager's photo is left out: the end-to-end tests replace it for a while.
    const auto &w = *world;
    // Seeded profile ids. Each row's avatar address must use the gateway's current URL, and the
    // photo at that address must be served.
    for (const char *id : {"10000000-0000-4000-8000-000000000002", "10000000-0000-4000-8000-000000000003",
                           "10000000-0000-4000-8000-000000000004", "10000000-0000-4000-8000-000000000008"}) {
        SCOPED_TRACE(id);
        const auto row = w.client.get(QStringLiteral("/rest/v1/profiles?select=avatar&id=eq.") + id,
                                      w.client.serviceKey, {{"Accept", "application/vnd.pgrst.object+json"}});
        ASSERT_EQ(row.status, 200) << row.body.toStdString();
        const QString address = row.object().value("avatar").toString();
        ASSERT_EQ(address, w.client.url + "/storage/v1/object/public/avatars/" + id + "/avatar.jpg");
        // request takes a path, so the gateway URL is stripped from the stored address before
        // fetching it.
        const auto photo = w.client.request("GET", address.mid(w.client.url.size()), {}, {}, "-", false);
        EXPECT_EQ(photo.status, 200);
        EXPECT_TRUE(photo.body.startsWith("\xFF\xD8\xFF")) << "a JPEG";
    }
}

TEST_F(GatewayStorage, EnforcesTheBucketsSizeAndTypeLimits)
{
    const auto &w = *world;
    // The largest upload the test expects task-attachments to accept: exactly this many bytes
    // gives 200, and one byte more gives 413.
    const int attachmentLimit = 6291456;
    EXPECT_EQ(w.upload("task-attachments/" + w.attachmentName(), QByteArray(attachmentLimit, 'x'), "application/pdf",
                       w.a.accessToken)
                  .status,
              200);
    const auto tooBig = w.upload("task-attachments/" + w.attachmentName(), QByteArray(attachmentLimit + 1, 'x'),
                                 "application/pdf", w.a.accessToken);
    EXPECT_EQ(tooBig.status, 413);
    // The avatars bucket refuses an upload of this size with 413, though task-attachments accepts
    // much larger ones.
    EXPECT_EQ(w.upload("avatars/" + w.a.id + "/big.png", QByteArray(1048577, 'x'), "image/png", w.a.accessToken).status,
              413);

    const auto html =
        w.upload("task-attachments/" + w.attachmentName("html"), "<script>", "text/html", w.a.accessToken);
    // Refused content types answer 415 with error "invalid_mime_type". The body is never
    // inspected, only the declared type.
    EXPECT_EQ(html.status, 415);
    EXPECT_EQ(html.object().value("error").toString(), "invalid_mime_type");
    EXPECT_EQ(w.upload("avatars/" + w.a.id + "/x.svg", "<svg/>", "image/svg+xml", w.a.accessToken).status, 415);
    // A charset parameter after the type does not stop text/plain from matching the allowed types.
    EXPECT_EQ(
        w.upload("task-attachments/" + w.attachmentName("txt"), "plain", "text/plain; charset=utf-8", w.a.accessToken)
            .status,
        200);
    // An unknown bucket gives 404, not a size or type error.
    EXPECT_EQ(w.upload("no-such-bucket/" + w.a.id + "/x.png", "x", "image/png", w.a.accessToken).status, 404);
}

TEST_F(GatewayStorage, RefusesPathsThatLeaveTheBucket)
{
    const auto &w = *world;
    // Percent-encoded ".." segments, an encoded slash, an encoded backslash, an empty segment and
    // an encoded NUL byte. Each must be refused with a 4xx, neither stored nor answered with a
    // server error.
    const QStringList names = {"avatars/" + w.a.id + "/%2E%2E/%2E%2E/escaped.png",
                               "avatars/%2E%2E%2Fescaped.png",
                               "avatars/" + w.a.id + "%5Cescaped.png",
                               "avatars/" + w.a.id + "//escaped.png",
                               "avatars/" + w.a.id + "/%00escaped.png",
                               "%2E%2E/escaped.png"};
    for (const QString &name : names) {
        const auto r = w.upload(name, "x", "image/png", w.a.accessToken);
        EXPECT_GE(r.status, 400) << name.toStdString();
        EXPECT_LT(r.status, 500) << name.toStdString();
    }
    // Walks the directory that contains storageDir, so a file written one level above the buckets
    // would also be found. Any path containing "escaped" fails the test.
    QDirIterator it(QFileInfo(w.client.storageDir).absolutePath(), QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().contains("escaped")) << it.filePath().toStdString();
}

TEST_F(GatewayStorage, AnotherUserCannotReadWriteOrRemove)
{
    const auto &w = *world;
    const QString name = w.attachmentName();
    ASSERT_EQ(w.upload("task-attachments/" + name, "secret", "application/pdf", w.a.accessToken).status, 200);

    // The stranger gets 404 rather than 403, so the response does not reveal that the object
    // exists.
    EXPECT_EQ(w.client.get("/storage/v1/object/task-attachments/" + name, w.b.accessToken).status, 404);
    EXPECT_EQ(w.upload("task-attachments/" + w.attachmentName(), "planted", "application/pdf", w.b.accessToken).status,
              403);
    EXPECT_EQ(w.upload("avatars/" + w.a.id + "/planted.png", "planted", "image/png", w.b.accessToken).status, 403);
    const auto removed =
        w.client.request("DELETE", "/storage/v1/object/task-attachments",
                         QJsonDocument(QJsonObject{{"prefixes", QJsonArray{name}}}).toJson(), {}, w.b.accessToken);
    // The delete does not fail for the stranger; it reports zero removed objects, and a's read
    // afterwards still returns "secret".
    EXPECT_EQ(removed.json().array().size(), 0);
    const auto listed = w.client.post("/storage/v1/object/list/task-attachments",
                                      QJsonDocument(QJsonObject{{"prefix", w.taskId}}), w.b.accessToken);
    EXPECT_EQ(listed.json().array().size(), 0);
    EXPECT_EQ(w.client.get("/storage/v1/object/task-attachments/" + name, w.a.accessToken).body, "secret");
    EXPECT_EQ(w.client.get("/storage/v1/object/task-attachments/" + name, "-").status, 404); // no session at all
}

} // namespace
