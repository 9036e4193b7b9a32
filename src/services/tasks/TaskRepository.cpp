/*
 * Reads and writes task rows through the backend client's query builder, decoding every returned
 * row into TaskItem with backend timestamp text. List reads share readTasks and skip the request
 * when no project is given. Field writes all go through writeConfirmed, which asks for an exact
 * matched count and compares it with the distinct ids sent. Completion calls the backend procedure
 * and then, if a next occurrence came back, announces it through the optional notifier. Deletion
 * collects attachment paths first, deletes the rows, removes files only for rows the backend
 * reported deleted, and only after that reports a partial delete.
 */
#include "services/tasks/TaskRepository.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/SearchTextFilter.h"
#include "services/tasks/AssignmentChangeNotifier.h"
#include "services/tasks/BackendPayload.h"
#include "services/tasks/RowList.h"
#include "services/tasks/TaskRepositoryError.h"
#include "services/tasks/TasksLogging.h"
#include "services/tasks/WriteConfirmation.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <limits>

using zelvor::backend::BackendClient;
using zelvor::backend::CountMethod;
using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;
using zelvor::backend::TableQuery;

namespace {

constexpr auto tasksTable = "tasks";

// Shared decoder for task reads: executeRows and fetchTask's response.row both use it, so every
// read parses timestamps in the same backend text format.
TaskItem decodeTask(const JsonView &row)
{
    return TaskItem::fromJson(row, TimestampFormat::backendText);
}

constexpr auto attachmentBucket = "task-attachments";
// Storage removals go out in chunks of at most this many paths; 250 paths are sent as 100, 100 and
// 50.
constexpr qsizetype removalBatchSize = 100;

// One id becomes an equality filter and any other count an "in" filter over all ids; every caller
// here passes a non-empty list.
TableQuery &matchIds(TableQuery &query, const QList<QUuid> &ids)
{
    if (ids.size() == 1)
        return query.eq(QStringLiteral("id"), ids.first());
    return query.in(QStringLiteral("id"), BackendPayload::filterValues(ids));
}

// Duplicates are dropped before comparing with the backend's count, since a row listed twice
// changes once: [a, a, b] expects 2.
qsizetype distinctCount(const QList<QUuid> &ids)
{
    return QSet<QUuid>(ids.begin(), ids.end()).size();
}

// No frequency becomes JSON null, so the key is written as null rather than left out; otherwise
// the enum's raw text is sent.
Json recurrenceValue(const std::optional<TaskRecurrenceFrequency> &recurrence)
{
    return recurrence ? Json(std::string(rawValue(*recurrence))) : Json(nullptr);
}

// Builds a one-key object: singleKey("is_priority", true) gives {"is_priority": true}.
Json singleKey(const char *key, Json value)
{
    Json patch = Json::object();
    patch[key] = std::move(value);
    return patch;
}

// Missing, NaN and infinite positions become 0; finite ones are clamped to ±9.2e18, just inside
// qint64's range of about ±9.22e18, then truncated toward zero, so 3.9 gives 3 and -3.9 gives -3.
qint64 truncatedPosition(const std::optional<double> &position)
{
    if (!position || !std::isfinite(*position))
        return 0;
    // Positions beyond a 64-bit integer are outside the data model; clamp rather than overflow.
    constexpr double limit = 9.2e18;
    return static_cast<qint64>(std::trunc(std::clamp(*position, -limit, limit)));
}

} // namespace

// A null clock is replaced by the system clock, so m_clock is never null afterwards; a null
// notifier stays null and turns announcements off.
TaskRepository::TaskRepository(BackendClient &client, std::shared_ptr<const Clock> clock,
                               AssignmentChangeNotifier *notifier)
    : m_client(client), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()), m_notifier(notifier)
{
}

// Every list read ends here; rowList turns the decoded vector into the returned QList.
QCoro::Task<QList<TaskItem>> TaskRepository::readTasks(TableQuery query)
{
    // A workspace's tasks run to thousands of rows: parsed and decoded off the GUI thread.
    std::vector<TaskItem> rows = co_await m_client.rest().executeRows(query, &decodeTask);
    co_return rowList(std::move(rows));
}

