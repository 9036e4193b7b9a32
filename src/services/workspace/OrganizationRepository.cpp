/*
 * Reads one organisation row by exact name and renames the organisation through the
 * rename_organization procedure on the shared backend client. The rename answer goes to
 * OrganizationRenameOutcome, so a refusal arrives as a value and only request or decoding failures
 * throw.
 */
#include "services/workspace/OrganizationRepository.h"

#include "platform/backend/BackendClient.h"

OrganizationRepository::OrganizationRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<std::optional<Organization>> OrganizationRepository::fetchOrganization(QString name)
{
    auto query = m_client.from(QStringLiteral("organizations"));
    // limit(1) caps the response at one row, so the result is that row or none.
    query.select().eq(QStringLiteral("name"), name).limit(1);
    const auto response = co_await m_client.rest().execute(query);
    const auto rows = response.rows([](const JsonView &row) { return Organization::fromJson(row); });
    if (rows.empty())
        co_return std::nullopt;
    co_return rows.front();
}

QCoro::Task<OrganizationRenameOutcome> OrganizationRepository::renameOrganization(QString currentName, QString newName)
{
    Json parameters = Json::object();
    parameters["p_current_name"] = currentName.toStdString();
    parameters["p_new_name"] = newName.toStdString();
    // The parameter keys must match the procedure's argument names exactly.
    const auto response = co_await m_client.rest().rpc(QStringLiteral("rename_organization"), std::move(parameters));
    co_return OrganizationRenameOutcome::fromResponse(response.body);
}
