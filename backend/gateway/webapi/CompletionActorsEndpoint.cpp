/*
 * Looks up display names and avatars for a list of user ids. The ids are checked and folded into
 * one form, then read from the profiles under the caller's own role, so only profiles the caller's
 * policies allow come back. Ids that match no visible profile are left out of the reply without an
 * error.
 */
#include "CompletionActorsEndpoint.h"

#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

#include <QJsonArray>
#include <QSet>
#include <QUuid>

HttpReply CompletionActorsEndpoint::actors(const WebApiRequest &request)
{
    const QJsonValue ids = request.body().value("actorIds");
    if (!ids.isArray())
        throw WebApiError(400, QStringLiteral("\"actorIds\" must be a list of user ids."));
    QSet<QString> distinct;
    for (const QJsonValue &id : ids.toArray()) {
        if (!id.isString() || !WebApiRequest::isUuid(id.toString()))
            throw WebApiError(400, QStringLiteral("\"actorIds\" must be a list of user ids."));
        // QUuid text without braces is lower-case, so a braced upper-case id and its plain
        // lower-case form count as one; the limit below applies after this folding.
        distinct.insert(QUuid::fromString(id.toString()).toString(QUuid::WithoutBraces));
    }
    if (distinct.size() > maxIds)
        throw WebApiError(400, QStringLiteral("Ask for at most 100 people at once."));

    QJsonArray actors;
    if (!distinct.isEmpty()) {
        RoleTransaction tx(request.callerDatabase(), request.caller());
        QSqlQuery q =
            tx.exec(QStringLiteral("select id::text, coalesce(nullif(btrim(name), ''), email, 'Unknown'), avatar "
                                   "from public.profiles where id = any(?::uuid[]) order by id"),
                    {QStringLiteral("{%1}").arg(QStringList(distinct.begin(), distinct.end()).join(','))});
        while (q.next()) {
            QJsonObject actor{{"id", q.value(0).toString()}, {"name", q.value(1).toString()}};
            // A missing avatar becomes JSON null rather than an empty string.
            actor.insert("avatar", q.value(2).isNull() ? QJsonValue() : QJsonValue(q.value(2).toString()));
            actors.append(actor);
        }
        tx.commit();
    }
    return WebApiModule::ok({{"actors", actors}});
}