// Open tasks ordered by position, then creation time so equal positions keep a stable order.
QCoro::Task<QList<TaskItem>> TaskRepository::fetchOpenTasks(QList<QUuid> projectIds)
{
    // An empty project list returns an empty result without a request.
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .eq(QStringLiteral("is_completed"), false)
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

// Tasks whose focus_until lies after the clock's now; with the default ascending order false sorts
// first, so incomplete tasks come before completed ones.
QCoro::Task<QList<TaskItem>> TaskRepository::fetchFocusTasks(QList<QUuid> projectIds)
{
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .gt(QStringLiteral("focus_until"), m_clock->now())
        .order(QStringLiteral("is_completed"))
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

// start is inclusive (gte) and end exclusive (lt), so adjacent ranges such as [Mon, Tue) and [Tue,
// Wed) never return one task twice.
QCoro::Task<QList<TaskItem>> TaskRepository::fetchCompletedTasks(QList<QUuid> projectIds, Timestamp start,
                                                                 Timestamp end)
{
    if (projectIds.isEmpty())
        co_return {};
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds))
        .eq(QStringLiteral("is_completed"), true)
        .gte(QStringLiteral("completed_at"), start)
        .lt(QStringLiteral("completed_at"), end)
        .order(QStringLiteral("completed_at"), SortDirection::Descending)
        .order(QStringLiteral("id"), SortDirection::Descending);
    co_return co_await readTasks(std::move(query));
}

// All tasks of one project, completed ones included; no guard is needed since a single id always
// forms a filter.
QCoro::Task<QList<TaskItem>> TaskRepository::fetchTasks(QUuid projectId)
{
    TableQuery query = m_client.from(tasksTable);
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("position"))
        .order(QStringLiteral("created_at"));
    co_return co_await readTasks(std::move(query));
}

// Unlike fetchTask, which asks for exactly one row with single(), a missing id here gives an empty
// list and so nullopt.
QCoro::Task<std::optional<TaskItem>> TaskRepository::fetchTaskIfExists(QUuid id)
{
    TableQuery query = m_client.from(tasksTable);
    query.select().eq(QStringLiteral("id"), id).limit(1);
    const QList<TaskItem> rows = co_await readTasks(std::move(query));
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<TaskItem> TaskRepository::fetchTask(QUuid id)
{
    TableQuery query = m_client.from(tasksTable);
    query.select().eq(QStringLiteral("id"), id).single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeTask);
}

// The query is trimmed first, so "  plan " and "plan" give the same pattern.
QString TaskRepository::searchPattern(const QString &query)
{
    return SearchTextFilter::likePattern(query.trimmed());
}

// forQuery yields no filter for a query it rejects, and then no request is made; results put
// incomplete tasks first, then newest first, capped at limit.
QCoro::Task<QList<TaskItem>> TaskRepository::searchTasks(QString query, QList<QUuid> projectIds, int limit)
{
    const std::optional<SearchTextFilter> filter = SearchTextFilter::forQuery(query);
    if (!filter || projectIds.isEmpty())
        co_return {};
    TableQuery request = m_client.from(tasksTable);
    request.select().in(QStringLiteral("project_id"), BackendPayload::filterValues(projectIds));
    // The filter's kind picks the operator: imatch for that kind, ilike otherwise, both ignoring
    // case on the title.
    if (filter->kind == SearchTextFilter::Kind::imatch)
        request.imatch(QStringLiteral("title"), filter->pattern);
    else
        request.ilike(QStringLiteral("title"), filter->pattern);
    request.order(QStringLiteral("is_completed"))
        .order(QStringLiteral("created_at"), SortDirection::Descending)
        .limit(limit);
    co_return co_await readTasks(std::move(request));
}

// The procedure takes the id as p_task_id; an exception from the announcement propagates to the
// caller even though the procedure has already returned.
QCoro::Task<TaskCompletionResult> TaskRepository::completeTask(QUuid id)
{
    Json parameters = Json::object();
    parameters["p_task_id"] = BackendPayload::uuid(id);
    const RestResponse response = co_await m_client.rest().rpc(QStringLiteral("complete_task"), parameters);
    TaskCompletionResult result = TaskCompletionResult::fromJson(response.body);
    if (result.nextTask)
        co_await announceNextOccurrence(*result.nextTask);
    co_return result;
}

