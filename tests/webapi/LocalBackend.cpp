/*
 * Test access to a local backend fixture whose settings file sits in the directory named by
 * ZELVOR_TEST_BACKEND_DIR. The constructor reads the URL and keys from that file; `request` sends
 * one HTTP call and blocks in a local event loop until it finishes. The users, organisations,
 * projects and tasks are made through the admin auth endpoint or as SQL run by psql through the
 * repository's pg.sh script. Each helper makes its names and ids unique with a fresh UUID, and
 * every failed step throws std::runtime_error.
 */
#include "LocalBackend.h"

#include "support/QtTestApp.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QUuid>

#include <stdexcept>

namespace {

} // namespace

// Throws when the variable is unset or the file cannot be opened, so a test stops before any
// request goes out.
LocalBackend::LocalBackend()
{
    ensureQtApp();
    dataDir = qEnvironmentVariable("ZELVOR_TEST_BACKEND_DIR");
    QFile file(dataDir + QStringLiteral("/settings.json"));
    if (dataDir.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the local backend's settings.json is not readable; is the fixture running?");
    const QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    url = settings.value("url").toString();
    // The websocket URL is the HTTP URL with its scheme swapped.
    wsUrl = QString(url).replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    anonKey = settings.value("anon_key").toString();
    serviceKey = settings.value("service_role_key").toString();
    jwtSecret = settings.value("jwt_secret").toString().toUtf8();
}

LocalBackend::Response LocalBackend::request(const QByteArray &method, const QString &path, const QByteArray &body,
                                             const QString &bearer, bool withApiKey) const
{
    // Created on the first call and shared by every later request from any instance.
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    QNetworkRequest request(QUrl(url + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    if (withApiKey)
        request.setRawHeader("apikey", anonKey.toUtf8());
    QNetworkReply *reply = network->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until the reply finishes, with no timeout.
    loop.exec();
    Response response;
    // A reply without an HTTP status, such as a refused connection, gives status 0.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    reply->deleteLater();
    return response;
}

LocalBackend::Response LocalBackend::post(const QString &path, const QJsonObject &body, const QString &bearer) const
{
    return request("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), bearer);
}

QString LocalBackend::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString LocalBackend::createOrganization() const
{
    // A fresh UUID keeps the name unique, and the slug is the name lower-cased with the space
    // turned into a dash.
    const QString name = QStringLiteral("Test ") + newId();
    sql(QStringLiteral("insert into public.organizations (name, slug) values ('%1', '%2')")
            .arg(name, name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'))));
    return name;
}

// Creates a confirmed user with the service key, so the password grant works straight away. It
// then signs in to fill the access token and throws if either step fails.
LocalBackend::User LocalBackend::createUser(const QString &name, const QString &organization, const QString &role) const
{
    User user;
    user.email = QStringLiteral("test-%1@example.com").arg(newId());
    user.password = newId();
    // The organisation goes into the metadata only when one is given.
    QJsonObject metadata{{"name", name}, {"role", role}};
    if (!organization.isEmpty())
        metadata.insert("organization_name", organization);
    const Response created = request("POST", QStringLiteral("/auth/v1/admin/users"),
                                     QJsonDocument(QJsonObject{{"email", user.email},
                                                               {"password", user.password},
                                                               {"email_confirm", true},
                                                               {"user_metadata", metadata}})
                                         .toJson(),
                                     serviceKey, true);
    if (created.status != 200)
        throw std::runtime_error("creating a user failed: " + created.body.toStdString());
    user.id = created.object().value("id").toString();
    user.accessToken = signIn(user.email, user.password);
    return user;
}

// Password grant with the anon key; returns the session's access token and throws on any status
// but 200.
QString LocalBackend::signIn(const QString &email, const QString &password) const
{
    const Response session =
        request("POST", QStringLiteral("/auth/v1/token?grant_type=password"),
                QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson(), anonKey, true);
    if (session.status != 200)
        throw std::runtime_error("signing in failed: " + session.body.toStdString());
    return session.object().value("access_token").toString();
}

// A personal project is named "__personal__"; any other is "Project " plus its id. Either has the
// given member as its only member.
QString LocalBackend::createProject(const QString &organization, const QString &memberId, bool personal) const
{
    const QString id = newId();
    sql(QStringLiteral("insert into public.projects (id, name, organization_name, member_ids, is_personal) "
                       "values ('%1', '%2', '%3', array['%4'::uuid], %5)")
            .arg(id, personal ? QStringLiteral("__personal__") : QStringLiteral("Project ") + id, organization,
                 memberId, personal ? QStringLiteral("true") : QStringLiteral("false")));
    return id;
}

QString LocalBackend::createTask(const QString &projectId, const QString &title) const
{
    const QString id = newId();
    sql(QStringLiteral("insert into public.tasks (id, title, project_id) values ('%1', '%2', '%3')")
            .arg(id, title, projectId));
    return id;
}

// Runs one statement through psql, waiting up to 30 seconds. -A, -t and -q give bare unaligned
// rows, so the trimmed output is the plain result; a nonzero exit throws with psql's error text.
QString LocalBackend::sql(const QString &statement) const
{
    QProcess psql;
    psql.start(QStringLiteral("bash"),
               {QStringLiteral(ZELVOR_SOURCE_DIR "/backend/pg/pg.sh"), QStringLiteral("psql"), dataDir,
                QStringLiteral("-Atqc"), statement});
    psql.waitForFinished(30000);
    if (psql.exitCode() != 0)
        throw std::runtime_error("psql failed: " + psql.readAllStandardError().toStdString());
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}
