#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "platform/foundation/Json.h"
#include "services/directory/PingOutcome.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// Asks the web application ("api/notify") to notify other people: one POST per recipient, one
// after another, with the acting user's session token. The notices never fail their callers
// (failures go to the "Push" log); the ping reports what it achieved. GUI thread.
class NotificationAPIService {
public:
    // Who is signed in right now, read before and after each ping request.
    using SignedInUser = std::function<std::optional<QUuid>()>;

    NotificationAPIService(zelvor::backend::BackendClient &client, SignedInUser signedInUser);

    QCoro::Task<> notifyAssignmentChanges(TaskItem task, QList<QUuid> previousAssigneeIds, QList<QUuid> newAssigneeIds,
                                          std::optional<QUuid> actingUserId, bool isRecurringOccurrence);
    QCoro::Task<> notifyPipelinePlaced(QUuid taskId, QUuid laneOwnerId, QUuid actingUserId);
    QCoro::Task<> notifyStatusUpdate(TaskItem task, QUuid statusUpdateId, QUuid actingUserId);
    QCoro::Task<PingOutcome> ping(TaskItem task, std::optional<Profile> sender);
    QCoro::Task<> notifyProjectMembersAdded(QUuid projectId, QList<QUuid> previousMemberIds, QList<QUuid> newMemberIds,
                                            QUuid actingUserId);

    static QString pingOutcomeMessage(const PingOutcome &outcome);

    // Ids of `ids` not in `excluded` and not `actor`, each once, in order.
    static QList<QUuid> recipients(const QList<QUuid> &ids, const QList<QUuid> &excluded,
                                   const std::optional<QUuid> &actor);
    // The body of one request: "type", "targetUserId" and the given keys, ids in upper case.
    static Json body(const QString &type, const QUuid &target, const QList<std::pair<const char *, QUuid>> &keys);

    // A 2xx body that names the recipient with a non-empty "outcome".
    static bool isDeliveredAnswer(const QByteArray &body);

    // Posts one body; throws unless the answer is a 2xx whose "recipient"."outcome" is not empty.
    QCoro::Task<> postNotify(Json body, QString accessToken);

private:
    // Sends the body to each recipient, logging each failure with `failureLine`.
    QCoro::Task<> postEach(QList<Json> bodies, QString accessToken, QString failureLine);
    bool isSignedInAs(const QUuid &userId) const;

    zelvor::backend::BackendClient &m_client;
    SignedInUser m_signedInUser;
};
