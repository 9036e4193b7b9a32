/*
 * Reads and writes the "projects" table through the shared BackendClient's REST, RPC and storage
 * channels. Plain edits funnel through updateProject, which patches by id and returns the stored
 * row. Creation goes through insertAndReadBack, which inserts and then re-reads with fetchProject.
 * The personal task bucket adds a lookup, a canonical-choice rule and a retry after losing a
 * creation race. Deletion first collects the attachment paths of the project's tasks, deletes the
 * row, and only after a confirmed delete removes those files from storage, logging instead of
 * throwing when that clean-up falls short.
 */
#include "services/workspace/ProjectRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonValue.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "services/workspace/ProjectPayloads.h"
#include "services/workspace/SingleKeyObject.h"

#include <algorithm>
#include <tuple>

using zelvor::backend::BackendError;
using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

const QString projects = QStringLiteral("projects");

Project decodeProject(const JsonView &row)
{
    return Project::fromJson(row);
}

// The owner is the first member only. A missing or empty member list never counts as owned, even
// when the id appears later in the list.
bool isOwnedBy(const Project &project, const QUuid &ownerId)
{
    return project.memberIds && !project.memberIds->isEmpty() && project.memberIds->first() == ownerId;
}

// Lower ranks win: active personal 0, active team 1, archived personal 2, archived team 3. An
// absent isArchived counts as active and an absent isPersonal counts as a team project.
int bucketRank(const Project &project)
{
    return (project.isArchived.value_or(false) ? 2 : 0) + (project.isPersonal.value_or(false) ? 0 : 1);
}

const QString attachmentBucket = QStringLiteral("task-attachments");

template <typename T>
QList<T> column(const RestResponse &response, const char *key)
{
    const auto values = response.rows(
        [key](const JsonView &row) { return JsonObjectReader(row, TimestampFormat::backendText).required<T>(key); });
    return QList<T>(values.begin(), values.end());
}

} // namespace

ProjectRepository::ProjectRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<QList<Project>> ProjectRepository::fetchActiveProjects(zelvor::async::CancellationToken token)
{
    auto query = m_client.from(projects);
    query.select()
        .eq(QStringLiteral("is_archived"), false)
        .order(QStringLiteral("created_at"), SortDirection::Descending);
    // The cancellation token goes to execute, so a cancelled refresh stops waiting for this
    // request.
    co_return (co_await m_client.rest().execute(query, std::move(token))).listOf<Project>();
}

QCoro::Task<QList<Project>> ProjectRepository::fetchTeamProjects()
{
    auto query = m_client.from(projects);
    query.select().eq(QStringLiteral("is_personal"), false).order(QStringLiteral("name"), SortDirection::Ascending);
    co_return (co_await m_client.rest().execute(query)).listOf<Project>();
}

QCoro::Task<QList<Project>> ProjectRepository::searchProjects(QString query, int limit)
{
    // A nullopt filter (a blank query) returns an empty list with no request.
    const std::optional<SearchTextFilter> filter = ProjectPayloads::searchFilter(query);
    if (!filter)
        co_return QList<Project>{};
    auto request = m_client.from(projects);
    request.select().eq(QStringLiteral("is_archived"), false).eq(QStringLiteral("is_personal"), false);
    // The filter kind picks the operator: imatch for the regular-expression form, ilike for the
    // like pattern. Both apply to "name" only.
    if (filter->kind == SearchTextFilter::Kind::imatch)
        request.imatch(QStringLiteral("name"), filter->pattern);
    else
        request.ilike(QStringLiteral("name"), filter->pattern);
    // The limit is applied by the backend after sorting, so the first `limit` names alphabetically
    // come back.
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
    // Filters on the reserved name plus member_ids containing the owner; the ownership check below
    // narrows this further.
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
    // Several rows can survive the ownership check, so one is chosen by
    // canonicalPersonalTaskBucket; an empty list gives nullopt.
    co_return canonicalPersonalTaskBucket(owned);
}

std::optional<Project> ProjectRepository::canonicalPersonalTaskBucket(const QList<Project> &candidates)
{
    if (candidates.isEmpty())
        return std::nullopt;
    const auto sortKey = [](const Project &project) {
        // Tuples compare left to right. For example, an active personal row (rank 0) beats an
        // older archived one (rank 2), and between two rank-0 rows the smaller createdAt
        // microseconds wins before the id text is compared.
        return std::make_tuple(bucketRank(project), project.createdAt.micros(), UuidText::upper(project.id));
    };
    // min_element keeps the first of equal elements, so the list order breaks the last tie.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](const Project &a, const Project &b) { return sortKey(a) < sortKey(b); });
}

