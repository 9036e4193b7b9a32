/*
 * Converts an organization row to and from JSON and hashes it. The smart-filter visibility map is
 * read and written under one shared key constant. qHash walks the map by hand, one entry at a
 * time, rather than adding it as a single value.
 */
#include "models/Organization.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

// fromJson and toJson both use this constant, so the key that is read and the key that is written
// cannot drift apart.
constexpr std::string_view visibilityKey = "smart_filter_visibility";

} // namespace

Organization Organization::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    Organization organization;
    organization.id = r.required<QUuid>("id");
    organization.name = r.required<QString>("name");
    organization.slug = r.required<QString>("slug");
    organization.createdBy = r.optional<QUuid>("created_by");
    organization.checkInsEnabled = r.required<bool>("check_ins_enabled");
    organization.checkInsPageNote = r.optional<QString>("check_ins_page_note");
    // Each value in the stored object is read as a bool keyed by page key. A missing key leaves
    // the whole map absent.
    organization.smartFilterVisibility = r.optional<QMap<QString, bool>>(visibilityKey);
    return organization;
}

Json Organization::toJson(TimestampFormat format) const
{
    // The 7 counts the six chained keys plus the visibility map written just after them.
    JsonObjectWriter w(format, 7);
    w.required("id", id)
        .required("name", name)
        .required("slug", slug)
        .optional("created_by", createdBy)
        .required("check_ins_enabled", checkInsEnabled)
        .optional("check_ins_page_note", checkInsPageNote);
    w.optional(visibilityKey, smartFilterVisibility);
    return std::move(w).finish();
}

size_t qHash(const Organization &organization, size_t seed)
{
    HashBuilder hash(seed);
    hash.add(organization.id)
        .add(organization.name)
        .add(organization.slug)
        .add(organization.createdBy)
        .add(organization.checkInsEnabled)
        .add(organization.checkInsPageNote);
    // The map is sorted by key, so its hash does not depend on the order the keys arrived in.
    hash.add(organization.smartFilterVisibility.has_value());
    // Together with the presence flag, the size prefix means an absent map, an empty map and a
    // filled map each feed different inputs to the hash.
    if (const auto &visibility = organization.smartFilterVisibility) {
        hash.add(visibility->size());
        for (auto it = visibility->cbegin(); it != visibility->cend(); ++it)
            hash.add(it.key()).add(it.value());
    }
    return hash.result();
}
