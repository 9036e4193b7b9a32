/*
 * Handles member invitations: a manager invites by address and re-sends to people who have not yet
 * joined. invite moves the person's profile into the manager's organisation as a pending member
 * and records a 'member' invitation. resend needs the profile to be in the organisation already,
 * sets it back to pending and renews the invitation. Both run in one admin transaction.
 */
#include "MemberInviteEndpoints.h"

#include "Invitee.h"
#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

HttpReply MemberInviteEndpoints::invite(const WebApiRequest &request)
{
    request.requireManager();
    const QString email = Invitee::normalizedEmail(WebApiRequest::requireString(request.body(), "email", 320));
    const QString organization = request.user().organizationName;

    RoleTransaction tx(request.adminDatabase());
    const Invitee invitee = Invitee::findOrCreate(tx, email);
    // A pending or expired profile in this organisation may be invited again; only an active one
    // is refused.
    if (invitee.organizationName == organization && invitee.status == QLatin1String("active"))
        throw WebApiError(409, QStringLiteral("That person is already on the team."));
    // People in another organisation are refused rather than moved.
    if (!invitee.organizationName.isEmpty() && invitee.organizationName != organization)
        throw WebApiError(409, QStringLiteral("That person already belongs to another organization."));
    // A person with no organisation joins this one as a member. One already here keeps their role
    // and only goes back to pending.
    if (invitee.organizationName.isEmpty()) {
        tx.exec(QStringLiteral("update public.profiles set organization_name = ?, role = 'member', status = 'pending', "
                               "updated_at = now() where id = ?::uuid"),
                {organization, invitee.id});
    } else {
        tx.exec(QStringLiteral("update public.profiles set status = 'pending', updated_at = now() where id = ?::uuid"),
                {invitee.id});
    }
    Invitee::recordInvite(tx, organization, invitee, email, QStringLiteral("member"), request.user().id);
    tx.commit();

    QJsonObject user{{"id", invitee.id}};
    user.insert("name", invitee.name.isEmpty() ? QJsonValue() : QJsonValue(invitee.name));
    return WebApiModule::ok({{"user", user}});
}

HttpReply MemberInviteEndpoints::resend(const WebApiRequest &request)
{
    request.requireManager();
    const QString userId = WebApiRequest::requireUuid(request.body(), "userId");
    const QString organization = request.user().organizationName;

    RoleTransaction tx(request.adminDatabase());
    // The join with auth.users supplies the address when the profile has none; for update of p
    // locks the profile row.
    QSqlQuery q = tx.exec(QStringLiteral("select coalesce(p.status, 'active'), coalesce(p.email, u.email) "
                                         "from public.profiles p join auth.users u on u.id = p.id "
                                         "where p.id = ?::uuid and p.organization_name = ? for update of p"),
                          {userId, organization});
    if (!q.next())
        throw WebApiError(404, QStringLiteral("That person is not in your organization."));
    // A profile with no status counts as active here, so it also answers 409.
    if (q.value(0).toString() == QLatin1String("active"))
        throw WebApiError(409, QStringLiteral("That person has already joined."));
    // recordInvite reads only the id, so the other fields may stay empty.
    Invitee invitee;
    invitee.id = userId;
    const QString email = q.value(1).toString();
    tx.exec(QStringLiteral("update public.profiles set status = 'pending', updated_at = now() where id = ?::uuid"),
            {userId});
    Invitee::recordInvite(tx, organization, invitee, email, QStringLiteral("member"), request.user().id);
    tx.commit();
    // The same account is invited again, so the client keeps its row.
    return WebApiModule::ok({{"newUserId", QJsonValue()}});
}