QCoro::Task<Project> ProjectRepository::updateProject(QUuid id, Json patch)
{
    auto query = m_client.from(projects);
    // Same shape as ProfileRepository::updateProfile: a PATCH filtered by id that asks for exactly
    // one updated row back.
    query.update(std::move(patch)).eq(QStringLiteral("id"), id).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProject);
}

QCoro::Task<Project> ProjectRepository::renameProject(QUuid id, QString name)
{
    // Trimming and the empty check happen before any request, so a blank rename never reaches the
    // backend; the trimmed name is what gets stored.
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
    // The whole list replaces the "links" column; entries are encoded with the backend timestamp
    // format.
    co_return co_await updateProject(id, singleKeyObject("links", encodeJsonList(links, TimestampFormat::backendText)));
}

QCoro::Task<Project> ProjectRepository::clearLegacyLink(QUuid id, LegacyLink link)
{
    // Any value other than website selects "media".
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
    // The procedure takes its arguments under the names p_project_id and p_user_id, both encoded
    // as id text.
    Json parameters = Json::object();
    parameters["p_project_id"] = JsonValue<QUuid>::encode(projectId, TimestampFormat::backendText);
    parameters["p_user_id"] = JsonValue<QUuid>::encode(userId, TimestampFormat::backendText);
    const RestResponse response = co_await m_client.rest().rpc(procedure, std::move(parameters));
    // The procedure's answer is read as a single row; a missing required key throws through
    // ProjectMemberMutationResult::fromJson.
    co_return response.row([](const JsonView &json) { return ProjectMemberMutationResult::fromJson(json); });
}

// --- Creation and deletion: the writes that take several requests ---

bool ProjectRepository::isUniqueViolation(const std::exception &error)
{
    // Checked first so a createdProjectUnreadable raised after a successful insert is never
    // mistaken for a lost race, even though the row exists.
    if (dynamic_cast<const ProjectMutationError *>(&error))
        return false;
    if (const auto *backendError = dynamic_cast<const BackendError *>(&error);
        backendError && backendError->code() == QLatin1String("23505"))
        return true;
    // Fallback for errors without the code: the text is searched for the two constraint names, so
    // a message naming either still counts as a duplicate.
    const QString text = QString::fromUtf8(error.what());
    return text.contains(QLatin1String("uniq_personal_task_bucket_per_owner"))
        || text.contains(QLatin1String("uniq_personal_project_name_per_owner"));
}

QCoro::Task<Project> ProjectRepository::insertAndReadBack(QUuid id, Json row)
{
    auto insert = m_client.from(projects);
    // Returning::Minimal asks for no row in the answer; the id is generated by the caller so the
    // row can be found afterwards.
    insert.insert(std::move(row)).returning(Returning::Minimal);
    // Insert failures, including unique violations, propagate unchanged, which lets
    // ensurePersonalTaskBucket inspect them.
    co_await m_client.rest().execute(insert);

    std::optional<Project> created;
    try {
        // Any failure of the read, whatever its type, is replaced by createdProjectUnreadable so
        // callers know the write itself succeeded.
        created = co_await fetchProject(id);
    } catch (...) {
        // The row exists; it shows up at the next refresh.
        throw ProjectMutationError(ProjectMutationError::Kind::createdProjectUnreadable);
    }
    co_return *created;
}

QCoro::Task<Project> ProjectRepository::createProject(QString name, std::optional<QString> icon,
                                                      std::optional<QString> color, QUuid creatorId,
                                                      QList<QUuid> memberIds, QString organizationName)
{
    // A client-side id lets insertAndReadBack fetch the new row without the insert returning it.
    const QUuid id = QUuid::createUuid();
    Json row = ProjectPayloads::teamProjectInsert(
        id, name, icon, color, ProjectPayloads::teamMemberIds(creatorId, memberIds), organizationName);
    co_return co_await insertAndReadBack(id, std::move(row));
}

QCoro::Task<Project> ProjectRepository::createPersonalProject(QString name, QString icon, QString color, QUuid ownerId)
{
    // Validation throws before an id is made or anything is sent.
    const QString storedName = ProjectPayloads::validatedPersonalProjectName(name);
    const QUuid id = QUuid::createUuid();
    co_return co_await insertAndReadBack(id,
                                         ProjectPayloads::personalProjectInsert(id, storedName, icon, color, ownerId));
}

QCoro::Task<Project> ProjectRepository::activated(Project bucket)
{
    // An active or unflagged bucket is returned as is, without a request.
    if (!bucket.isArchived.value_or(false))
        co_return bucket;
    // Unarchiving returns the stored row, so the caller sees the bucket exactly as saved.
    co_return co_await setArchived(bucket.id, false);
}

