/*
 * Endpoints for external collaborators, each keyed by the invitation row for organisation, user
 * and kind 'external'. The manager side invites, creating the account when needed, and lists,
 * re-sends and removes; the invited side lists the organisations that invited it and answers. Each
 * handler works in one admin transaction and commits at the end. Declined rows are left out of
 * every listing and cannot be answered or re-sent. Expiry is never stored as a status: a pending
 * row past expires_at is only reported as 'expired'.
 */
#include "ExternalInviteEndpoints.h"

#include "Invitee.h"
#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

#include <QJsonArray>

namespace {

// An invitation not answered within its time shows as expired.
const QString membershipStatus =
    QStringLiteral("case when i.status = 'pending' and i.expires_at < now() then 'expired' else i.status end");

// Null and empty text both become JSON null, so the client sees one form for a missing value.
QJsonValue optionalText(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QJsonValue() : QJsonValue(v.toString());
}

} // namespace

HttpReply ExternalInviteEndpoints::invite(const WebApiRequest &request)
{
    request.requireManager();
    const QString email = Invitee::normalizedEmail(WebApiRequest::requireString(request.body(), "email", 320));
    const QString organization = request.user().organizationName;

    RoleTransaction tx(request.adminDatabase());
    // findOrCreate may insert a new account, and it runs in this same transaction, so that account
    // is committed together with the invitation below.
    const Invitee invitee = Invitee::findOrCreate(tx, email);
    // A person whose profile is already in this organisation counts as a member, whatever their
    // status, and cannot also be invited as external.
    if (invitee.organizationName == organization)
        throw WebApiError(409, QStringLiteral("That person is already on the team."));
    const QVariant current = tx.scalar(QStringLiteral("select status from webapi.invites where organization_name = ? "
                                                      "and user_id = ?::uuid and kind = 'external'"),
                                       {organization, invitee.id});
    // Any other stored state, pending, declined or none, falls through to recordInvite, which
    // resets the row to pending with a fresh seven-day window.
    if (current.toString() == QLatin1String("accepted"))
        throw WebApiError(409, QStringLiteral("That person already has external access."));
    Invitee::recordInvite(tx, organization, invitee, email, QStringLiteral("external"), request.user().id);
    tx.commit();

    QJsonObject user{{"id", invitee.id}};
    // The name is null when unknown, as it always is for an account created just now.
    user.insert("name", invitee.name.isEmpty() ? QJsonValue() : QJsonValue(invitee.name));
    return WebApiModule::ok({{"user", user}});
}

HttpReply ExternalInviteEndpoints::list(const WebApiRequest &request)
{
    request.requireManager();
    RoleTransaction tx(request.adminDatabase());
    // coalesce fills the gaps for people without a profile: the address comes from the invitation
    // and the status defaults to 'active'. Column 5 is the membership status, with a pending row
    // past its expiry shown as 'expired'.
    QSqlQuery q =
        tx.exec(QStringLiteral("select i.user_id::text, coalesce(p.name, ''), coalesce(p.email, i.email), "
                               "coalesce(p.avatar, ''), coalesce(p.status, 'active'), %1, p.organization_name "
                               "from webapi.invites i left join public.profiles p on p.id = i.user_id "
                               "where i.organization_name = ? and i.kind = 'external' and i.status <> 'declined' "
                               "order by lower(coalesce(p.name, i.email))")
                    .arg(membershipStatus),
                {request.user().organizationName});
    QJsonArray members;
    while (q.next()) {
        QJsonObject m{{"id", q.value(0).toString()},     {"name", q.value(1).toString()},
                      {"email", q.value(2).toString()},  {"avatar", q.value(3).toString()},
                      {"status", q.value(4).toString()}, {"membershipStatus", q.value(5).toString()}};
        // The person's own organisation, null when they have none.
        m.insert("organizationName", optionalText(q.value(6)));
        members.append(m);
    }
    tx.commit();
    return WebApiModule::ok({{"members", members}});
}

HttpReply ExternalInviteEndpoints::profiles(const WebApiRequest &request)
{
    // Any member of the organisation may read these, not only managers.
    request.requireOrganization();
    RoleTransaction tx(request.adminDatabase());
    // Here an accepted invitation shows as 'active' and the rest as 'pending' or 'expired'. Rows
    // come in the order invitations were last sent, which a resend moves.
    QSqlQuery q =
        tx.exec(QStringLiteral("select i.user_id::text, p.name, coalesce(p.email, i.email), p.avatar, p.role, "
                               "p.organization_name, case when i.status = 'accepted' then 'active' else %1 end "
                               "from webapi.invites i left join public.profiles p on p.id = i.user_id "
                               "where i.organization_name = ? and i.kind = 'external' and i.status <> 'declined' "
                               "order by i.sent_at")
                    .arg(membershipStatus),
                {request.user().organizationName});
    QJsonArray profiles;
    while (q.next()) {
        QJsonObject p{{"id", q.value(0).toString()}, {"status", q.value(6).toString()}};
        p.insert("name", optionalText(q.value(1)));
        p.insert("email", optionalText(q.value(2)));
        p.insert("avatar", optionalText(q.value(3)));
        p.insert("role", optionalText(q.value(4)));
        p.insert("organizationName", optionalText(q.value(5)));
        profiles.append(p);
    }
    tx.commit();
    return WebApiModule::ok({{"profiles", profiles}});
}

