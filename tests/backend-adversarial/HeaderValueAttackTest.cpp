/*
 * Checks that upload metadata replayed as response headers on download cannot carry injected
 * headers. Uploads go to the avatars bucket under the attacker's own folder. Each is either a
 * hand-built multipart form whose cacheControl field and part Content-Type are chosen per case, or
 * a raw body with its own headers. Malformed values must be refused with 400 and leave no storage
 * row. A well-formed upload is served with exactly its own values, and metadata broken directly in
 * the database is replaced by fixed defaults on download.
 */
#include "AttackWorkspace.h"

#include <QUuid>

#include <gtest/gtest.h>

// Header and multipart values: what an upload says about its type and caching is replayed on
// every download, so only well-formed values are stored and no CR or LF ever reaches a header.

namespace {

class HeaderValueAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    static QString avatarPath()
    {
        // A fresh random name per upload keeps each case's stored-row count independent of the
        // others.
        return scene->attacker.id + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png";
    }

    static GatewayTestClient::Response uploadForm(const QString &path, const QByteArray &partType,
                                                  const QByteArray &cacheControl)
    {
        const QByteArray boundary = "zelvorboundary";
        // The cacheControl field comes first and then the file part with the chosen Content-Type;
        // values are inserted raw, so any CR or LF in them reaches the server unescaped.
        QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n"
            + cacheControl + "\r\n--" + boundary
            + "\r\nContent-Disposition: form-data; name=\"\"; filename=\"a.png\"\r\n" + "Content-Type: " + partType
            + "\r\n\r\n\x89PNG bytes\r\n--" + boundary + "--\r\n";
        return scene->as(scene->attacker, "POST", "/storage/v1/object/avatars/" + path, body,
                         {{"Content-Type", "multipart/form-data; boundary=" + boundary}});
    }
    static QString stored(const QString &path)
    {
        return scene->countOf("storage.objects where bucket_id = 'avatars' and name = '" + path + "'");
    }
    static void expectNoInjectedHeader(const GatewayTestClient::Response &r)
    {
        // No Set-Cookie header at all, and no header value containing CR, LF or the injected text.
        EXPECT_FALSE(r.headers.contains("set-cookie"));
        for (auto it = r.headers.cbegin(); it != r.headers.cend(); ++it) {
            EXPECT_FALSE(it.value().contains('\r') || it.value().contains('\n')) << it.key().constData();
            EXPECT_FALSE(it.value().contains("Set-Cookie")) << it.key().constData();
        }
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(HeaderValueAttack, UploadsWithValuesThatCouldSplitAHeaderAreRefusedAndNotStored)
{
    struct Case {
        const char *what;
        QByteArray partType;
        QByteArray cacheControl;
    };
    // Besides line breaks, a cacheControl with directives is refused too: only a bare number such
    // as 120, served as max-age=120, is accepted.
    const QList<Case> cases = {
        {"CRLF in cacheControl", "image/png", "60\r\nSet-Cookie: session=stolen"},
        {"LF in cacheControl", "image/png", "60\nSet-Cookie: session=stolen"},
        {"directives in cacheControl", "image/png", "public, max-age=60"},
        {"lone CR in the part type", "image/png\rSet-Cookie: session=stolen", "60"},
        {"parameters with a CR", "image/png; a=b\rSet-Cookie: session=stolen", "60"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = avatarPath();
        const auto r = uploadForm(path, c.partType, c.cacheControl);
        EXPECT_EQ(r.status, 400) << r.body.constData();
        // A count of "0" shows the refusal came before anything was stored.
        EXPECT_EQ(stored(path), "0");
    }
}

TEST_F(HeaderValueAttack, ARawUploadsCacheControlHeaderMustBeALifetime)
{
    const QString path = avatarPath();
    // In a raw upload, a Cache-Control header with more than one directive is refused just like
    // the form field.
    const auto r = scene->as(scene->attacker, "POST", "/storage/v1/object/avatars/" + path, "\x89PNG",
                             {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=60, s-maxage=999999"}});
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(stored(path), "0");
}

TEST_F(HeaderValueAttack, AWellFormedUploadIsServedWithItsOwnValuesOnly)
{
    const QString path = avatarPath();
    ASSERT_EQ(uploadForm(path, "image/png", "120").status, 200);
    const auto download = scene->http.get("/storage/v1/object/public/avatars/" + path, "-");
    ASSERT_EQ(download.status, 200);
    // The stored lifetime 120 comes back as max-age=120, and the type comes back as given.
    EXPECT_EQ(download.header("Cache-Control"), "max-age=120");
    EXPECT_EQ(download.header("Content-Type"), "image/png");
    expectNoInjectedHeader(download);
}

TEST_F(HeaderValueAttack, ValuesStoredBeforeTheyWereCheckedAreNotReplayed)
{
    const QString path = avatarPath();
    ASSERT_EQ(uploadForm(path, "image/png", "60").status, 200);
    // Writes CR- and LF-laden values straight into the row's metadata through SQL, so they never
    // pass the upload checks.
    scene->backend.sql("update storage.objects set metadata = metadata || jsonb_build_object("
                       "'cacheControl', 'max-age=60' || chr(13) || chr(10) || 'Set-Cookie: session=stolen', "
                       "'mimetype', 'image/png' || chr(13) || 'Set-Cookie: session=stolen') "
                       "where bucket_id = 'avatars' and name = '"
                       + path + "'");
    const auto download = scene->http.get("/storage/v1/object/public/avatars/" + path, "-");
    ASSERT_EQ(download.status, 200);
    // Invalid stored values are not cleaned up but replaced outright by no-cache and
    // application/octet-stream.
    EXPECT_EQ(download.header("Cache-Control"), "no-cache");
    EXPECT_EQ(download.header("Content-Type"), "application/octet-stream");
    expectNoInjectedHeader(download);
}
