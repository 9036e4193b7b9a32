/*
 * Handles a manager's organisation settings. Each handler first refuses non-managers through
 * WebApiRequest::requireManager and validates the JSON body before it touches the database. It
 * then runs its statements in one RoleTransaction on the admin connection and commits before
 * answering {"ok": true} through WebApiModule::ok, and any WebApiError thrown on the way becomes
 * the HTTP error reply. The organisation is always the caller's own, taken from request.user() and
 * never from the body. updateRole and removeMember lock rows with "for update", so concurrent
 * changes to the same organisation or person wait for each other.
 */
#include "TeamEndpoints.h"

#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

#include <QJsonDocument>
#include <QTextBoundaryFinder>
#include <QUuid>

namespace {

// A profile's role and status, with NULL read as "member" and "active" by the query that fills it.
struct Member {
    QString role;
    QString status;
};

// The person must belong to the caller's organisation; rows are locked for the change.
Member memberOfOrganization(RoleTransaction &tx, const QString &userId, const QString &organization)
{
    QSqlQuery q =
        tx.exec(QStringLiteral("select coalesce(role, 'member'), coalesce(status, 'active') from public.profiles "
                               "where id = ?::uuid and organization_name = ? for update"),
                {userId, organization});
    // No row means the id is unknown or belongs to another organisation, and both cases get the
    // same 404.
    if (!q.next())
        throw WebApiError(404, QStringLiteral("That person is not in your organization."));
    return {q.value(0).toString(), q.value(1).toString()};
}

// Counts active managers, including the person being changed; a NULL status counts as active, as
// in memberOfOrganization.
int activeManagers(RoleTransaction &tx, const QString &organization)
{
    return tx
        .scalar(QStringLiteral("select count(*) from public.profiles where organization_name = ? and role = 'pm' "
                               "and coalesce(status, 'active') = 'active'"),
                {organization})
        .toInt();
}

} // namespace

// Built once on first call; setSmartFilterVisibility accepts only these ids as keys.
const QStringList &TeamEndpoints::smartFilterIds()
{
    static const QStringList ids{"all",       "status-updates", "pipeline",     "assigned",  "unassigned",
                                 "this-week", "overdue",        "calendar",     "important", "stale",
                                 "trackers",  "activity",       "notifications"};
    return ids;
}

HttpReply TeamEndpoints::updateRole(const WebApiRequest &request)
{
    request.requireManager();
    const QJsonObject body = request.body();
    const QString userId = WebApiRequest::requireUuid(body, "userId");
    const QString role = WebApiRequest::requireString(body, "role", 16);
    // The role is capped at 16 characters by requireString before this check; any value other than
    // the two names is a 400.
    if (role != QLatin1String("pm") && role != QLatin1String("member"))
        throw WebApiError(400, QStringLiteral("\"role\" must be \"pm\" or \"member\"."));

    RoleTransaction tx(request.adminDatabase());
    const QString organization = request.user().organizationName;
    // Serialise role changes of one organisation so two demotions cannot both pass the check.
    tx.exec(QStringLiteral("select 1 from public.organizations where name = ? for update"), {organization});
    // Locked after the organisation row, so the member check and the count below see no concurrent
    // role change in this organisation.
    const Member member = memberOfOrganization(tx, userId, organization);
    // Only demoting an active manager can leave the organisation without one. The count includes
    // this person: with two active managers it is 2 and the demotion passes, with one it is 1 and
    // gives 409. Promotions, unchanged roles and demoting an inactive manager skip the count.
    if (member.role == QLatin1String("pm") && role == QLatin1String("member")
        && member.status == QLatin1String("active") && activeManagers(tx, organization) <= 1)
        throw WebApiError(409, QStringLiteral("An organization needs at least one manager."));
    // The id alone is enough here because memberOfOrganization already confirmed the organisation
    // and locked the row.
    tx.exec(QStringLiteral("update public.profiles set role = ?, updated_at = now() where id = ?::uuid"),
            {role, userId});
    tx.commit();
    return WebApiModule::ok({{"ok", true}});
}

