/*
 * Implements the shared fixture. SetUpTestSuite builds, once per program, an organisation with a
 * random suffix, its owner, a member, a pending and an expired person, then signs the owner and
 * member in; the static clients it leaves in place serve every later test. People are made through
 * the auth admin endpoint with the service-role key. The owner is created without an organisation
 * and given it, with the pm role, by a direct profile update. The row helpers build queries on the
 * service client, so SetUpTestSuite must have run before any of them.
 */
#include "WorkspaceBackendFixture.h"

#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "support/EventLoopWait.h"
#include "support/QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <stdexcept>

using namespace zelvor::testing;
using zelvor::backend::Returning;

std::unique_ptr<zelvor::backend::BackendClient> WorkspaceBackendTest::s_owner;
std::unique_ptr<zelvor::backend::BackendClient> WorkspaceBackendTest::s_member;
std::unique_ptr<zelvor::backend::BackendClient> WorkspaceBackendTest::s_service;
QString WorkspaceBackendTest::s_organization;
QUuid WorkspaceBackendTest::s_ownerId;
QUuid WorkspaceBackendTest::s_memberId;
QUuid WorkspaceBackendTest::s_pendingId;
QUuid WorkspaceBackendTest::s_expiredId;

namespace {

// The admin endpoint of the auth service, which only the service role may call.
QByteArray postAsService(const QString &path, const Json &body)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(DemoBackend::url().toString() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("apikey", DemoBackend::serviceRoleKey());
    request.setRawHeader("Authorization", "Bearer " + DemoBackend::serviceRoleKey());
    QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
    // Blocks on a local event loop until the reply finishes. Any status other than 200 throws with
    // the response body, so createPerson never parses an error body as a user.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status != 200)
        throw std::runtime_error("admin request failed: " + answer.toStdString());
    return answer;
}

} // namespace

const QString &WorkspaceBackendTest::password()
{
    // Made once per process from a random UUID and then reused, so every test person has the same
    // password and signIn can be given it later.
    static const QString generated = UuidText::lower(QUuid::createUuid());
    return generated;
}

QString WorkspaceBackendTest::unique(const QString &prefix)
{
    // Adds a space and the first 8 characters of a lowercase random UUID, e.g. "Workspace Tests"
    // followed by 8 hex digits.
    return prefix + u' ' + UuidText::lower(QUuid::createUuid()).left(8);
}

QString WorkspaceBackendTest::uniqueEmail(const QString &prefix)
{
    // The first 12 characters of a lowercase UUID include its first hyphen, giving addresses like
    // owner-<8 hex>-<3 hex>@workspace.test.
    return prefix + u'-' + UuidText::lower(QUuid::createUuid()).left(12) + QStringLiteral("@workspace.test");
}

QUuid WorkspaceBackendTest::createPerson(const QString &name, const std::optional<QString> &organization,
                                         const QString &email, const QString &personPassword)
{
    Json metadata = Json::object();
    metadata["name"] = name.toStdString();
    // The name is always sent; the organisation only when one is given.
    if (organization)
        metadata["organization_name"] = organization->toStdString();
    const Json body = {{"email", email.toStdString()},
                       {"password", personPassword.toStdString()},
                       {"email_confirm", true},
                       {"user_metadata", metadata}};
    const Json user = Json::parse(postAsService(QStringLiteral("/auth/v1/admin/users"), body).toStdString());
    // at() throws if the admin reply has no id.
    return QUuid::fromString(QString::fromStdString(user.at("id").get<std::string>()));
}

std::unique_ptr<zelvor::backend::BackendClient> WorkspaceBackendTest::unreachableClient()
{
    // The Qt application is made to exist before the client is built.
    ensureQtApp();
    return std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:1")), "key",
                                                  QUrl(QStringLiteral("http://127.0.0.1:1"))},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
}

std::unique_ptr<zelvor::backend::BackendClient> WorkspaceBackendTest::signIn(const QString &email,
                                                                             const QString &personPassword)
{
    auto client = DemoBackend::client();
    // Blocks until the password sign-in finishes; a failed sign-in propagates out of run, and the
    // returned client carries the session.
    run(client->auth().signInWithPassword(email, personPassword));
    return client;
}

void WorkspaceBackendTest::SetUpTestSuite()
{
    // The statics outlive a suite, so a later suite deriving from this fixture reuses the same
    // organisation and people instead of making new ones.
    if (s_service)
        return;
    s_service = DemoBackend::service();
    s_organization = unique(QStringLiteral("Workspace Tests"));

    const QString ownerEmail = uniqueEmail(QStringLiteral("owner"));
    // The owner must exist first, because the organisation row records its id in created_by.
    s_ownerId = createPerson(QStringLiteral("Olivia Owner"), std::nullopt, ownerEmail, password());
    insertRow(QStringLiteral("organizations"),
              {{"name", s_organization.toStdString()},
               {"slug", UuidText::lower(QUuid::createUuid()).toStdString()},
               {"created_by", UuidText::lowerUtf8(s_ownerId)},
               {"check_ins_enabled", true}});
    updateRows(QStringLiteral("profiles"), QStringLiteral("id"), UuidText::lower(s_ownerId),
               {{"organization_name", s_organization.toStdString()}, {"role", "pm"}});

    const QString memberEmail = uniqueEmail(QStringLiteral("member"));
    s_memberId = createPerson(QStringLiteral("Milo Member"), s_organization, memberEmail, password());
    s_pendingId = createPerson(QStringLiteral("Penny Pending"), s_organization, uniqueEmail(QStringLiteral("pending")),
                               password());
    // Pending and expired are set on the profiles after creation; these two people are never
    // signed in.
    updateRows(QStringLiteral("profiles"), QStringLiteral("id"), UuidText::lower(s_pendingId), {{"status", "pending"}});
    s_expiredId = createPerson(QStringLiteral("Evan Expired"), s_organization, uniqueEmail(QStringLiteral("expired")),
                               password());
    updateRows(QStringLiteral("profiles"), QStringLiteral("id"), UuidText::lower(s_expiredId), {{"status", "expired"}});

    // Sign-in comes last, after every profile change is in place.
    s_owner = signIn(ownerEmail, password());
    s_member = signIn(memberEmail, password());
}

Json WorkspaceBackendTest::insertRow(const QString &table, Json row)
{
    auto query = s_service->from(table);
    // Returning the representation with single() yields the inserted row as one object, which is
    // where notify reads the new id from.
    query.insert(std::move(row)).returning(Returning::Representation).select().single();
    return run(s_service->rest().execute(query)).body.toJson();
}

void WorkspaceBackendTest::updateRows(const QString &table, const QString &column, const QString &value, Json patch)
{
    auto query = s_service->from(table);
    // Minimal returning asks for no body, since callers only need the update to succeed.
    query.update(std::move(patch)).eq(column, value).returning(Returning::Minimal);
    run(s_service->rest().execute(query));
}

std::optional<Json> WorkspaceBackendTest::rowOf(const QString &table, const QString &column, const QString &value)
{
    auto query = s_service->from(table);
    query.select().eq(column, value);
    const Json rows = run(s_service->rest().execute(query)).body.toJson();
    // A non-array or empty result gives nullopt; when several rows match, only the first is
    // returned.
    if (!rows.is_array() || rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<Json> WorkspaceBackendTest::rowOf(const QString &table, const QUuid &id)
{
    // Ids are matched as lowercase text.
    return rowOf(table, QStringLiteral("id"), UuidText::lower(id));
}

bool WorkspaceBackendTest::eventually(const std::function<bool()> &condition)
{
    return zelvor::testing::waitUntil(condition);
}
