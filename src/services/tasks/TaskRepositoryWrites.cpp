// The writing half of TaskRepository: field writes, creation, duplication and deletion.
#include "services/tasks/TaskRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/RawValueTraits.h"
#include "services/domain/MembershipRules.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/TaskRepositoryError.h"
#include "services/tasks/TasksLogging.h"
#include "services/tasks/WriteConfirmation.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <limits>

using zelvor::backend::CountMethod;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::TableQuery;

namespace {

// All task writes in this file go to this table.
constexpr auto taskWritesTable = "tasks";
constexpr auto attachmentBucket = "task-attachments";
// Most paths sent in one storage remove call.
constexpr qsizetype removalBatchSize = 100;

// Uses eq for a single id and in for several. The same query is returned so callers can chain
// returning() and count() onto it.
TableQuery &matchIds(TableQuery &query, const QList<QUuid> &ids)
{
    if (ids.size() == 1)
        return query.eq(QStringLiteral("id"), ids.first());
    return query.in(QStringLiteral("id"), BackendPayload::filterValues(ids));
}

// Duplicates count once: {A, A, B} gives 2, the most rows a write on those ids can change.
qsizetype distinctCount(const QList<QUuid> &ids)
{
    return QSet<QUuid>(ids.begin(), ids.end()).size();
}

// Sends the frequency's raw text, or JSON null to clear the column when there is none.
Json recurrenceValue(const std::optional<TaskRecurrenceFrequency> &recurrence)
{
    return recurrence ? Json(std::string(rawValue(*recurrence))) : Json(nullptr);
}

Json singleKey(const char *key, Json value)
{
    Json patch = Json::object();
    patch[key] = std::move(value);
    return patch;
}

// Absent, NaN or infinite positions become 0. Otherwise the fraction is dropped toward zero, so
// 3.7 gives 3 and -2.5 gives -2.
qint64 truncatedPosition(const std::optional<double> &position)
{
    if (!position || !std::isfinite(*position))
        return 0;
    // Positions beyond a 64-bit integer are outside the data model; clamp rather than overflow.
    constexpr double limit = 9.2e18;
    return static_cast<qint64>(std::trunc(std::clamp(*position, -limit, limit)));
}

} // namespace

// Applies one patch to every listed task. It throws TaskRepositoryError unless the exact
// changed-row count reaches the number of distinct ids.
QCoro::Task<> TaskRepository::writeConfirmed(QList<QUuid> ids, Json patch)
{
    TableQuery query = m_client.from(taskWritesTable);
    query.update(std::move(patch));
    // Minimal returning keeps the response body empty. The exact count is the only thing
    // confirmWrite reads.
    matchIds(query, ids).returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    // For ids {A, B}, a count of 2 confirms, 1 throws writeRefused, and no count throws
    // writeUnconfirmed.
    switch (confirmWrite(response.count, distinctCount(ids))) {
    case WriteConfirmation::unconfirmed:
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeUnconfirmed);
    case WriteConfirmation::matchedTooFew:
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);
    case WriteConfirmation::confirmed:
        break;
    }
}

// This and the single-task setters below send one id and one key through writeConfirmed. Each
// therefore throws when that row was not changed.
QCoro::Task<> TaskRepository::renameTask(QUuid id, QString title)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("title", BackendPayload::text(title)));
}

QCoro::Task<> TaskRepository::setPriority(QUuid id, bool isPriority)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("is_priority", isPriority));
}

QCoro::Task<> TaskRepository::setPriorityForTasks(QList<QUuid> ids, bool isPriority)
{
    // An empty list sends nothing and does not throw, since there is nothing to confirm.
    if (ids.isEmpty())
        co_return;
    co_await writeConfirmed(std::move(ids), singleKey("is_priority", isPriority));
}

QCoro::Task<> TaskRepository::updateSubtasks(QUuid id, std::optional<QString> subtasks)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("subtasks", BackendPayload::optionalText(subtasks)));
}

QCoro::Task<> TaskRepository::updateNotes(QUuid id, std::optional<QString> notes)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("notes", BackendPayload::optionalText(notes)));
}

QCoro::Task<> TaskRepository::updateDescription(QUuid id, std::optional<QString> description)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("description", BackendPayload::optionalText(description)));
}

QCoro::Task<> TaskRepository::updateAssignees(QUuid id, QList<QUuid> assigneeIds, Project project)
{
    // A personal project always gets an empty assignee list, whatever the caller passed.
    const QList<QUuid> sent = isPersonalProject(project) ? QList<QUuid>{} : assigneeIds;
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("assignee_ids", BackendPayload::uuids(sent)));
}

