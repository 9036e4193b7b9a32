/*
 * Drives the local backend's HTTP gateway from tests. The constructor reads the gateway URL, the
 * two keys, the JWT secret and the storage folder from a settings.json in the folder an
 * environment variable names, and every later call uses those fields. request builds the HTTP call
 * and blocks on its own event loop until the reply ends. get and post wrap it, signIn and
 * createUser chain posts to the auth endpoints, and signToken mints tokens with the same secret
 * the gateway checks.
 */
#include "GatewayTestClient.h"

#include "Jwt.h"
#include "support/QtTestApp.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>

#include <stdexcept>

namespace {

} // namespace

GatewayTestClient::GatewayTestClient()
{
    // Qt's network and JSON classes below need an application object, so it is made before any of
    // them.
    ensureQtApp();
    const QString dir = qEnvironmentVariable("ZELVOR_TEST_BACKEND_DIR");
    QFile file(dir + QStringLiteral("/settings.json"));
    // An unset folder variable gives an empty prefix, so the open looks for /settings.json and the
    // message shows an empty folder.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no settings.json in ZELVOR_TEST_BACKEND_DIR (" + dir.toStdString() + ")");
    // Invalid JSON is not refused here: fromJson gives a null document whose object() is empty, so
    // every field below becomes empty.
    const QJsonObject s = QJsonDocument::fromJson(file.readAll()).object();
    url = s.value("url").toString();
    anonKey = s.value("anon_key").toString();
    serviceKey = s.value("service_role_key").toString();
    jwtSecret = s.value("jwt_secret").toString().toUtf8();
    storageDir = s.value("storage_dir").toString();
}

GatewayTestClient::Response GatewayTestClient::request(const QByteArray &method, const QString &path,
                                                       const QByteArray &body, const Headers &headers,
                                                       const QString &bearer, bool withApiKey) const
{
    // One manager, made on the first call and never deleted, serves every client and every request
    // in the process.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    QNetworkRequest req(QUrl(url + path));
    // The apikey header always carries the anon key, even when the bearer is the service key, as
    // in createUser.
    if (withApiKey)
        req.setRawHeader("apikey", anonKey.toUtf8());
    if (bearer != QLatin1String("-"))
        req.setRawHeader("Authorization", "Bearer " + (bearer.isEmpty() ? anonKey : bearer).toUtf8());
    // Content-Type is only set when there is a body, so GET and HEAD go without it.
    if (!body.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // Extra headers are applied last, so one named apikey or Authorization replaces the value set
    // above.
    for (const auto &[name, value] : headers)
        req.setRawHeader(name, value);
    // A HEAD sent as a custom verb would wait for the body its Content-Length announces.
    QNetworkReply *reply = method == "HEAD" ? manager->head(req) : manager->sendCustomRequest(req, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply never finishes, the timer ends the wait after 30 seconds. The status attribute
    // is then unset and toInt gives 0, so createUser's check for 200 fails.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    Response response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    // Names are lower-cased to match Response::header. For a name the reply repeats, insert keeps
    // only the last value.
    for (const auto &[name, value] : reply->rawHeaderPairs())
        response.headers.insert(name.toLower(), value);
    reply->deleteLater();
    return response;
}

GatewayTestClient::Response GatewayTestClient::get(const QString &path, const QString &bearer,
                                                   const Headers &headers) const
{
    return request("GET", path, {}, headers, bearer);
}

GatewayTestClient::Response GatewayTestClient::post(const QString &path, const QJsonDocument &body,
                                                    const QString &bearer, const Headers &headers) const
{
    return request("POST", path, body.toJson(QJsonDocument::Compact), headers, bearer);
}

GatewayTestClient::Response GatewayTestClient::signIn(const QString &email, const QString &password) const
{
    // A password grant. On success its body holds access_token and refresh_token, which createUser
    // reads.
    return post(QStringLiteral("/auth/v1/token?grant_type=password"),
                QJsonDocument(QJsonObject{{"email", email}, {"password", password}}));
}

GatewayTestClient::User GatewayTestClient::createUser(const QString &name) const
{
    User user;
    // The first 12 characters of a UUID without braces, such as 1b4e28ba-2fa1, make each address
    // distinct, so repeated runs against the same database do not reuse one.
    const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces).left(12);
    user.email = QStringLiteral("user-%1@tests.zelvor.test").arg(tag);
    user.password = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The account is made through the admin endpoint with the service key as bearer and
    // email_confirm set, so the password sign-in below works at once. Any status but 200 throws
    // with the server's body.
    const auto created = post(QStringLiteral("/auth/v1/admin/users"),
                              QJsonDocument(QJsonObject{{"email", user.email},
                                                        {"password", user.password},
                                                        {"email_confirm", true},
                                                        {"user_metadata", QJsonObject{{"name", name}}}}),
                              serviceKey);
    if (created.status != 200)
        throw std::runtime_error("admin user creation failed: " + created.body.toStdString());
    user.id = created.object().value("id").toString();
    const auto session = signIn(user.email, user.password);
    if (session.status != 200)
        throw std::runtime_error("sign-in failed: " + session.body.toStdString());
    // A missing field in the sign-in answer leaves an empty string rather than throwing.
    user.accessToken = session.object().value("access_token").toString();
    user.refreshToken = session.object().value("refresh_token").toString();
    return user;
}

QString GatewayTestClient::signToken(const QJsonObject &claims) const
{
    // A token is made of base64url segments joined by dots, so Latin-1 conversion keeps it
    // unchanged.
    return QString::fromLatin1(Jwt(jwtSecret).sign(claims));
}
