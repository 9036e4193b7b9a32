/*
 * Sends notices to other people through the web application's notify endpoint, one POST per
 * recipient in turn. Each notify method narrows its id lists with recipients and returns early
 * when nobody is left. It then reads one session token, and a failed read is logged and ends the
 * call. postEach posts the bodies with that token, logging each failed post and carrying on.
 * postNotify counts a post as delivered only when isDeliveredAnswer finds a non-empty recipient
 * outcome. ping also checks the signed-in user before the session read, after it, and around every
 * post, and folds its counts into a PingOutcome that pingOutcomeMessage words.
 */
#include "services/directory/NotificationAPIService.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/directory/WebAppRequest.h"
#include "services/directory/WebAppResponseError.h"
#include "services/session/AuthService.h"
#include "services/session/SupabaseService.h"

#include <QtCore/QSet>

using zelvor::logging::AppLog;

namespace {

// Used for every ping that sends nothing: a missing sender profile, a failed session read, or no
// post that succeeded.
const QString pingFailedMessage = QStringLiteral("Ping failed. Try again.");
// Named texts: a string literal inside a co_await expression trips this compiler.
const QByteArray postMethod("POST");
const QString notifyPath = QStringLiteral("api/notify");
const QString assigneeFailure = QStringLiteral("Failed to notify an assignee: %{public}s");
const QString unassignedFailure = QStringLiteral("Failed to notify an unassigned person: %{public}s");
const QString updateAssigneeFailure = QStringLiteral("Failed to notify a task update assignee: %{public}s");
const QString projectMemberFailure = QStringLiteral("Failed to notify a project member: %{public}s");

// Writes one error line to the push log, filling the pattern's single placeholder with the
// failure's description.
void logPush(QStringView pattern, const std::exception_ptr &failure)
{
    FailureLog::error(AppLog::push(), pattern, {FailureLog::describe(failure)});
}

// A count of 1 gives "Pinged 1 person" and 3 gives "Pinged 3 people"; 0 falls to the plural form.
QString people(int count)
{
    return count == 1 ? QStringLiteral("Pinged 1 person") : QStringLiteral("Pinged %1 people").arg(count);
}

} // namespace

NotificationAPIService::NotificationAPIService(zelvor::backend::BackendClient &client, SignedInUser signedInUser)
    : m_client(client), m_signedInUser(std::move(signedInUser))
{
}

// The excluded ids and the actor seed the seen set so they are skipped, and each taken id joins
// the set so later duplicates drop. Example: ids [A, B, A, C], excluded [B], actor C gives [A], in
// order of first appearance.
QList<QUuid> NotificationAPIService::recipients(const QList<QUuid> &ids, const QList<QUuid> &excluded,
                                                const std::optional<QUuid> &actor)
{
    QList<QUuid> result;
    QSet<QUuid> seen(excluded.begin(), excluded.end());
    if (actor)
        seen.insert(*actor);
    for (const QUuid &id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            result.append(id);
        }
    }
    return result;
}

Json NotificationAPIService::body(const QString &type, const QUuid &target,
                                  const QList<std::pair<const char *, QUuid>> &keys)
{
    // The extra keys are written after the two fixed ones, each id through UuidText::upperUtf8
    // like the target.
    Json json{{"type", type.toStdString()}, {"targetUserId", UuidText::upperUtf8(target)}};
    for (const auto &[key, id] : keys)
        json[key] = UuidText::upperUtf8(id);
    return json;
}

// A 2xx answer that does not show delivery still throws, so callers count it as a failure like a
// refused request.
QCoro::Task<> NotificationAPIService::postNotify(Json body, QString accessToken)
{
    const QByteArray answer =
        co_await WebAppRequest::send(m_client, accessToken, postMethod, notifyPath, std::move(body));
    if (!isDeliveredAnswer(answer))
        throw WebAppResponseError::cannotParseResponse();
}

// Posts are awaited one after another with the same token; a failure is logged and the loop moves
// on to the next body.
QCoro::Task<> NotificationAPIService::postEach(QList<Json> bodies, QString accessToken, QString failureLine)
{
    for (Json &body : bodies) {
        try {
            co_await postNotify(std::move(body), accessToken);
        } catch (...) {
            logPush(failureLine, std::current_exception());
        }
    }
}

