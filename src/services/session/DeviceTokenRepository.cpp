/*
 * Registers and unregisters this device's push token with the web app. Both paths build the same
 * JSON payload from the token and the application's identity. send then reads the current session,
 * checks that it still belongs to the expected account, and sends the request with that session's
 * own bearer token. A non-success answer becomes an error carrying the server's "error" text when
 * it has one.
 */
#include "services/session/DeviceTokenRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendTransport.h"
#include "platform/backend/WebAppClient.h"
#include "platform/foundation/ApplicationIdentity.h"
#include "services/session/DeviceTokenRepositoryError.h"

#include <QCoreApplication>
#include <QSysInfo>

using zelvor::backend::BackendTransport;
using zelvor::backend::HttpRequestDescription;

namespace {

QString applicationIdentifier()
{
    return ApplicationIdentity::identifier();
}

} // namespace

nlohmann::ordered_json DeviceTokenRepository::Payload::toJson() const
{
    // ordered_json keeps the keys in insertion order, so the body reads token, platform, bundleId,
    // the optional fields, then environment.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["token"] = token.toStdString();
    json["platform"] = platform.toStdString();
    json["bundleId"] = bundleId.toStdString();
    // Absent optional fields are left out of the body entirely rather than sent as null.
    if (appVersion)
        json["appVersion"] = appVersion->toStdString();
    if (deviceName)
        json["deviceName"] = deviceName->toStdString();
    json["environment"] = environment.toStdString();
    return json;
}

DeviceTokenRepository::DeviceTokenRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

DeviceTokenRepository::Payload DeviceTokenRepository::makePayload(const QString &token)
{
    const QString bundleId = applicationIdentifier();
    // An empty identifier throws while the payload is built, before any request is sent.
    if (bundleId.isEmpty())
        throw DeviceTokenRepositoryError::missingBundleIdentifier();
    Payload payload;
    payload.token = token;
    payload.platform = QStringLiteral("linux");
    payload.bundleId = bundleId;
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        payload.appVersion = version;
    if (const QString host = QSysInfo::machineHostName(); !host.isEmpty())
        payload.deviceName = host;
    payload.environment = QStringLiteral("production");
    return payload;
}

HttpRequestDescription DeviceTokenRepository::makeRequest(const QUrl &webAppBaseUrl, const QByteArray &method,
                                                          const QString &accessToken, const Payload &payload)
{
    HttpRequestDescription spec;
    spec.method = method;
    spec.url = zelvor::backend::WebAppClient::endpointUrl(webAppBaseUrl, QString::fromLatin1(endpointPath));
    spec.setHeader("Accept", "application/json");
    spec.setHeader("Content-Type", "application/json");
    // The bearer header is set here from the caller's token rather than left to the transport.
    spec.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
    spec.body = QByteArray::fromStdString(payload.toJson().dump());
    return spec;
}

QString DeviceTokenRepository::errorMessage(const QByteArray &body)
{
    // Parsing with exceptions turned off yields a discarded value on malformed JSON. That value is
    // not an object, so any unreadable body gets the generic message.
    const auto json = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (json.is_object()) {
        const auto found = json.find("error");
        if (found != json.end() && found->is_string())
            return QString::fromStdString(found->get<std::string>());
    }
    return QStringLiteral("Device token request failed");
}

QCoro::Task<void> DeviceTokenRepository::registerToken(QString token, QUuid expectedUserId)
{
    co_await send(makePayload(token), "POST", expectedUserId);
}

QCoro::Task<void> DeviceTokenRepository::unregisterToken(QString token, QUuid expectedUserId)
{
    // Unregistering sends the same payload with DELETE, so the body identifies the token to
    // remove.
    co_await send(makePayload(token), "DELETE", expectedUserId);
}

QCoro::Task<void> DeviceTokenRepository::send(Payload payload, QByteArray method, QUuid expectedUserId)
{
    // The client outlives every repository; the repository itself may go while we wait.
    zelvor::backend::BackendClient &client = m_client;
    const auto session = co_await client.auth().session();
    // A session for another account means the user changed while waiting, so nothing is sent for
    // the wrong account.
    if (session.user.id != expectedUserId)
        throw DeviceTokenRepositoryError::sessionChanged();
    // The token of the session just checked, not whatever the client holds by the time of sending.
    HttpRequestDescription spec = makeRequest(client.endpoints().webAppBaseUrl, method, session.accessToken, payload);
    const auto response = co_await client.transport().send(std::move(spec), BackendTransport::Authorization::AsGiven);
    // Status 0 is reported as an invalid response, separately from an error the server answered
    // with.
    if (response.status == 0)
        throw DeviceTokenRepositoryError::invalidResponse();
    if (response.isSuccess())
        co_return;
    throw DeviceTokenRepositoryError::server(errorMessage(response.body));
}
