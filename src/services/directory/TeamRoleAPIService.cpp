/*
 * Builds the role-change body and posts it with a freshly read session token. The only checks on
 * the answer are that it is a 2xx and that it parses as JSON.
 */
#include "services/directory/TeamRoleAPIService.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/WebAppRequest.h"

namespace {

const QByteArray rolePostMethod("POST");
const QString updateRolePath = QStringLiteral("api/team/update-role");

} // namespace

TeamRoleAPIService::TeamRoleAPIService(zelvor::backend::BackendClient &client) : m_client(client)
{
}

Json TeamRoleAPIService::roleBody(const QUuid &userId, Profile::Role role)
{
    // Every role other than pm is sent as "member".
    return Json{{"userId", UuidText::upperUtf8(userId)}, {"role", role == Profile::Role::pm ? "pm" : "member"}};
}

QCoro::Task<> TeamRoleAPIService::updateRole(QUuid userId, Profile::Role role)
{
    // A failed session read is thrown before any request is made.
    const auto session = co_await m_client.auth().session();
    Json body = roleBody(userId, role);
    const QByteArray answer =
        co_await WebAppRequest::send(m_client, session.accessToken, rolePostMethod, updateRolePath, std::move(body));
    // Any well-formed JSON answer will do; its content is not read.
    WebAppRequest::parse(answer);
}