// An exception from session() only leaves actorId empty; the notifier gets an empty list followed
// by the occurrence's assignee ids, an absent list counting as none.
QCoro::Task<> TaskRepository::announceNextOccurrence(TaskItem nextTask)
{
    if (!m_notifier)
        co_return;
    std::optional<QUuid> actorId;
    try {
        actorId = (co_await m_client.auth().session()).user.id;
    } catch (const std::exception &) {
        // Without a sign-in the notice goes out without an actor.
    }
    const QList<QUuid> assignees = nextTask.assigneeIds.value_or(QList<QUuid>{});
    co_await m_notifier->notifyAssignmentChanges(std::move(nextTask), {}, assignees, actorId, true);
}

// Each completion is awaited before the next starts, so results keep input order and completions
// before a failure stay done.
QCoro::Task<QList<TaskCompletionResult>> TaskRepository::completeTasks(QList<QUuid> ids)
{
    QList<TaskCompletionResult> results;
    results.reserve(ids.size());
    for (const QUuid &id : ids)
        results.append(co_await completeTask(id));
    co_return results;
}

// completed_at is cleared together with is_completed, so an open task keeps no completion time;
// checked like any field write.
QCoro::Task<> TaskRepository::reopenTask(QUuid id)
{
    Json patch = Json::object();
    patch["is_completed"] = false;
    patch["completed_at"] = nullptr;
    co_await writeConfirmed(QList<QUuid>(1, id), std::move(patch));
}

// --- Writes: fields, creation, duplication and deletion ---

QCoro::Task<> TaskRepository::writeConfirmed(QList<QUuid> ids, Json patch)
{
    // The one route for field writes: a single update filtered by the ids, whose outcome is judged
    // by confirmWrite against the distinct id count.
    TableQuery query = m_client.from(tasksTable);
    query.update(std::move(patch));
    // Returning::Minimal keeps rows out of the answer while CountMethod::Exact still asks for the
    // matched count that confirmWrite needs.
    matchIds(query, ids).returning(Returning::Minimal).count(CountMethod::Exact);
    const RestResponse response = co_await m_client.rest().execute(query);
    switch (confirmWrite(response.count, distinctCount(ids))) {
    case WriteConfirmation::unconfirmed:
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeUnconfirmed);
    case WriteConfirmation::matchedTooFew:
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);
    case WriteConfirmation::confirmed:
        break;
    }
}

QCoro::Task<> TaskRepository::renameTask(QUuid id, QString title)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("title", BackendPayload::text(title)));
}

QCoro::Task<> TaskRepository::setPriority(QUuid id, bool isPriority)
{
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("is_priority", isPriority));
}

// An empty batch returns before any request, so writeConfirmed never gets an empty id list.
QCoro::Task<> TaskRepository::setPriorityForTasks(QList<QUuid> ids, bool isPriority)
{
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

// When isPersonalProject holds, an empty list is written whatever assigneeIds holds;
// insertPayload, duplicatePayload and movePatch follow the same rule.
QCoro::Task<> TaskRepository::updateAssignees(QUuid id, QList<QUuid> assigneeIds, Project project)
{
    const QList<QUuid> sent = isPersonalProject(project) ? QList<QUuid>{} : assigneeIds;
    co_await writeConfirmed(QList<QUuid>(1, id), singleKey("assignee_ids", BackendPayload::uuids(sent)));
}

// due_date and due_on both come from the same optional, and recurrence_frequency is null whenever
// dueDate is empty, even if a frequency was passed.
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

// section_id is always cleared; assignee_ids is only sent for a personal target, otherwise the key
// is left out and stored assignees are kept.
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

// New tasks always start incomplete and not priority; recurrence is sent as given even with no due
// date, unlike dueDatePatch.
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
    payload["recurrence_frequency"] = recurrenceValue(recurrence);
    return payload;
}

// Title, project and assignees come from the arguments; priority, position, description, due date,
// notes and subtasks come from source, and those absent there are left out of the payload rather
// than sent as null. The copy always starts incomplete, and recurrence is copied only when source
// also has a due date.
Json TaskRepository::duplicatePayload(const TaskItem &source, const QString &title, const Project &project,
                                      const QList<QUuid> &assigneeIds)
{
    Json payload = Json::object();
    payload["title"] = BackendPayload::text(title);
    payload["project_id"] = BackendPayload::uuid(project.id);
    payload["assignee_ids"] = BackendPayload::uuids(isPersonalProject(project) ? QList<QUuid>{} : assigneeIds);
    payload["is_completed"] = false;
    payload["is_priority"] = source.isPriority.value_or(false);
    // A source position of 12.7 is sent as 12.
    payload["position"] = truncatedPosition(source.position);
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
    if (source.dueDate && source.recurrenceFrequency)
        payload["recurrence_frequency"] = std::string(rawValue(*source.recurrenceFrequency));
    return payload;
}