// All three keys are always written, so passing no due date clears the date, the day key and the
// repeat together.
Json TaskRepository::dueDatePatch(const std::optional<Timestamp> &dueDate,
                                  const std::optional<TaskRecurrenceFrequency> &recurrence)
{
    Json patch = Json::object();
    patch["due_date"] = BackendPayload::optionalDate(dueDate);
    patch["due_on"] = BackendPayload::optionalDueDayKey(dueDate);
    // A repeat needs a due date to repeat from.
    patch["recurrence_frequency"] = dueDate ? recurrenceValue(recurrence) : Json(nullptr);
    return patch;
}

QCoro::Task<> TaskRepository::updateDueDate(QUuid id, std::optional<Timestamp> dueDate,
                                            std::optional<TaskRecurrenceFrequency> recurrence)
{
    co_await writeConfirmed(QList<QUuid>(1, id), dueDatePatch(dueDate, recurrence));
}

// section_id is always cleared. assignee_ids is cleared only for personal projects and otherwise
// left unchanged.
Json TaskRepository::movePatch(const Project &project)
{
    Json patch = Json::object();
    patch["project_id"] = BackendPayload::uuid(project.id);
    if (isPersonalProject(project))
        patch["assignee_ids"] = Json::array();
    patch["section_id"] = nullptr;
    return patch;
}

QCoro::Task<> TaskRepository::moveTask(QUuid id, Project project)
{
    co_await writeConfirmed(QList<QUuid>(1, id), movePatch(project));
}

// Every key is present in a new row. The task starts neither completed nor priority, and the
// caller supplies its position.
Json TaskRepository::insertPayload(const QString &title, const Project &project, const QList<QUuid> &assigneeIds,
                                   int position, const std::optional<Timestamp> &dueDate,
                                   const std::optional<QString> &notes,
                                   const std::optional<TaskRecurrenceFrequency> &recurrence)
{
    Json payload = Json::object();
    payload["title"] = BackendPayload::text(title);
    payload["project_id"] = BackendPayload::uuid(project.id);
    payload["assignee_ids"] = BackendPayload::uuids(isPersonalProject(project) ? QList<QUuid>{} : assigneeIds);
    payload["is_completed"] = false;
    payload["is_priority"] = false;
    payload["position"] = position;
    payload["due_date"] = BackendPayload::optionalDate(dueDate);
    payload["due_on"] = BackendPayload::optionalDueDayKey(dueDate);
    payload["notes"] = BackendPayload::optionalText(notes);
    // The recurrence is sent as given, whether or not a due date is set.
    payload["recurrence_frequency"] = recurrenceValue(recurrence);
    return payload;
}

// Title, project and assignees come from the caller. Priority, position, description, due date,
// notes, subtasks and recurrence come from the source. Completion is always reset to false.
Json TaskRepository::duplicatePayload(const TaskItem &source, const QString &title, const Project &project,
                                      const QList<QUuid> &assigneeIds)
{
    Json payload = Json::object();
    payload["title"] = BackendPayload::text(title);
    payload["project_id"] = BackendPayload::uuid(project.id);
    payload["assignee_ids"] = BackendPayload::uuids(isPersonalProject(project) ? QList<QUuid>{} : assigneeIds);
    payload["is_completed"] = false;
    payload["is_priority"] = source.isPriority.value_or(false);
    payload["position"] = truncatedPosition(source.position);
    // An absent source field leaves its key out, so the backend's column default applies rather
    // than an explicit null.
    if (source.description)
        payload["description"] = BackendPayload::text(*source.description);
    if (source.dueDate) {
        payload["due_date"] = BackendPayload::date(*source.dueDate);
        payload["due_on"] = BackendPayload::dueDayKey(*source.dueDate).toStdString();
    }
    if (source.notes)
        payload["notes"] = BackendPayload::text(*source.notes);
    if (source.subtasks)
        payload["subtasks"] = BackendPayload::text(*source.subtasks);
    // The repeat is copied only together with a due date to repeat from.
    if (source.dueDate && source.recurrenceFrequency)
        payload["recurrence_frequency"] = std::string(rawValue(*source.recurrenceFrequency));
    return payload;
}

// Representation with select() and single() makes the backend return the inserted row. That row,
// with its assigned id, is what the caller gets.
QCoro::Task<TaskItem> TaskRepository::createTask(QString title, Project project, QList<QUuid> assigneeIds, int position,
                                                 std::optional<Timestamp> dueDate, std::optional<QString> notes,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    TableQuery query = m_client.from(taskWritesTable);
    query.insert(insertPayload(title, project, assigneeIds, position, dueDate, notes, recurrence))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    // Timestamps in the returned row are read as backend text.
    co_return response.row([](const JsonView &row) { return TaskItem::fromJson(row, TimestampFormat::backendText); });
}