HttpReply ExternalInviteEndpoints::invitingOrganizations(const WebApiRequest &request)
{
    // No manager or organisation check is made, since the rows are those addressed to the caller's
    // own id.
    RoleTransaction tx(request.adminDatabase());
    QSqlQuery q =
        tx.exec(QStringLiteral("select i.organization_name, %1 from webapi.invites i where i.user_id = ?::uuid "
                               "and i.kind = 'external' and i.status <> 'declined' order by i.organization_name")
                    .arg(membershipStatus),
                {request.user().id});
    QJsonArray organizations;
    while (q.next())
        organizations.append(
            QJsonObject{{"organizationName", q.value(0).toString()}, {"status", q.value(1).toString()}});
    tx.commit();
    return WebApiModule::ok({{"organizations", organizations}});
}

HttpReply ExternalInviteEndpoints::answer(const WebApiRequest &request)
{
    const QJsonObject body = request.body();
    const QString organization = WebApiRequest::requireString(body, "organizationName", 200);
    const QString action = WebApiRequest::requireString(body, "action", 16);
    if (action != QLatin1String("accept") && action != QLatin1String("decline"))
        throw WebApiError(400, QStringLiteral("\"action\" must be \"accept\" or \"decline\"."));

    RoleTransaction tx(request.adminDatabase());
    // for update locks the invitation, so two answers at once apply one after the other. Declined
    // rows are skipped, so a declined invitation answers 404 until a new invitation resets it.
    QSqlQuery q =
        tx.exec(QStringLiteral("select i.status, i.expires_at < now() from webapi.invites i "
                               "where i.organization_name = ? and i.user_id = ?::uuid and i.kind = 'external' "
                               "and i.status <> 'declined' for update"),
                {organization, request.user().id});
    if (!q.next())
        throw WebApiError(404, QStringLiteral("There is no invitation from that organization."));
    const bool pending = q.value(0).toString() == QLatin1String("pending");
    // Only accepting is blocked by expiry. Declining an expired invitation, or answering one
    // already accepted, goes through and overwrites the status.
    if (action == QLatin1String("accept") && pending && q.value(1).toBool())
        throw WebApiError(409, QStringLiteral("That invitation has expired. Ask for a new one."));
    tx.exec(QStringLiteral("update webapi.invites set status = ? where organization_name = ? and user_id = ?::uuid "
                           "and kind = 'external'"),
            {action == QLatin1String("accept") ? QStringLiteral("accepted") : QStringLiteral("declined"), organization,
             request.user().id});
    tx.commit();
    return WebApiModule::ok({{"ok", true}});
}

HttpReply ExternalInviteEndpoints::resend(const WebApiRequest &request)
{
    request.requireManager();
    const QString userId = WebApiRequest::requireUuid(request.body(), "userId");
    const QString organization = request.user().organizationName;

    RoleTransaction tx(request.adminDatabase());
    const QVariant status = tx.scalar(QStringLiteral("select status from webapi.invites where organization_name = ? "
                                                     "and user_id = ?::uuid and kind = 'external' for update"),
                                      {organization, userId});
    // A null or declined status answers 404.
    if (status.isNull() || status.toString() == QLatin1String("declined"))
        throw WebApiError(404, QStringLiteral("That person has no external invitation."));
    if (status.toString() == QLatin1String("accepted"))
        throw WebApiError(409, QStringLiteral("That person already accepted the invitation."));
    // The stored status stays as it is, so a pending invitation past its expiry becomes answerable
    // again because only the dates move. The resending manager becomes the inviter.
    tx.exec(
        QStringLiteral("update webapi.invites set sent_at = now(), expires_at = now() + interval '7 days', "
                       "invited_by = ?::uuid where organization_name = ? and user_id = ?::uuid and kind = 'external'"),
        {request.user().id, organization, userId});
    tx.commit();
    // No new account is made, so there is no new id to report.
    return WebApiModule::ok({{"newUserId", QJsonValue()}});
}

HttpReply ExternalInviteEndpoints::remove(const WebApiRequest &request)
{
    request.requireManager();
    const QString userId = WebApiRequest::requireUuid(request.body(), "userId");
    const QString organization = request.user().organizationName;

    RoleTransaction tx(request.adminDatabase());
    QSqlQuery q = tx.exec(QStringLiteral("delete from webapi.invites where organization_name = ? and user_id = ?::uuid "
                                         "and kind = 'external'"),
                          {organization, userId});
    // The delete takes the row in any status, declined included, and answers 404 only when there
    // was none. After it, the person is removed from member_ids of the organisation's non-personal
    // projects, while personal projects are left as they are.
    if (q.numRowsAffected() == 0)
        throw WebApiError(404, QStringLiteral("That person has no external access."));
    // Their access was through the projects they were added to.
    tx.exec(QStringLiteral("update public.projects set member_ids = array_remove(member_ids, ?::uuid) "
                           "where organization_name = ? and not is_personal and ?::uuid = any(member_ids)"),
            {userId, organization, userId});
    tx.commit();
    return WebApiModule::ok({{"ok", true}});
}
