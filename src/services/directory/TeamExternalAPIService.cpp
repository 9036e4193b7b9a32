/*
 * Calls the web application's invitation endpoints and turns their answers into model values.
 * Every call goes through send, which reads the session, sends through WebAppRequest::send and
 * parses the answer as JSON. The public decoders then map that JSON, the lists through
 * decodeArray, which rejects the whole list at its first bad element. Errors from the session, the
 * transport, the parse and decoding all reach the caller.
 */
#include "services/directory/TeamExternalAPIService.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "services/directory/WebAppRequest.h"

namespace {

// Named methods: a string literal inside a co_await expression trips this compiler.
const QByteArray getMethod("GET");
const QByteArray externalPostMethod("POST");
const QString profilesPath = QStringLiteral("api/invite/external/profiles");
const QString listPath = QStringLiteral("api/invite/external/list");
const QString invitingPath = QStringLiteral("api/invite/external/inviting-organizations");

// A missing, null or non-array key each throws its own JsonDecodingError kind naming the key. An
// element's error is wrapped first with its index and then with the key, so a bad third element of
// "members" is reported at index 2 inside "members".
template <typename Element, typename Decode>
QList<Element> decodeArray(const JsonView &body, std::string_view key, Decode decode)
{
    const JsonObjectReader r(body, TimestampFormat::backendText);
    const std::optional<JsonView> array = r.find(key);
    if (!array)
        throw JsonDecodingError(JsonDecodingErrorKind::missingKey, std::string(key), "required key is missing");
    if (array->isNull())
        throw JsonDecodingError(JsonDecodingErrorKind::nullValue, std::string(key), "required key is null");
    if (!array->isArray())
        throw JsonDecodingError(JsonDecodingErrorKind::wrongType, std::string(key), "expected an array");
    QList<Element> elements;
    elements.reserve(static_cast<qsizetype>(array->size()));
    size_t index = 0;
    for (const JsonView element : array->arrayElements()) {
        try {
            elements.append(decode(element));
        } catch (const JsonDecodingError &error) {
            throw error.insideIndex(index).insideKey(key);
        }
        ++index;
    }
    return elements;
}

// Only "id" is required; each optional field left out by the server stays empty.
Profile externalProfile(const JsonView &element)
{
    const JsonObjectReader r(element, TimestampFormat::backendText);
    Profile profile;
    profile.id = r.required<QUuid>("id");
    profile.name = r.optional<QString>("name");
    profile.email = r.optional<QString>("email");
    profile.avatar = r.optional<QString>("avatar");
    profile.role = r.optional<Profile::Role>("role");
    profile.organizationName = r.optional<QString>("organizationName");
    profile.status = r.optional<Profile::Status>("status");
    return profile;
}

} // namespace

TeamExternalAPIService::TeamExternalAPIService(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<Json> TeamExternalAPIService::send(QByteArray method, QString path, std::optional<Json> body)
{
    // The session is read on every call, so no token is kept between requests.
    const auto session = co_await m_client.auth().session();
    const QByteArray answer = co_await WebAppRequest::send(m_client, session.accessToken, method, path, body);
    co_return WebAppRequest::parse(answer);
}

QCoro::Task<std::optional<InvitedMember>> TeamExternalAPIService::invite(QString email, TeamInviteKind kind)
{
    // The kind only chooses the path; both kinds send the same body holding just the email.
    const QString path =
        kind == TeamInviteKind::internalMember ? QStringLiteral("api/invite") : QStringLiteral("api/invite/external");
    Json body{{"email", email.toStdString()}};
    const Json answer = co_await send(externalPostMethod, path, std::move(body));
    co_return decodeInviteResponse(answer);
}

QCoro::Task<QList<Profile>> TeamExternalAPIService::fetchExternalProfiles()
{
    co_return decodeExternalProfiles(co_await send(getMethod, profilesPath));
}

QCoro::Task<QList<TeamExternalMember>> TeamExternalAPIService::fetchExternalMembers()
{
    co_return decodeExternalMembers(co_await send(getMethod, listPath));
}

QCoro::Task<QList<InvitingOrganization>> TeamExternalAPIService::fetchInvitingOrganizations()
{
    co_return decodeInvitingOrganizations(co_await send(getMethod, invitingPath));
}

QCoro::Task<> TeamExternalAPIService::respondToInvitingOrganization(QString organizationName,
                                                                    InvitingOrganizationAction action)
{
    // The action goes out as its rawValue text.
    Json body{{"organizationName", organizationName.toStdString()}, {"action", rawValue(action).toStdString()}};
    // Any well-formed JSON answer will do; its content is not read.
    co_await send(externalPostMethod, invitingPath, std::move(body));
}

// A missing or null "user" means nobody was invited and is not an error. A "user" that is present
// but malformed throws, with "user" added to the error's path.
std::optional<InvitedMember> TeamExternalAPIService::decodeInviteResponse(const Json &body)
{
    const JsonObjectReader r(body, TimestampFormat::backendText);
    const std::optional<JsonView> user = r.find("user");
    if (!user || user->isNull())
        return std::nullopt;
    try {
        return InvitedMember::fromJson(*user);
    } catch (const JsonDecodingError &error) {
        throw error.insideKey("user");
    }
}

QList<Profile> TeamExternalAPIService::decodeExternalProfiles(const Json &body)
{
    return decodeArray<Profile>(body, "profiles", externalProfile);
}

QList<TeamExternalMember> TeamExternalAPIService::decodeExternalMembers(const Json &body)
{
    return decodeArray<TeamExternalMember>(body, "members", TeamExternalMember::fromJson);
}

QList<InvitingOrganization> TeamExternalAPIService::decodeInvitingOrganizations(const Json &body)
{
    return decodeArray<InvitingOrganization>(body, "organizations", InvitingOrganization::fromJson);
}