// Representation with select and single asks the insert to send back the stored row, decoded the
// same way as reads.
QCoro::Task<TaskItem> TaskRepository::createTask(QString title, Project project, QList<QUuid> assigneeIds, int position,
                                                 std::optional<Timestamp> dueDate, std::optional<QString> notes,
                                                 std::optional<TaskRecurrenceFrequency> recurrence)
{
    TableQuery query = m_client.from(tasksTable);
    query.insert(insertPayload(title, project, assigneeIds, position, dueDate, notes, recurrence))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row([](const JsonView &row) { return TaskItem::fromJson(row, TimestampFormat::backendText); });
}

QCoro::Task<TaskItem> TaskRepository::duplicateTask(TaskItem source, QString title, Project project,
                                                    QList<QUuid> assigneeIds)
{
    TableQuery query = m_client.from(tasksTable);
    query.insert(duplicatePayload(source, title, project, assigneeIds))
        .returning(Returning::Representation)
        .select()
        .single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row([](const JsonView &row) { return TaskItem::fromJson(row, TimestampFormat::backendText); });
}

// The single-id form of deleteTasks, with the same checks and cleanup.
QCoro::Task<> TaskRepository::deleteTask(QUuid id)
{
    co_await deleteTasks(QList<QUuid>(1, id));
}

// An empty list returns before any request.
QCoro::Task<> TaskRepository::deleteTasks(QList<QUuid> ids)
{
    if (ids.isEmpty())
        co_return;
    // The paths are read while the attachment rows still exist; the backend drops those rows
    // together with their task.
    const QList<QPair<QUuid, QString>> paths = co_await attachmentPaths(ids);

    TableQuery query = m_client.from(tasksTable);
    query.remove();
    // Asking for the ids of the deleted rows lets rows the backend kept be told apart from those
    // it removed.
    matchIds(query, ids).returning(Returning::Representation).select(QStringLiteral("id"));
    const RestResponse response = co_await m_client.rest().execute(query);
    const auto deletedRows = response.rows(
        [](const JsonView &row) { return JsonObjectReader(row, TimestampFormat::backendText).required<QUuid>("id"); });
    const QSet<QUuid> deleted(deletedRows.begin(), deletedRows.end());
    // Nothing deleted throws before any file is touched.
    if (deleted.isEmpty())
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);

    // Only files of tasks that were deleted are removed: deleting A and B where only A went
    // removes A's files and keeps B's.
    QStringList orphanedPaths;
    for (const auto &[taskId, path] : paths) {
        if (deleted.contains(taskId))
            orphanedPaths.append(path);
    }
    co_await removeAttachmentObjects(std::move(orphanedPaths));

    // A partial delete is reported only after cleanup, so with 3 distinct ids and 2 deleted, the 2
    // tasks' files are removed first and then writeRefused is thrown.
    if (deleted.size() < distinctCount(ids))
        throw TaskRepositoryError(TaskRepositoryError::Kind::writeRefused);
}

// One query for all attachments of the given tasks, each row read as (task_id, storage_path); a
// task may give several pairs or none.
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
    // An empty list runs no iteration and sends no request.
    for (qsizetype start = 0; start < paths.size(); start += removalBatchSize) {
        const QStringList batch = paths.mid(start, removalBatchSize);
        // Each batch has its own catch, so a failed batch is logged and the later batches are
        // still tried.
        try {
            const Json removed = co_await bucket.remove(batch);
            // An answer that is not an array counts as nothing removed; a batch of 100 answered
            // with 97 entries logs 3 kept.
            const qsizetype removedCount = removed.is_array() ? static_cast<qsizetype>(removed.size()) : 0;
            if (removedCount < batch.size())
                qCWarning(lcTaskStorageCleanup)
                    << "storage kept" << batch.size() - removedCount << "attachment files of deleted tasks";
        } catch (const std::exception &error) {
            qCWarning(lcTaskStorageCleanup) << "removing attachment files of deleted tasks failed:" << error.what();
        }
    }
}
