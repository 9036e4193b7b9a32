/*
 * Creates one in-app notification from the caller to another person about a task, a status update
 * or a project. The subject is read twice under row policies, first as the caller and then as the
 * recipient, each time in a short transaction of its own. Only if both can see it and the
 * recipient's profile is active is the notification written through the admin connection. The
 * message is built from the type, the caller's display name and the subject's title. An insert
 * that hits a conflict is reported as already notified rather than as an error.
 */
#include "NotifyEndpoint.h"

#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

namespace {

// What a notice is about, read under the caller's role so that policies decide whether the
// caller may speak of it at all.
struct Subject {
    // Empty for project notices, which then store a null task id.
    QString taskId;
    QString projectId;
    QString title;
};

Subject taskSubject(RoleTransaction &tx, const QString &taskId)
{
    QSqlQuery q = tx.exec(
        QStringLiteral("select id::text, project_id::text, title from public.tasks where id = ?::uuid"), {taskId});
    // A task the role cannot see reads like one that does not exist, so both answer 404.
    if (!q.next())
        throw WebApiError(404, QStringLiteral("That task was not found."));
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

Subject statusUpdateSubject(RoleTransaction &tx, const QString &statusUpdateId)
{
    // A status update is reported through its task: the notice links to the task and uses the
    // task's title.
    QSqlQuery q = tx.exec(QStringLiteral("select t.id::text, t.project_id::text, t.title from public.status_updates s "
                                         "join public.tasks t on t.id = s.task_id where s.id = ?::uuid"),
                          {statusUpdateId});
    if (!q.next())
        throw WebApiError(404, QStringLiteral("That status update was not found."));
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

Subject projectSubject(RoleTransaction &tx, const QString &projectId)
{
    QSqlQuery q = tx.exec(QStringLiteral("select id::text, name from public.projects where id = ?::uuid"), {projectId});
    if (!q.next())
        throw WebApiError(404, QStringLiteral("That project was not found."));
    // There is no task, so the notice carries only the project, and the project's name serves as
    // the title.
    return {QString(), q.value(0).toString(), q.value(1).toString()};
}

QString messageFor(const QString &type, const QString &actor, const QString &title)
{
    // The title goes in curly quotes, so a task_assigned message reads like "<actor> assigned you
    // to “Plan”".
    const QString quoted = QStringLiteral("\u201C%1\u201D").arg(title);
    if (type == QLatin1String("task_assigned"))
        return QStringLiteral("%1 assigned you to %2").arg(actor, quoted);
    // This is the only message that leaves out the actor.
    if (type == QLatin1String("recurring_task_assigned"))
        return QStringLiteral("%1 is due again and assigned to you").arg(quoted);
    if (type == QLatin1String("task_removed"))
        return QStringLiteral("%1 removed you from %2").arg(actor, quoted);
    if (type == QLatin1String("pipeline_placed"))
        return QStringLiteral("%1 added %2 to your pipeline").arg(actor, quoted);
    if (type == QLatin1String("status_update"))
        return QStringLiteral("%1 posted an update on %2").arg(actor, quoted);
    if (type == QLatin1String("ping"))
        return QStringLiteral("%1 pinged you about %2").arg(actor, quoted);
    // Only project_member_added reaches this line, as it is the one remaining type that notify
    // accepts.
    return QStringLiteral("%1 added you to %2").arg(actor, quoted);
}

} // namespace

HttpReply NotifyEndpoint::notify(const WebApiRequest &request)
{
    request.requireOrganization();
    const QJsonObject body = request.body();
    const QString type = WebApiRequest::requireString(body, "type", 64);
    // These types have a task as their subject, read by taskId.
    static const QStringList taskTypes{"task_assigned", "recurring_task_assigned", "task_removed", "pipeline_placed",
                                       "ping"};
    if (!taskTypes.contains(type) && type != QLatin1String("status_update")
        && type != QLatin1String("project_member_added"))
        throw WebApiError(400, QStringLiteral("Unknown notification type."));
    const QString target = WebApiRequest::requireUuid(body, "targetUserId");
    if (target == request.user().id)
        throw WebApiError(400, QStringLiteral("You cannot notify yourself."));

    // Both sides must be able to see what the notice is about: the caller to speak of it, the
    // recipient (a member of the organisation or a collaborator on the project) to open it.
    const auto subjectFor = [&](const Caller &who) {
        // Each call opens its own transaction under the given caller's role, so policies judge the
        // subject as that person would see it.
        RoleTransaction tx(request.callerDatabase(), who);
        Subject subject;
        // The id field depends on the type: taskId, statusUpdateId or projectId. A missing one
        // answers 400 on the caller's pass, before the recipient is checked.
        if (taskTypes.contains(type))
            subject = taskSubject(tx, WebApiRequest::requireUuid(body, "taskId"));
        else if (type == QLatin1String("status_update"))
            subject = statusUpdateSubject(tx, WebApiRequest::requireUuid(body, "statusUpdateId"));
        else
            subject = projectSubject(tx, WebApiRequest::requireUuid(body, "projectId"));
        tx.commit();
        return subject;
    };
    // This runs first, so an unknown or hidden subject answers 404 before anything about the
    // recipient is read.
    const Subject subject = subjectFor(request.caller());
    // One ping reaches each person once, however often the request is repeated.
    const QString dedupeKey = type == QLatin1String("ping")
        ? QStringLiteral("ping:") + WebApiRequest::requireUuid(body, "eventId")
        : QString();

    RoleTransaction tx(request.adminDatabase());
    // True only when exactly one profile has the id and an active or unset status; a missing
    // profile gives a count of 0.
    const bool recipientActive = tx.scalar(QStringLiteral("select count(*) from public.profiles where id = ?::uuid "
                                                          "and coalesce(status, 'active') = 'active'"),
                                           {target})
                                     .toInt()
        == 1;
    // The recipient is judged as a plain authenticated caller whose claims hold only its id and
    // role.
    Caller recipient;
    recipient.role = QStringLiteral("authenticated");
    recipient.userId = target;
    recipient.claims = QJsonObject{{"sub", target}, {"role", "authenticated"}};
    // Every WebApiError here becomes the same answer, whether it comes from an inactive profile or
    // from a 404 in the recipient's read. The caller therefore cannot tell an inactive person from
    // one who cannot see the subject.
    try {
        if (!recipientActive)
            throw WebApiError(404, {});
        subjectFor(recipient);
    } catch (const WebApiError &) {
        throw WebApiError(404, QStringLiteral("That person cannot see this."));
    }
    // Empty ids and an empty key go in as null. With on conflict do nothing, a duplicate such as a
    // repeated ping with the same eventId inserts nothing and returns no row.
    QSqlQuery q = tx.exec(
        QStringLiteral("insert into public.notifications (user_id, message, task_id, project_id, actor_id, dedupe_key) "
                       "values (?::uuid, ?, ?::uuid, ?::uuid, ?::uuid, ?) on conflict do nothing returning id"),
        {target, messageFor(type, request.user().displayName(), subject.title),
         WebApiRequest::nullable(subject.taskId.isEmpty() ? std::nullopt : std::optional(subject.taskId)),
         WebApiRequest::nullable(subject.projectId.isEmpty() ? std::nullopt : std::optional(subject.projectId)),
         request.user().id, WebApiRequest::nullable(dedupeKey.isEmpty() ? std::nullopt : std::optional(dedupeKey))});
    // A returned id means a new notice was written; no row means the conflict kept the earlier
    // one.
    const bool created = q.next();
    tx.commit();
    return WebApiModule::ok(
        {{"recipient", QJsonObject{{"userId", target}, {"outcome", created ? "notified" : "already_notified"}}}});
}
