/*
 * Holds the steps shared by member and external invitations: checking an address, finding or
 * creating the account and its profile, and writing the invitation row. Callers pass their open
 * transaction, so a created account and the invitation are committed together. The caller uses the
 * returned organisation and status to decide whether the invitation may go ahead.
 */
#include "Invitee.h"

#include "RoleTransaction.h"
#include "WebApiError.h"

#include <QRegularExpression>

QString Invitee::normalizedEmail(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    const QString email = text.trimmed().toLower();
    if (email.size() > 254 || !shape.match(email).hasMatch())
        throw WebApiError(400, QStringLiteral("Enter a valid email address."));
    return email;
}

Invitee Invitee::findOrCreate(RoleTransaction &tx, const QString &email)
{
    Invitee invitee;
    // The address is already lower-case, so comparing it with lower(u.email) finds the account
    // whatever case it was stored in. for update of u locks only the account row for the rest of
    // the transaction.
    QSqlQuery q =
        tx.exec(QStringLiteral("select u.id::text, coalesce(p.name, ''), coalesce(p.organization_name, ''), "
                               "coalesce(p.status, 'active'), p.id is not null from auth.users u "
                               "left join public.profiles p on p.id = u.id where lower(u.email) = ? for update of u"),
                {email});
    if (q.next()) {
        invitee.id = q.value(0).toString();
        invitee.name = q.value(1).toString();
        invitee.organizationName = q.value(2).toString();
        invitee.status = q.value(3).toString();
        // An account without a profile gets one now. Its status column is left to the table
        // default, and the invitee is reported as active.
        if (!q.value(4).toBool()) {
            tx.exec(QStringLiteral("insert into public.profiles (id, email) values (?::uuid, ?)"), {invitee.id, email});
            invitee.status = QStringLiteral("active");
        }
        return invitee;
    }
    // With no account yet, one is created with only the address and invited_at, and its profile
    // starts as pending; name and organisation stay empty.
    invitee.id =
        tx.scalar(QStringLiteral("insert into auth.users (email, invited_at) values (?, now()) returning id::text"),
                  {email})
            .toString();
    tx.exec(QStringLiteral("insert into public.profiles (id, email, status) values (?::uuid, ?, 'pending')"),
            {invitee.id, email});
    invitee.status = QStringLiteral("pending");
    invitee.created = true;
    return invitee;
}

void Invitee::recordInvite(RoleTransaction &tx, const QString &organization, const Invitee &invitee,
                           const QString &email, const QString &kind, const QString &invitedBy)
{
    // There is one row per organisation, person and kind. Inviting again resets it to pending from
    // any state, with a fresh seven-day expiry, the new address and the new inviter. Only the
    // invitee's id is read.
    tx.exec(
        QStringLiteral("insert into webapi.invites (organization_name, user_id, email, kind, invited_by) "
                       "values (?, ?::uuid, ?, ?, ?::uuid) on conflict (organization_name, user_id, kind) do update "
                       "set status = 'pending', email = excluded.email, invited_by = excluded.invited_by, "
                       "sent_at = now(), expires_at = now() + interval '7 days'"),
        {organization, invitee.id, email, kind, invitedBy});
}
