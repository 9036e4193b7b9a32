/*
 * Converts a profile row to and from JSON and hashes it. Only id is required, and every other
 * field is optional on both paths. The eighteen notification switches go through the
 * preferenceKeys table of key and member pointer, which fromJson, toJson and qHash each loop over.
 * Adding a switch therefore needs its field in the struct, one entry in the table, and updated
 * counts.
 */
#include "models/Profile.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

namespace {

// The eighteen switches in key order: the main-switch family, then e-mail, then push, each in
// the category order comments, status, assignments, projects, trackers, task due dates.
struct PreferenceKey {
    // The JSON key under which this switch is read and written.
    std::string_view key;
    // A pointer to one optional<bool> member. Applying it with .* or ->* reaches that switch on a
    // given profile.
    std::optional<bool> Profile::*field;
};

// The array size has to equal the number of entries, and the writer's 26 below depends on it as 8
// fixed keys plus these 18.
constexpr std::array<PreferenceKey, 18> preferenceKeys{{
    {"pref_comments", &Profile::prefComments},
    {"pref_status", &Profile::prefStatus},
    {"pref_assignments", &Profile::prefAssignments},
    {"pref_projects", &Profile::prefProjects},
    {"pref_trackers", &Profile::prefTrackers},
    {"pref_task_due_dates", &Profile::prefTaskDueDates},
    {"email_comments", &Profile::emailComments},
    {"email_status", &Profile::emailStatus},
    {"email_assignments", &Profile::emailAssignments},
    {"email_projects", &Profile::emailProjects},
    {"email_trackers", &Profile::emailTrackers},
    {"email_task_due_dates", &Profile::emailTaskDueDates},
    {"push_comments", &Profile::pushComments},
    {"push_status", &Profile::pushStatus},
    {"push_assignments", &Profile::pushAssignments},
    {"push_projects", &Profile::pushProjects},
    {"push_trackers", &Profile::pushTrackers},
    {"push_task_due_dates", &Profile::pushTaskDueDates},
}};

} // namespace

Profile Profile::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    Profile profile;
    profile.id = r.required<QUuid>("id");
    profile.name = r.optional<QString>("name");
    profile.email = r.optional<QString>("email");
    profile.avatar = r.optional<QString>("avatar");
    profile.role = r.optional<Role>("role");
    profile.status = r.optional<Status>("status");
    profile.organizationName = r.optional<QString>("organization_name");
    profile.timezone = r.optional<QString>("timezone");
    // Each switch is assigned through its member pointer, and a key missing from the row leaves
    // that switch absent.
    for (const PreferenceKey &preference : preferenceKeys)
        profile.*preference.field = r.optional<bool>(preference.key);
    return profile;
}

Json Profile::toJson(TimestampFormat format) const
{
    // 26 = the eight keys chained below plus the eighteen switches written by the loop.
    JsonObjectWriter w(format, 26);
    w.required("id", id)
        .optional("name", name)
        .optional("email", email)
        .optional("avatar", avatar)
        .optional("role", role)
        .optional("status", status)
        .optional("organization_name", organizationName)
        .optional("timezone", timezone);
    // The switches are written in table order, after the fixed keys.
    for (const PreferenceKey &preference : preferenceKeys)
        w.optional(preference.key, this->*preference.field);
    return std::move(w).finish();
}

size_t qHash(const Profile &profile, size_t seed)
{
    // Fixed fields come first and the switches after them, so all twenty-six fields that
    // operator== compares go in.
    HashBuilder hash(seed);
    hash.add(profile.id)
        .add(profile.name)
        .add(profile.email)
        .add(profile.avatar)
        .add(profile.role)
        .add(profile.organizationName)
        .add(profile.status)
        .add(profile.timezone);
    // The switches' key order is also their declaration order.
    for (const PreferenceKey &preference : preferenceKeys)
        hash.add(profile.*preference.field);
    return hash.result();
}