QCoro::Task<TaskItem> TaskRepository::duplicateTask(TaskItem source, QString title, Project project,
                                                    QList<QUuid> assigneeIds)
{
    TableQuery query = m_client.from(taskWritesTable);
    query.insert(duplicatePayload(source, title, project, assigneeIds))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row([](const JsonView &row) { return TaskItem::fromJson(row, TimestampFormat::backendText); });
}

// A single-id deleteTasks, with the same errors and attachment clean-up.
QCoro::Task<> TaskRepository::deleteTask(QUuid id)
{
    co_await deleteTasks(QList<QUuid>(1, id));
}

// Collects the attachment paths, deletes the task rows, removes the files of the tasks actually
// deleted, and only then reports a partial deletion.
QCoro::Task<> TaskRepository::deleteTasks(QList<QUuid> ids)
{
    if (ids.isEmpty())
        co_return;
    // The paths are read while the attachment rows still exist; the backend drops those rows
    // together with their task.
    const QList<QPair<QUuid, QString>> paths = co_await attachmentPaths(ids);

    TableQuery query = m_client.from(taskWritesTable);
    query.remove();
    // Deleted ids come back in the body, so confirmation rests on which ids were returned rather
    // than on a count.
    matchIds(query, ids).returning(Returning::Representation).select(QStringLiteral("id"));
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto deletedRows = response.rows(
        [](const JsonView &row) { return JsonObjectReader(row, TimestampFormat::backendText).required<QUuid>("id"); });
    const QSet<QUuid> deleted(deletedRows.begin(), deletedRows.end());
    // When nothing was deleted, this throws before any storage call, so the files of every listed
    // task stay.
    if (deleted.isEmpty())
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);

    QStringList orphanedPaths;
    // Files of tasks that were not deleted are kept, because their attachment rows still exist.
    for (const auto &[taskId, path] : paths) {
        if (deleted.contains(taskId))
            orphanedPaths.append(path);
    }
    // This runs before the partial-deletion check, so with ids {A, B, C} and only A and B deleted,
    // the files of A and B are removed and then writeRefused is thrown.
    co_await removeAttachmentObjects(std::move(orphanedPaths));

    if (deleted.size() < distinctCount(ids))
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);
}

// A task with several attachments appears once per attachment, and a task with none does not
// appear.
QCoro::Task<QList<QPair<QUuid, QString>>> TaskRepository::attachmentPaths(QList<QUuid> taskIds)
{
    TableQuery query = m_client.from(QStringLiteral("task_attachments"));
    query.select(QStringLiteral("task_id,storage_path"))
        .in(QStringLiteral("task_id"), BackendPayload::filterValues(taskIds));
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto rows = response.rows([](const JsonView &row) {
        const JsonObjectReader r(row, TimestampFormat::backendText);
        return QPair<QUuid, QString>(r.required<QUuid>("task_id"), r.required<QString>("storage_path"));
    });
    co_return QList<QPair<QUuid, QString>>(rows.begin(), rows.end());
}

QCoro::Task<> TaskRepository::removeAttachmentObjects(QStringList paths)
{
    // The rows are already gone, so a failure here cannot be undone or usefully shown: the
    // files are left behind and the reason logged.
    auto bucket = m_client.storage(QString::fromLatin1(attachmentBucket));
    // With 250 paths, the batches cover 0–99, 100–199 and 200–249. An empty list makes no storage
    // call.
    for (qsizetype start = 0; start < paths.size(); start += removalBatchSize) {
        const QStringList batch = paths.mid(start, removalBatchSize);
        // Each batch has its own try, so a failed batch is logged and the later batches are still
        // attempted.
        try {
            const Json removed = co_await bucket.remove(batch);
            // A response that is not an array counts as nothing removed, so the warning reports
            // the whole batch as kept.
            const qsizetype removedCount = removed.is_array() ? static_cast<qsizetype>(removed.size()) : 0;
            if (removedCount < batch.size())
                qCWarning(lcTaskStorageCleanup)
                    << "storage kept" << batch.size() - removedCount << "attachment files of deleted tasks";
        } catch (const std::exception &error) {
            qCWarning(lcTaskStorageCleanup) << "removing attachment files of deleted tasks failed:" << error.what();
        }
    }
}
