// Project creation and deletion: the writes of ProjectRepository that take several requests.
#include "services/workspace/ProjectRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "platform/logging/LogFormat.h"
#include "services/workspace/ProjectPayloads.h"

using zelvor::backend::BackendError;
using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

const QString projectsTable = QStringLiteral("projects");
const QString attachmentBucket = QStringLiteral("task-attachments");

// Decodes the same required field from every row of the response, in row order. Timestamps are
// read in the backend's text format. The result is copied into a QList.
template <typename T>
QList<T> column(const RestResponse &response, const char *key)
{
    const auto values = response.rows(
        [key](const JsonView &row) { return JsonObjectReader(row, TimestampFormat::backendText).required<T>(key); });
    return QList<T>(values.begin(), values.end());
}

} // namespace

// A ProjectMutationError is ruled out first, so this repository's own errors, such as
// createdProjectUnreadable, never count as a duplicate. Otherwise the error counts as a duplicate
// if it carries PostgreSQL's unique_violation code 23505, or if its message names one of the two
// per-owner unique constraints.
bool ProjectRepository::isUniqueViolation(const std::exception &error)
{
    if (dynamic_cast<const ProjectMutationError *>(&error))
        return false;
    if (const auto *backendError = dynamic_cast<const BackendError *>(&error);
        backendError && backendError->code() == QLatin1String("23505"))
        return true;
    const QString text = QString::fromUtf8(error.what());
    return text.contains(QLatin1String("uniq_personal_task_bucket_per_owner"))
        || text.contains(QLatin1String("uniq_personal_project_name_per_owner"));
}

// The insert returns no rows, so the project is read back by the id the caller generated. A failed
// insert propagates unchanged. A failed read-back becomes createdProjectUnreadable, which
// isUniqueViolation never treats as a duplicate.
QCoro::Task<Project> ProjectRepository::insertAndReadBack(QUuid id, Json row)
{
    auto insert = m_client.from(projectsTable);
    insert.insert(std::move(row)).returning(Returning::Minimal);
    co_await m_client.rest().execute(insert);

    std::optional<Project> created;
    try {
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
    // The id is made on the client so the new row can be fetched by it after a minimal insert.
    const QUuid id = QUuid::createUuid();
    Json row = ProjectPayloads::teamProjectInsert(
        id, name, icon, color, ProjectPayloads::teamMemberIds(creatorId, memberIds), organizationName);
    co_return co_await insertAndReadBack(id, std::move(row));
}

QCoro::Task<Project> ProjectRepository::createPersonalProject(QString name, QString icon, QString color, QUuid ownerId)
{
    const QString storedName = ProjectPayloads::validatedPersonalProjectName(name);
    const QUuid id = QUuid::createUuid();
    co_return co_await insertAndReadBack(id,
                                         ProjectPayloads::personalProjectInsert(id, storedName, icon, color, ownerId));
}

// A bucket whose isArchived is false or missing is returned as it is. An archived one is
// unarchived, and the project returned by setArchived is used.
QCoro::Task<Project> ProjectRepository::activated(Project bucket)
{
    if (!bucket.isArchived.value_or(false))
        co_return bucket;
    co_return co_await setArchived(bucket.id, false);
}

// Looks the bucket up first and creates one only if none exists. If the insert loses a race on the
// per-owner unique constraint, the bucket is fetched again. If that fetch still finds nothing, the
// original insert error is rethrown.
QCoro::Task<Project> ProjectRepository::ensurePersonalTaskBucket(QUuid ownerId)
{
    if (std::optional<Project> found = co_await fetchPersonalTaskBucket(ownerId))
        co_return co_await activated(*found);

    const QUuid id = QUuid::createUuid();
    // The failure is kept and handled after the catch block, because a coroutine cannot co_await
    // inside a catch handler.
    std::exception_ptr insertFailure;
    try {
        co_return co_await insertAndReadBack(id, ProjectPayloads::personalTaskBucketInsert(id, ownerId));
    } catch (const std::exception &error) {
        if (!isUniqueViolation(error))
            throw;
        insertFailure = std::current_exception();
    }
    // Another client created the bucket first: use theirs.
    if (std::optional<Project> winner = co_await fetchPersonalTaskBucket(ownerId))
        co_return co_await activated(*winner);
    std::rethrow_exception(insertFailure);
}

QCoro::Task<QStringList> ProjectRepository::attachmentPathsOfProject(QUuid projectId)
{
    auto taskQuery = m_client.from(QStringLiteral("tasks"));
    taskQuery.select(QStringLiteral("id")).eq(QStringLiteral("project_id"), projectId);
    // With no tasks there can be no attachments, so the second request is skipped.
    const QList<QUuid> taskIds = column<QUuid>(co_await m_client.rest().execute(taskQuery), "id");
    if (taskIds.isEmpty())
        co_return QStringList{};

    QList<FilterValue> ids;
    for (const QUuid &taskId : taskIds)
        ids.append(FilterValue(taskId));
    auto pathQuery = m_client.from(QStringLiteral("task_attachments"));
    pathQuery.select(QStringLiteral("storage_path")).in(QStringLiteral("task_id"), ids);
    co_return column<QString>(co_await m_client.rest().execute(pathQuery), "storage_path");
}

QCoro::Task<void> ProjectRepository::deleteProject(QUuid id)
{
    // The paths are read while the project's tasks still exist; the files go only after the
    // backend confirmed the row is deleted, so a refused delete never costs a file.
    const QStringList paths = co_await attachmentPathsOfProject(id);

    auto query = m_client.from(projectsTable);
    // Asking for the deleted ids back makes a delete that matched no row, whether the row was gone
    // or the backend's rules refused it, show up as an empty list instead of a silent success.
    query.remove().eq(QStringLiteral("id"), id).returning(Returning::Representation).select(QStringLiteral("id"));
    const QList<QUuid> deleted = column<QUuid>(co_await m_client.rest().execute(query), "id");
    if (!deleted.contains(id))
        throw ProjectMutationError(ProjectMutationError::Kind::projectDeletionRefused);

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
        auto storage = m_client.storage(attachmentBucket);
        const Json answer = co_await storage.remove(paths);
        // An answer that is not an array counts as zero removed, so every path is then reported as
        // left behind. For example, 5 paths and an array of 3 entries log "2 of 5".
        removed = answer.is_array() ? static_cast<qsizetype>(answer.size()) : 0;
    } catch (...) {
        failure = std::current_exception();
    }
    const auto &log = AppLog::category(QStringLiteral("ProjectRepository"));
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
