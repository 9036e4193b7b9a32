/*
 * Sends the desktop app's team administration requests to the web application and reads an
 * organisation's smart filter visibility over the backend's REST interface. Each action builds a
 * JSON body, and post takes the session's access token and exchanges the request. checkStatus
 * turns any unsuccessful status into a MacSettingsError with a user-facing message. The answer
 * body is then decoded or merely checked to be JSON. fetchSmartFilterVisibility reads the
 * organizations table directly instead.
 */
#include "services/directory/MacTeamAdminService.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonView.h"
#include "services/directory/WebAppRequest.h"
#include "services/workspace/MacSettingsError.h"
#include "services/workspace/SingleKeyObject.h"

using zelvor::backend::HttpResponse;

namespace {

const QByteArray teamAdminPostMethod("POST");

Json teamAdminParse(const QByteArray &body)
{
    // Parsing is done without exceptions, and a discarded result is reported as a malformed
    // JsonDecodingError.
    Json json = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (json.is_discarded())
        throw JsonDecodingError(JsonDecodingErrorKind::malformed, {}, "the answer is not JSON");
    return json;
}

Json teamAdminUserIdBody(const QUuid &userId)
{
    // The id is sent upper-case and without braces.
    return singleKeyObject("userId", userId.toString(QUuid::WithoutBraces).toUpper().toStdString());
}

} // namespace

MacTeamAdminService::MacTeamAdminService(zelvor::backend::BackendClient &client) : m_client(client)
{
}

// The checks run in order. A non-positive status means no usable answer, then success returns,
// then 401 gets a fixed message. After that, a string "error" in the body takes precedence over
// the 403 text, and anything else gets the generic message.
void MacTeamAdminService::checkStatus(const HttpResponse &response)
{
    if (response.status <= 0)
        throw MacSettingsError(QStringLiteral("Zelvor returned an invalid response."));
    if (response.isSuccess())
        return;
    if (response.status == 401)
        throw MacSettingsError(
            QStringLiteral("Zelvor would not accept this request from the desktop app. It may need an update."));
    const Json body =
        Json::parse(response.body.constData(), response.body.constData() + response.body.size(), nullptr, false);
    if (body.is_object()) {
        const auto error = body.find("error");
        if (error != body.end() && error->is_string())
            throw MacSettingsError(QString::fromStdString(error->get<std::string>()));
    }
    if (response.status == 403)
        throw MacSettingsError(QStringLiteral("You do not have permission to do that."));
    throw MacSettingsError(QStringLiteral("Zelvor could not complete that request. Please try again."));
}

// An empty answer is accepted. A non-empty one must parse as JSON, but its content is ignored.
void MacTeamAdminService::acceptAnyJson(const QByteArray &body)
{
    if (!body.isEmpty())
        teamAdminParse(body);
}

// Returns nullopt when "newUserId" is absent.
std::optional<QUuid> MacTeamAdminService::decodeResendAnswer(const QByteArray &body)
{
    const Json json = teamAdminParse(body);
    return JsonObjectReader(JsonView(json), TimestampFormat::backendText).optional<QUuid>("newUserId");
}

std::optional<bool> MacTeamAdminService::decodeVisibilityAnswer(const QByteArray &body)
{
    const Json json = teamAdminParse(body);
    return JsonObjectReader(JsonView(json), TimestampFormat::backendText).optional<bool>("ok");
}

Json MacTeamAdminService::visibilityBody(const QString &filterId, bool visible)
{
    // The body is {"visibility": {filterId: visible}}.
    return singleKeyObject("visibility", singleKeyObject(filterId.toStdString(), visible));
}

QCoro::Task<QByteArray> MacTeamAdminService::post(QString path, Json body)
{
    const auto session = co_await m_client.auth().session();
    const std::optional<Json> sent = std::move(body);
    const HttpResponse response =
        co_await WebAppRequest::exchange(m_client, session.accessToken, teamAdminPostMethod, path, sent);
    checkStatus(response);
    co_return response.body;
}

QCoro::Task<> MacTeamAdminService::postUserId(QString path, QUuid userId)
{
    // Named values only around an await: this compiler may destroy a temporary there twice.
    const Json body = teamAdminUserIdBody(userId);
    const QByteArray answer = co_await post(path, body);
    acceptAnyJson(answer);
}

QCoro::Task<> MacTeamAdminService::removeMember(QUuid userId)
{
    const QString path = QStringLiteral("api/team/remove");
    co_await postUserId(path, userId);
}

QCoro::Task<> MacTeamAdminService::removeExternalMember(QUuid userId)
{
    const QString path = QStringLiteral("api/invite/external/remove");
    co_await postUserId(path, userId);
}

QCoro::Task<std::optional<QUuid>> MacTeamAdminService::resendInvite(QUuid userId)
{
    const QString path = QStringLiteral("api/invite/resend");
    const Json body = teamAdminUserIdBody(userId);
    const QByteArray answer = co_await post(path, body);
    co_return decodeResendAnswer(answer);
}

QCoro::Task<std::optional<QUuid>> MacTeamAdminService::resendExternalInvite(QUuid userId)
{
    const QString path = QStringLiteral("api/invite/external/resend");
    const Json body = teamAdminUserIdBody(userId);
    const QByteArray answer = co_await post(path, body);
    co_return decodeResendAnswer(answer);
}

QCoro::Task<std::optional<bool>> MacTeamAdminService::setSmartFilterVisibility(QString filterId, bool visible)
{
    const QString path = QStringLiteral("api/team/smart-filter-visibility");
    const Json body = visibilityBody(filterId, visible);
    const QByteArray answer = co_await post(path, body);
    co_return decodeVisibilityAnswer(answer);
}

// Returns an empty map when no organisation matches or the row has no visibility map. Only the
// first row is read.
QCoro::Task<QMap<QString, bool>> MacTeamAdminService::fetchSmartFilterVisibility(QString organizationName)
{
    auto query = m_client.from(QStringLiteral("organizations"));
    query.select(QStringLiteral("smart_filter_visibility")).eq(QStringLiteral("name"), organizationName).limit(1);
    const auto response = co_await m_client.rest().execute(query);
    const auto maps = response.rows([](const JsonView &row) {
        return JsonObjectReader(row, TimestampFormat::backendText)
            .optional<QMap<QString, bool>>("smart_filter_visibility")
            .value_or(QMap<QString, bool>{});
    });
    if (maps.empty())
        co_return QMap<QString, bool>{};
    co_return maps.front();
}
