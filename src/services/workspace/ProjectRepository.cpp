#include "services/workspace/ProjectRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonValue.h"
#include "platform/foundation/UuidText.h"
#include "services/workspace/ProjectPayloads.h"
#include "services/workspace/SingleKeyObject.h"

#include <algorithm>
#include <tuple>

using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;

namespace {

const QString projects = QStringLiteral("projects");

Project decodeProject(const JsonView &row)
{
    return Project::fromJson(row);
}

bool isOwnedBy(const Project &project, const QUuid &ownerId)
{
    return project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == ownerId;
}

int bucketRank(const Project &project)
{
    return (project.isArchived.value_or(false) ? 2 : 0) + (project.isPersonal.value_or(false) ? 0 : 1);
}

} // namespace

ProjectRepository::ProjectRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<Project>> ProjectRepository::fetchActiveProjects()
{
    auto query = m_client.from(projects);
    query.select()
        .eq(QStringLiteral("is_archived"), false)
        .order(QStringLiteral("created_at"), SortDirection::Descending);
    co_return (co_await m_client.rest().execute(query)).listOf<Project>();
}

QCoro::Task<QList<Project>> ProjectRepository::fetchTeamProjects()
{
    auto query = m_client.from(projects);
    query.select().eq(QStringLiteral("is_personal"), false).order(QStringLiteral("name"), SortDirection::Ascending);
    co_return (co_await m_client.rest().execute(query)).listOf<Project>();
}

QCoro::Task<QList<Project>> ProjectRepository::searchProjects(QString query, int limit)
{
    const std::optional<SearchTextFilter> filter = ProjectPayloads::searchFilter(query);
    if (!filter)
        co_return QList<Project>{};
    auto request = m_client.from(projects);
    request.select().eq(QStringLiteral("is_archived"), false).eq(QStringLiteral("is_personal"), false);
    if (filter->kind == SearchTextFilter::Kind::imatch)
        request.imatch(QStringLiteral("name"), filter->pattern);
    else
        request.ilike(QStringLiteral("name"), filter->pattern);
    request.order(QStringLiteral("name"), SortDirection::Ascending).limit(limit);
    co_return (co_await m_client.rest().execute(request)).listOf<Project>();
}

QCoro::Task<Project> ProjectRepository::fetchProject(QUuid id)
{
    auto query = m_client.from(projects);
    query.select().eq(QStringLiteral("id"), id).single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProject);
}

QCoro::Task<std::optional<Project>> ProjectRepository::fetchPersonalTaskBucket(QUuid ownerId)
{
    auto query = m_client.from(projects);
    query.select()
        .eq(QStringLiteral("name"), ProjectPayloads::personalTaskBucketName)
        .contains(QStringLiteral("member_ids"), {zelvor::backend::FilterValue(ownerId)});
    const QList<Project> rows = (co_await m_client.rest().execute(query)).listOf<Project>();
    // The backend matches the owner anywhere in the list; only the first member owns a bucket.
    QList<Project> owned;
    for (const Project &project : rows) {
        if (isOwnedBy(project, ownerId))
            owned.append(project);
    }
    co_return canonicalPersonalTaskBucket(owned);
}

std::optional<Project> ProjectRepository::canonicalPersonalTaskBucket(const QList<Project> &candidates)
{
    if (candidates.isEmpty())
        return std::nullopt;
    const auto sortKey = [](const Project &project) {
        return std::make_tuple(bucketRank(project), project.createdAt.micros(), UuidText::upper(project.id));
    };
    // min_element keeps the first of equal elements, so the list order breaks the last tie.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](const Project &a, const Project &b) { return sortKey(a) < sortKey(b); });
}

QCoro::Task<Project> ProjectRepository::updateProject(QUuid id, Json patch)
{
    auto query = m_client.from(projects);
    query.update(std::move(patch)).eq(QStringLiteral("id"), id).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProject);
}

QCoro::Task<Project> ProjectRepository::renameProject(QUuid id, QString name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw ProjectMutationError(ProjectMutationError::Kind::emptyName);
    co_return co_await updateProject(id, singleKeyObject("name", trimmed.toStdString()));
}

QCoro::Task<Project> ProjectRepository::setArchived(QUuid id, bool isArchived)
{
    co_return co_await updateProject(id, singleKeyObject("is_archived", isArchived));
}

QCoro::Task<Project> ProjectRepository::setHasTrackers(QUuid id, bool hasTrackers)
{
    co_return co_await updateProject(id, singleKeyObject("has_trackers", hasTrackers));
}

QCoro::Task<Project> ProjectRepository::updateNotes(QUuid id, QList<ProjectNote> notes)
{
    co_return co_await updateProject(id, ProjectPayloads::notesPatch(notes));
}

QCoro::Task<Project> ProjectRepository::updateLinks(QUuid id, QList<LinkEntry> links)
{
    co_return co_await updateProject(id, singleKeyObject("links", encodeJsonList(links, TimestampFormat::backendText)));
}

QCoro::Task<Project> ProjectRepository::clearLegacyLink(QUuid id, LegacyLink link)
{
    const char *column = link == LegacyLink::website ? "website" : "media";
    co_return co_await updateProject(id, singleKeyObject(column, ""));
}

QCoro::Task<ProjectMemberMutationResult> ProjectRepository::addMember(QUuid projectId, QUuid userId)
{
    co_return co_await changeMembership(QStringLiteral("add_project_member"), projectId, userId);
}

QCoro::Task<ProjectMemberMutationResult> ProjectRepository::removeMember(QUuid projectId, QUuid userId)
{
    co_return co_await changeMembership(QStringLiteral("remove_project_member"), projectId, userId);
}

QCoro::Task<ProjectMemberMutationResult> ProjectRepository::changeMembership(QString procedure, QUuid projectId,
                                                                             QUuid userId)
{
    Json parameters = Json::object();
    parameters["p_project_id"] = JsonValue<QUuid>::encode(projectId, TimestampFormat::backendText);
    parameters["p_user_id"] = JsonValue<QUuid>::encode(userId, TimestampFormat::backendText);
    const RestResponse response = co_await m_client.rest().rpc(procedure, std::move(parameters));
    co_return response.row([](const JsonView &json) { return ProjectMemberMutationResult::fromJson(json); });
}