HttpReply TeamEndpoints::removeMember(const WebApiRequest &request)
{
    request.requireManager();
    const QString userId = WebApiRequest::requireUuid(request.body(), "userId");
    // Both ids are in uuidText form, lowercase without braces, so an id sent in capitals still
    // matches the caller.
    if (userId == request.user().id)
        throw WebApiError(400, QStringLiteral("You cannot remove yourself from the organization."));

    RoleTransaction tx(request.adminDatabase());
    const QString organization = request.user().organizationName;
    // The result is unused: the call is there to throw 404 for outsiders and to lock the profile
    // row.
    memberOfOrganization(tx, userId, organization);
    // Drops the person from every shared project of the organisation that lists them; personal
    // projects are left as they are.
    tx.exec(QStringLiteral("update public.projects set member_ids = array_remove(member_ids, ?::uuid) "
                           "where organization_name = ? and not is_personal and ?::uuid = any(member_ids)"),
            {userId, organization, userId});
    // Only this person's invitations of kind 'member' are deleted; other kinds stay.
    tx.exec(QStringLiteral(
                "delete from webapi.invites where organization_name = ? and user_id = ?::uuid and kind = 'member'"),
            {organization, userId});
    // With organisation, role and status cleared, this person's later requests fail
    // requireOrganization because organizationName reads as empty.
    tx.exec(QStringLiteral("update public.profiles set organization_name = null, role = null, status = null, "
                           "updated_at = now() where id = ?::uuid"),
            {userId});
    // The removed person's open clients drop the workspace when they see this notice.
    tx.exec(
        QStringLiteral("insert into public.notifications (user_id, message, actor_id, dedupe_key) "
                       "values (?::uuid, ?, ?::uuid, ?)"),
        {userId, QStringLiteral("You were removed from %1.").arg(organization), request.user().id,
         QStringLiteral("access-revoked:%1:%2").arg(organization, QUuid::createUuid().toString(QUuid::WithoutBraces))});
    // Reached only after all four statements ran. The notice's dedupe key carries a fresh UUID, so
    // each removal from the same organisation gets a distinct key and its own notice.
    tx.commit();
    return WebApiModule::ok({{"ok", true}});
}

HttpReply TeamEndpoints::setCheckInsEnabled(const WebApiRequest &request)
{
    request.requireManager();
    // requireBool refuses strings and numbers, so "enabled": "true" or 1 is a 400.
    const bool enabled = WebApiRequest::requireBool(request.body(), "enabled");
    RoleTransaction tx(request.adminDatabase());
    tx.exec(QStringLiteral("update public.organizations set check_ins_enabled = ? where name = ?"),
            {enabled, request.user().organizationName});
    tx.commit();
    return WebApiModule::ok({{"ok", true}, {"enabled", enabled}});
}

HttpReply TeamEndpoints::setCheckInsPageNote(const WebApiRequest &request)
{
    request.requireManager();
    const QJsonValue value = request.body().value(QLatin1String("note"));
    // A missing key or a non-string value is a 400, but an empty string is accepted and clears the
    // note.
    if (!value.isString())
        throw WebApiError(400, QStringLiteral("\"note\" must be a string."));
    // Trimmed before counting and storing, so surrounding whitespace neither counts toward the
    // limit nor is kept.
    const QString note = value.toString().trimmed();
    // Counted in grapheme clusters, not UTF-16 units: a flag emoji is 4 units but 1 cluster.
    if (graphemeCount(note) > maxNoteCharacters)
        throw WebApiError(400, QStringLiteral("\"note\" is too long."));
    RoleTransaction tx(request.adminDatabase());
    // nullif stores an empty note as NULL, so sending "" or only whitespace clears it.
    tx.exec(QStringLiteral("update public.organizations set check_ins_page_note = nullif(?, '') where name = ?"),
            {note, request.user().organizationName});
    tx.commit();
    return WebApiModule::ok({{"ok", true}, {"note", note}});
}

// toNextBoundary returns each following cluster boundary's position, or -1 past the end, so
// counting positive returns counts clusters. An "e" with a combining accent gives one boundary at
// 2, so the count is 1; the empty string gives 0.
int TeamEndpoints::graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

HttpReply TeamEndpoints::setSmartFilterVisibility(const WebApiRequest &request)
{
    request.requireManager();
    const QJsonValue visibility = request.body().value("visibility");
    // An empty object is refused as well, so every accepted call changes at least one filter.
    if (!visibility.isObject() || visibility.toObject().isEmpty())
        throw WebApiError(400, QStringLiteral("\"visibility\" must map filter ids to true or false."));
    const QJsonObject changes = visibility.toObject();
    // The whole map is checked before the transaction opens, so one unknown key or non-boolean
    // value rejects the request with nothing written.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!smartFilterIds().contains(it.key()))
            throw WebApiError(400, QStringLiteral("Unknown smart filter \"%1\".").arg(it.key()));
        if (!it.value().isBool())
            throw WebApiError(400, QStringLiteral("\"visibility\" must map filter ids to true or false."));
    }
    RoleTransaction tx(request.adminDatabase());
    // jsonb || merges top-level keys, with the right side winning: a stored {"stale": false,
    // "pipeline": true} plus {"stale": true} gives {"stale": true, "pipeline": true}. Filters that
    // are not sent keep their setting, and a NULL column starts from {}.
    const QVariant merged = tx.scalar(
        QStringLiteral("update public.organizations set smart_filter_visibility = "
                       "coalesce(smart_filter_visibility, '{}'::jsonb) || ?::jsonb where name = ? "
                       "returning smart_filter_visibility::text"),
        {QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)), request.user().organizationName});
    tx.commit();
    // The reply carries the whole merged map, parsed back from the returned text, not only the
    // keys sent.
    return WebApiModule::ok(
        {{"ok", true}, {"visibility", QJsonDocument::fromJson(merged.toString().toUtf8()).object()}});
}