QCoro::Task<Project> ProjectRepository::ensurePersonalTaskBucket(QUuid ownerId)
{
    // The fast path: an existing bucket is reused and reactivated if it was archived.
    if (std::optional<Project> found = co_await fetchPersonalTaskBucket(ownerId))
        co_return co_await activated(*found);

    const QUuid id = QUuid::createUuid();
    // C++ forbids co_await inside a catch handler, so a unique violation is kept here and the
    // retry lookup happens after the handler ends.
    std::exception_ptr insertFailure;
    try {
        co_return co_await insertAndReadBack(id, ProjectPayloads::personalTaskBucketInsert(id, ownerId));
    } catch (const std::exception &error) {
        // Any other error, including createdProjectUnreadable, goes straight to the caller with no
        // retry.
        if (!isUniqueViolation(error))
            throw;
        insertFailure = std::current_exception();
    }
    // Another client created the bucket first: use theirs.
    if (std::optional<Project> winner = co_await fetchPersonalTaskBucket(ownerId))
        co_return co_await activated(*winner);
    // The insert hit a duplicate yet no owned bucket is visible, so the original backend error is
    // rethrown instead of a new one.
    std::rethrow_exception(insertFailure);
}

QCoro::Task<QStringList> ProjectRepository::attachmentPathsOfProject(QUuid projectId)
{
    // Attachments are linked through tasks, so the project's task ids are read first.
    auto taskQuery = m_client.from(QStringLiteral("tasks"));
    taskQuery.select(QStringLiteral("id")).eq(QStringLiteral("project_id"), projectId);
    const QList<QUuid> taskIds = column<QUuid>(co_await m_client.rest().execute(taskQuery), "id");
    // No tasks means no attachments, and the second query with an empty "in" list is skipped.
    if (taskIds.isEmpty())
        co_return QStringList{};

    QList<FilterValue> ids;
    for (const QUuid &taskId : taskIds)
        ids.append(FilterValue(taskId));
    auto pathQuery = m_client.from(QStringLiteral("task_attachments"));
    // Reads only storage_path for attachments of any of the project's tasks; the paths come back
    // in the response's order.
    pathQuery.select(QStringLiteral("storage_path")).in(QStringLiteral("task_id"), ids);
    co_return column<QString>(co_await m_client.rest().execute(pathQuery), "storage_path");
}

QCoro::Task<void> ProjectRepository::deleteProject(QUuid id)
{
    // The paths are read while the project's tasks still exist; the files go only after the
    // backend confirmed the row is deleted, so a refused delete never costs a file.
    const QStringList paths = co_await attachmentPathsOfProject(id);

    auto query = m_client.from(projects);
    // Returning::Representation with select("id") makes the DELETE answer with the ids it removed,
    // so the code can tell a real delete from one that matched nothing.
    query.remove().eq(QStringLiteral("id"), id).returning(Returning::Representation).select(QStringLiteral("id"));
    const QList<QUuid> deleted = column<QUuid>(co_await m_client.rest().execute(query), "id");
    // Checking for this exact id, not just a non-empty answer, means a response without the row
    // counts as refused and the files stay.
    if (!deleted.contains(id))
        throw ProjectMutationError(ProjectMutationError::Kind::projectDeletionRefused);

    // With no paths the storage channel is not called at all.
    if (!paths.isEmpty())
        co_await removeAttachmentFiles(id, paths);
}

QCoro::Task<void> ProjectRepository::removeAttachmentFiles(QUuid projectId, QStringList paths)
{
    // The project is gone already, so a failed clean-up must not report the deletion as failed;
    // the files left behind are logged.
    std::exception_ptr failure;
    qsizetype removed = 0;
    try {
        // All attachment files live in the "task-attachments" storage bucket.
        auto storage = m_client.storage(attachmentBucket);
        const Json answer = co_await storage.remove(paths);
        // The count of removed files is the length of the array answer; any other shape counts as
        // none removed. For example, 5 paths and a 3-entry answer log "2 of 5".
        removed = answer.is_array() ? static_cast<qsizetype>(answer.size()) : 0;
    } catch (...) {
        // The failure is kept and logged below, and it never reaches the caller.
        failure = std::current_exception();
    }
    const auto &log = AppLog::category(QStringLiteral("ProjectRepository"));
    // A thrown failure and a short count are logged separately; a full count logs nothing.
    if (failure) {
        qCWarning(log).noquote() << formatLogMessage(
            u"macOS removing attachment files of project %{public}s failed: %{public}s",
            {UuidText::upper(projectId), zelvor::logging::exceptionText(failure)});
    } else if (removed < paths.size()) {
        qCWarning(log).noquote() << formatLogMessage(
            u"macOS %{public}ld of %{public}ld attachment files of deleted project %{public}s were left in storage",
            {QString::number(paths.size() - removed), QString::number(paths.size()), UuidText::upper(projectId)});
    }
}
