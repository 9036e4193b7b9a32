/*
 * Converts a project row to and from JSON, hashes it, and builds member-list copies. id, name and
 * createdAt are required. The other thirteen fields are optional on both paths, and the notes and
 * links lists are read element by element as ProjectNote and LinkEntry.
 */
#include "models/Project.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

Project Project::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    Project project;
    project.id = r.required<QUuid>("id");
    project.name = r.required<QString>("name");
    project.icon = r.optional<QString>("icon");
    project.color = r.optional<QString>("color");
    project.avatar = r.optional<QString>("avatar");
    project.notes = r.optional<QString>("notes");
    // When the key is missing the list stays absent. Both an absent list and an empty one compare
    // different from each other.
    project.links = r.optional<QList<LinkEntry>>("links");
    project.website = r.optional<QString>("website");
    project.media = r.optional<QString>("media");
    project.projectNotes = r.optional<QList<ProjectNote>>("project_notes");
    // An absent member list and an empty one stay distinct here, so each reader decides what
    // absence means.
    project.memberIds = r.optional<QList<QUuid>>("member_ids");
    project.isArchived = r.optional<bool>("is_archived");
    project.isPersonal = r.optional<bool>("is_personal");
    project.hasTrackers = r.optional<bool>("has_trackers");
    project.organizationName = r.optional<QString>("organization_name");
    project.createdAt = r.required<Timestamp>("created_at");
    return project;
}

Json Project::toJson(TimestampFormat format) const
{
    // The 16 counts every key chained below: three required and thirteen optional.
    JsonObjectWriter w(format, 16);
    w.required("id", id)
        .required("name", name)
        .optional("icon", icon)
        .optional("color", color)
        .optional("avatar", avatar)
        .optional("notes", notes)
        .optional("links", links)
        .optional("website", website)
        .optional("media", media)
        .optional("project_notes", projectNotes)
        .optional("member_ids", memberIds)
        .optional("is_archived", isArchived)
        .optional("is_personal", isPersonal)
        .optional("has_trackers", hasTrackers)
        .optional("organization_name", organizationName)
        .required("created_at", createdAt);
    return std::move(w).finish();
}

Project Project::withMemberIds(QList<QUuid> newMemberIds) const
{
    Project copy = *this;
    // Assigning the list always makes memberIds present, even when it is empty, so this method
    // cannot make it absent again.
    copy.memberIds = std::move(newMemberIds);
    return copy;
}

size_t qHash(const Project &project, size_t seed)
{
    // All sixteen fields that operator== compares are fed, so equal projects hash alike. The order
    // differs from the JSON and struct order.
    return HashBuilder(seed)
        .add(project.id)
        .add(project.name)
        .add(project.icon)
        .add(project.color)
        .add(project.avatar)
        .add(project.memberIds)
        .add(project.isArchived)
        .add(project.isPersonal)
        .add(project.hasTrackers)
        .add(project.organizationName)
        .add(project.notes)
        .add(project.projectNotes)
        .add(project.links)
        .add(project.website)
        .add(project.media)
        .add(project.createdAt)
        .result();
}
