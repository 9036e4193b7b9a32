/*
 * Converts a sidebar section to and from its backend JSON row, tests whether it lists a project
 * without regard to letter case, and hashes it for Qt containers. fromJson and toJson use the same
 * five keys, and the hash covers the same fields that the defaulted == compares.
 */
#include "models/SidebarSection.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

#include <algorithm>

// All five keys are read with required, so none of them is treated as optional here.
SidebarSection SidebarSection::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    SidebarSection section;
    section.id = r.required<QString>("id");
    section.label = r.required<QString>("label");
    section.position = r.required<qint64>("position");
    section.organizationName = r.required<QString>("organization_name");
    section.projectIds = r.required<QList<QString>>("project_ids");
    return section;
}

Json SidebarSection::toJson(TimestampFormat format) const
{
    // The 5 equals the number of keys written below; keep the two in step when a field is added.
    JsonObjectWriter w(format, 5);
    w.required("id", id)
        .required("label", label)
        .required("position", position)
        .required("organization_name", organizationName)
        .required("project_ids", projectIds);
    return std::move(w).finish();
}

bool SidebarSection::containsProject(const QString &projectId) const
{
    // Both sides are lowered, so "ABC-1" matches a stored "abc-1"; an empty list always yields
    // false.
    const QString wanted = projectId.toLower();
    return std::any_of(projectIds.cbegin(), projectIds.cend(),
                       [&wanted](const QString &entry) { return entry.toLower() == wanted; });
}

// Every field that the defaulted == compares is hashed, so equal sections hash equally; the order
// here differs from declaration order, which only changes the hash value.
size_t qHash(const SidebarSection &section, size_t seed)
{
    return HashBuilder(seed)
        .add(section.id)
        .add(section.organizationName)
        .add(section.label)
        .add(section.projectIds)
        .add(section.position)
        .result();
}
