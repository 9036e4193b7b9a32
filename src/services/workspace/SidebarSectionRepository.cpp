/*
 * Reads the sidebar sections the user can see through an RPC, and writes rows of
 * "sidebar_sections" through the shared client. Creation inserts a row and decodes the stored row
 * the backend returns. Every update goes through updateSection as a partial patch filtered by id,
 * and deletion is filtered the same way. Both hand their query to SingleRowWrite, so they throw
 * WorkspaceWriteError with sectionChange or sectionDeletion unless exactly one row changed.
 */
#include "services/workspace/SidebarSectionRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonValue.h"
#include "services/workspace/SingleKeyObject.h"
#include "services/workspace/SingleRowWrite.h"

using zelvor::backend::Returning;

namespace {

const QString sections = QStringLiteral("sidebar_sections");

// A named function, so it can be passed to response.row as the row decoder.
SidebarSection decodeSection(const JsonView &row)
{
    return SidebarSection::fromJson(row);
}

} // namespace

SidebarSectionRepository::SidebarSectionRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<SidebarSection>> SidebarSectionRepository::fetchSections(zelvor::async::CancellationToken token)
{
    // The RPC takes no arguments and no row count is requested. The token is passed on so the
    // caller can cancel the request.
    const auto response = co_await m_client.rest().rpc(QStringLiteral("get_accessible_sidebar_sections"),
                                                       nlohmann::ordered_json::object(),
                                                       zelvor::backend::CountMethod::None, std::move(token));
    co_return response.listOf<SidebarSection>();
}

QCoro::Task<SidebarSection> SidebarSectionRepository::createSection(QString organizationName, QString label,
                                                                    qint64 position)
{
    Json row = Json::object();
    row["organization_name"] = organizationName.toStdString();
    row["label"] = label.toStdString();
    row["position"] = position;
    row["project_ids"] = Json::array();
    auto query = m_client.from(sections);
    // The inserted row is asked back as a single object, so fields the backend fills in, such as
    // the id, reach the caller.
    query.insert(std::move(row)).returning(Returning::Representation).select().single();
    const auto response = co_await m_client.rest().execute(query);
    co_return response.row(decodeSection);
}

// The patch carries only the keys being changed. The other columns of the row are left as stored.
QCoro::Task<void> SidebarSectionRepository::updateSection(QString id, Json patch)
{
    auto query = m_client.from(sections);
    query.update(std::move(patch)).eq(QStringLiteral("id"), id);
    co_await SingleRowWrite::send(m_client, std::move(query), WorkspaceWriteError::Kind::sectionChange);
}

QCoro::Task<void> SidebarSectionRepository::updateProjectIds(QString id, QList<QString> projectIds)
{
    // The ids are sent as one JSON array under "project_ids".
    co_await updateSection(id,
                           singleKeyObject("project_ids", encodeJsonList(projectIds, TimestampFormat::backendText)));
}

QCoro::Task<void> SidebarSectionRepository::updateLabel(QString id, QString label)
{
    co_await updateSection(id, singleKeyObject("label", label.toStdString()));
}

QCoro::Task<void> SidebarSectionRepository::updatePosition(QString id, qint64 position)
{
    co_await updateSection(id, singleKeyObject("position", position));
}

QCoro::Task<void> SidebarSectionRepository::deleteSection(QString id)
{
    auto query = m_client.from(sections);
    query.remove().eq(QStringLiteral("id"), id);
    co_await SingleRowWrite::send(m_client, std::move(query), WorkspaceWriteError::Kind::sectionDeletion);
}
