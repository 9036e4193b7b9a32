/*
 * Builds the JSON bodies and the search texts that ProjectRepository sends, as pure static
 * functions with no network access. Ids and id lists are encoded through JsonValue with the
 * backend text format. Name validation throws ProjectMutationError before any request is made.
 */
#include "services/workspace/ProjectPayloads.h"

#include "platform/foundation/JsonValue.h"
#include "services/workspace/ProjectMutationError.h"

namespace {

// One shared timestamp format, so every id encoded here matches the ids the repository decodes.
constexpr auto format = TimestampFormat::backendText;

Json uuid(const QUuid &id)
{
    return JsonValue<QUuid>::encode(id, format);
}

Json uuids(const QList<QUuid> &ids)
{
    return JsonValue<QList<QUuid>>::encode(ids, format);
}

} // namespace

const QString ProjectPayloads::personalTaskBucketName = QStringLiteral("__personal__");

// Seeding the list with the creator makes it the first member, which is how ownership is read
// elsewhere. For example, creator A with chosen [B, A, C, B] gives [A, B, C].
QList<QUuid> ProjectPayloads::teamMemberIds(const QUuid &creatorId, const QList<QUuid> &chosenMemberIds)
{
    QList<QUuid> members{creatorId};
    for (const QUuid &id : chosenMemberIds) {
        if (!members.contains(id))
            members.append(id);
    }
    return members;
}

Json ProjectPayloads::teamProjectInsert(const QUuid &id, const QString &name, const std::optional<QString> &icon,
                                        const std::optional<QString> &color, const QList<QUuid> &memberIds,
                                        const QString &organizationName)
{
    // Only the keys written here are sent; columns not set are left to the backend's defaults.
    Json row = Json::object();
    row["id"] = uuid(id);
    row["name"] = name.toStdString();
    // An absent icon or color leaves its key out entirely instead of sending null.
    if (icon)
        row["icon"] = icon->toStdString();
    if (color)
        row["color"] = color->toStdString();
    row["member_ids"] = uuids(memberIds);
    row["organization_name"] = organizationName.toStdString();
    row["is_personal"] = false;
    row["is_archived"] = false;
    row["has_calendar"] = true;
    return row;
}

Json ProjectPayloads::personalProjectInsert(const QUuid &id, const QString &name, const QString &icon,
                                            const QString &color, const QUuid &ownerId)
{
    // Every column is written explicitly, including nulls and empty texts, so a personal row never
    // depends on backend defaults.
    Json row = Json::object();
    row["id"] = uuid(id);
    row["name"] = name.toStdString();
    row["icon"] = icon.toStdString();
    row["color"] = color.toStdString();
    row["avatar"] = nullptr;
    // The owner is the single member, which makes it the first member that isOwnedBy checks.
    row["member_ids"] = uuids({ownerId});
    row["organization_name"] = nullptr;
    row["is_personal"] = true;
    row["is_archived"] = false;
    row["has_calendar"] = true;
    row["has_trackers"] = false;
    row["website"] = "";
    row["media"] = "";
    row["links"] = Json::array();
    row["project_notes"] = Json::array();
    row["notes"] = nullptr;
    return row;
}

Json ProjectPayloads::personalTaskBucketInsert(const QUuid &id, const QUuid &ownerId)
{
    // The memo emoji, U+1F4DD.
    return personalProjectInsert(id, personalTaskBucketName, QString::fromUtf8("\xF0\x9F\x93\x9D"),
                                 QStringLiteral("bg-violet-500"), ownerId);
}

QString ProjectPayloads::validatedPersonalProjectName(const QString &typed)
{
    // Trimming comes first, so "   " counts as empty and the stored name has no surrounding
    // blanks.
    const QString name = typed.trimmed();
    if (name.isEmpty())
        throw ProjectMutationError(ProjectMutationError::Kind::emptyName);
    // The comparison is case-insensitive: " __PERSONAL__ " trims to "__PERSONAL__", lowercases to
    // the bucket name and is refused. An accepted name keeps the case it was typed in.
    if (name.toLower() == personalTaskBucketName)
        throw ProjectMutationError(ProjectMutationError::Kind::reservedPersonalName);
    return name;
}

Json ProjectPayloads::notesPatch(const QList<ProjectNote> &notes)
{
    // The plain "notes" column mirrors the structured list. For example, notes "a" and "b" give
    // "a\nb", and an empty list gives "".
    QStringList contents;
    for (const ProjectNote &note : notes)
        contents.append(note.content);
    Json patch = Json::object();
    patch["project_notes"] = encodeJsonList(notes, format);
    patch["notes"] = contents.join(u'\n').toStdString();
    return patch;
}

std::optional<QString> ProjectPayloads::searchPattern(const QString &query)
{
    // Whitespace-only input counts as blank and returns nullopt, which callers treat as "send no
    // search".
    const QString text = query.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return SearchTextFilter::likePattern(text);
}

std::optional<SearchTextFilter> ProjectPayloads::searchFilter(const QString &query)
{
    // Delegates entirely to SearchTextFilter and passes the query exactly as given.
    return SearchTextFilter::forQuery(query);
}