// An answer without "recipient", or with a null one, is not delivered. A missing "outcome" makes
// required throw, and any std::exception raised while parsing or reading becomes false.
bool NotificationAPIService::isDeliveredAnswer(const QByteArray &body)
{
    try {
        const Json answer = WebAppRequest::parse(body);
        const JsonObjectReader r(answer, TimestampFormat::backendText);
        const std::optional<JsonView> recipient = r.find("recipient");
        if (!recipient || recipient->isNull())
            return false;
        return !JsonObjectReader(*recipient, TimestampFormat::backendText).required<QString>("outcome").isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

bool NotificationAPIService::isSignedInAs(const QUuid &userId) const
{
    // An empty callable, or one that answers none, counts as not signed in.
    return m_signedInUser && m_signedInUser() == userId;
}

QCoro::Task<> NotificationAPIService::notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds,
                                                              QList<QUuid> newAssigneeIds,
                                                              std::optional<QUuid> actingUserId,
                                                              bool isRecurringOccurrence)
{
    // Added ids are new but not previous, and removed ids are previous but not new; the acting
    // user is left out of both. Example: previous [A, B], new [B, C], actor C gives added [] and
    // removed [A].
    const QList<QUuid> added = recipients(newAssigneeIds, previousAssigneeIds, actingUserId);
    const QList<QUuid> removed = recipients(previousAssigneeIds, newAssigneeIds, actingUserId);
    // With nobody to notify, the session is never read.
    if (added.isEmpty() && removed.isEmpty())
        co_return;
    QString token;
    try {
        // One token serves every post of this call; a failed session read is logged and nothing is
        // sent.
        token = (co_await m_client.auth().session()).accessToken;
    } catch (...) {
        logPush(u"Failed to notify task assignees: %{public}s", std::current_exception());
        co_return;
    }
    // Only the type of the added notices depends on the recurring flag; removals are always
    // "task_removed".
    const QString addedType =
        isRecurringOccurrence ? QStringLiteral("recurring_task_assigned") : QStringLiteral("task_assigned");
    QList<Json> addedBodies;
    for (const QUuid &person : added)
        addedBodies.append(body(addedType, person, {{"taskId", task.id}}));
    // Additions go out before removals, each batch with its own log line for failures.
    co_await postEach(std::move(addedBodies), token, assigneeFailure);
    QList<Json> removedBodies;
    for (const QUuid &person : removed)
        removedBodies.append(body(QStringLiteral("task_removed"), person, {{"taskId", task.id}}));
    co_await postEach(std::move(removedBodies), token, unassignedFailure);
}

QCoro::Task<> NotificationAPIService::notifyPipelinePlaced(QUuid taskId, QUuid laneOwnerId, QUuid actingUserId)
{
    // Placing a task in one's own lane notifies nobody.
    if (laneOwnerId == actingUserId)
        co_return;
    // The session read and the post share one catch, so this call never throws.
    try {
        const QString token = (co_await m_client.auth().session()).accessToken;
        Json request = body(QStringLiteral("pipeline_placed"), laneOwnerId, {{"taskId", taskId}});
        co_await postNotify(std::move(request), token);
    } catch (...) {
        logPush(u"Failed to notify a Pipeline lane owner: %{public}s", std::current_exception());
    }
}

QCoro::Task<> NotificationAPIService::notifyStatusUpdate(TaskItem task, QUuid statusUpdateId, QUuid actingUserId)
{
    // A missing assignee list counts as empty, and the acting user is dropped from it.
    const QList<QUuid> targets = recipients(task.assigneeIds.value_or(QList<QUuid>{}), {}, actingUserId);
    if (targets.isEmpty())
        co_return;
    QString token;
    try {
        token = (co_await m_client.auth().session()).accessToken;
    } catch (...) {
        logPush(u"Failed to notify task update assignees: %{public}s", std::current_exception());
        co_return;
    }
    QList<Json> bodies;
    for (const QUuid &person : targets)
        bodies.append(body(QStringLiteral("status_update"), person, {{"statusUpdateId", statusUpdateId}}));
    co_await postEach(std::move(bodies), token, updateAssigneeFailure);
}

QCoro::Task<> NotificationAPIService::notifyProjectMembersAdded(QUuid projectId, QList<QUuid> previousMemberIds,
                                                                QList<QUuid> newMemberIds, QUuid actingUserId)
{
    // Only people who were added are notified; removed members get nothing.
    const QList<QUuid> added = recipients(newMemberIds, previousMemberIds, actingUserId);
    if (added.isEmpty())
        co_return;
    QString token;
    try {
        token = (co_await m_client.auth().session()).accessToken;
    } catch (...) {
        logPush(u"Failed to notify project members: %{public}s", std::current_exception());
        co_return;
    }
    QList<Json> bodies;
    for (const QUuid &person : added)
        bodies.append(body(QStringLiteral("project_member_added"), person, {{"projectId", projectId}}));
    co_await postEach(std::move(bodies), token, projectMemberFailure);
}

QCoro::Task<PingOutcome> NotificationAPIService::ping(TaskItem task, std::optional<Profile> sender)
{
    // Without the sender's profile no request is made.
    if (!sender) {
        FailureLog::error(AppLog::push(), u"Failed to notify Ping recipients: sender profile is unavailable", {});
        co_return PingOutcome::failure(pingFailedMessage);
    }
    const QUuid senderId = sender->id;
    const QList<QUuid> targets = recipients(task.assigneeIds.value_or(QList<QUuid>{}), {}, senderId);
    if (targets.isEmpty())
        co_return PingOutcome::nobodyElseAssigned();
    // This check runs before the session read, so an account switch already made returns
    // accountChanged(0) with no network call.
    if (!isSignedInAs(senderId))
        co_return PingOutcome::accountChanged(0);

    zelvor::backend::AuthSession session;
    try {
        session = co_await m_client.auth().session();
    } catch (...) {
        logPush(u"Failed to notify Ping recipients: %{public}s", std::current_exception());
        co_return PingOutcome::failure(pingFailedMessage);
    }
    // The account can change while the session read is suspended, so both the session's user and
    // the current signed-in user must still be the sender.
    if (session.user.id != senderId || !isSignedInAs(senderId))
        co_return PingOutcome::accountChanged(0);

    // One event per ping: the web application reaches each person once however often it is asked.
    const QUuid eventId = QUuid::createUuid();
    int pinged = 0;
    int failed = 0;
    // The account is checked before and after every post, so a switch reports the people already
    // reached. Example: targets [A, B, C] with a switch after B's post gives accountChanged(2).
    for (const QUuid &person : targets) {
        if (!isSignedInAs(senderId))
            co_return PingOutcome::accountChanged(pinged);
        try {
            Json request = body(QStringLiteral("ping"), person, {{"taskId", task.id}, {"eventId", eventId}});
            co_await postNotify(std::move(request), session.accessToken);
            ++pinged;
        } catch (...) {
            logPush(u"Failed to notify a Ping recipient: %{public}s", std::current_exception());
            ++failed;
        }
        if (!isSignedInAs(senderId))
            co_return PingOutcome::accountChanged(pinged);
    }
    // Example: three targets with two posts sent and one failed gives partiallySent(2, 1); zero
    // sent gives the failure message whatever the failure count.
    if (pinged == 0)
        co_return PingOutcome::failure(pingFailedMessage);
    if (failed > 0)
        co_return PingOutcome::partiallySent(pinged, failed);
    co_return PingOutcome::sent(pinged);
}

// Example: partiallySent(2, 1) reads "Pinged 2 people. 1 could not be reached", and
// accountChanged(1) reads "Pinged 1 person, but activity was not logged because the signed in
// account changed".
QString NotificationAPIService::pingOutcomeMessage(const PingOutcome &outcome)
{
    switch (outcome.kind) {
    case PingOutcome::Kind::sent:
        return people(outcome.pinged);
    case PingOutcome::Kind::partiallySent:
        return people(outcome.pinged) + QStringLiteral(". %1 could not be reached").arg(outcome.failedCount);
    case PingOutcome::Kind::accountChanged:
        if (outcome.pinged == 0)
            return QStringLiteral("Ping stopped because the signed in account changed");
        return people(outcome.pinged)
            + QStringLiteral(", but activity was not logged because the signed in account changed");
    case PingOutcome::Kind::failed:
        return outcome.message;
    case PingOutcome::Kind::nobodyElseAssigned:
        return QStringLiteral("Nobody else is assigned to this task");
    }
    // Reached only for a kind value outside the enumerators, which falls back to the stored
    // message.
    return outcome.message;
}
