/*
 * Checks profile rows and organization rows. A profile carries eighteen optional notification
 * switches, named once in preferenceKeys and reused to build the fixture, the expected key order,
 * the optional-key list and the per-key changes, so a switch left out of that list goes untested.
 * Only the profile id is required; role and status decode to enums from exact lower-case strings.
 * Organization rows carry a smart_filter_visibility map that compares as a map, and a present
 * empty map differs from an absent one.
 */
#include "RowTestSupport.h"

#include "models/Organization.h"
#include "models/Profile.h"

using namespace rowtest;

namespace {

// The order counts: toJson must write the switches in this order, after the profile's other keys,
// and the first test lists the fields in the same order.
const std::vector<std::string> preferenceKeys{
    "pref_comments",  "pref_status",  "pref_assignments",  "pref_projects",  "pref_trackers",  "pref_task_due_dates",
    "email_comments", "email_status", "email_assignments", "email_projects", "email_trackers", "email_task_due_dates",
    "push_comments",  "push_status",  "push_assignments",  "push_projects",  "push_trackers",  "push_task_due_dates"};

// A full "profiles" row; the switches alternate so that each one is told apart from its neighbours.
Json profileRow()
{
    Json row = Json::parse(R"({
        "id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "name": "Dana",
        "email": "dana@example.com",
        "avatar": "https://example.com/dana.png",
        "role": "pm",
        "organization_name": "Acme",
        "status": "active",
        "timezone": "Europe/Berlin",
        "last_seen_at": "2026-01-02T03:04:05+00:00"
    })");
    // Index 0 is true and index 1 false, so among eighteen keys the last one, push_task_due_dates
    // at index 17, is false.
    bool on = true;
    for (const std::string &key : preferenceKeys) {
        row[key] = on;
        on = !on;
    }
    return row;
}

Json organizationRow()
{
    return Json::parse(R"({
        "id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "name": "Acme",
        "slug": "acme",
        "created_by": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "check_ins_enabled": true,
        "check_ins_page_note": "Post before ten",
        "smart_filter_visibility": {"pipeline": true, "status-updates": false},
        "created_at": "2026-01-02T03:04:05+00:00"
    })");
}

TEST(ProfileRow, EachSwitchLandsInItsOwnField)
{
    const Profile profile = Profile::fromJson(profileRow());
    // Listed in preferenceKeys order so that index i pairs each field with its key.
    const std::vector<std::optional<bool>> fields{
        profile.prefComments,     profile.prefStatus,       profile.prefAssignments, profile.prefProjects,
        profile.prefTrackers,     profile.prefTaskDueDates, profile.emailComments,   profile.emailStatus,
        profile.emailAssignments, profile.emailProjects,    profile.emailTrackers,   profile.emailTaskDueDates,
        profile.pushComments,     profile.pushStatus,       profile.pushAssignments, profile.pushProjects,
        profile.pushTrackers,     profile.pushTaskDueDates};
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i], profileRow()[preferenceKeys[i]].get<bool>()) << preferenceKeys[i];
    EXPECT_EQ(profile.role, Profile::Role::pm);
    EXPECT_EQ(profile.status, Profile::Status::active);
}

TEST(ProfileRow, WritesItsKeysInOrderAndRoundTrips)
{
    const Profile profile = Profile::fromJson(profileRow());
    // last_seen_at is in the row but not among the written keys.
    std::vector<std::string> expected{"id",      "name", "email", "avatar", "role", "status", "organization_name",
                                      "timezone"};
    expected.insert(expected.end(), preferenceKeys.begin(), preferenceKeys.end());
    EXPECT_EQ(keysOf(profile.toJson()), expected);
    expectRoundTrips(profile);
}

TEST(ProfileRow, OnlyTheIdIsRequired)
{
    const Profile bare = Profile::fromJson(Json::parse(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e"})"));
    // A bare profile writes only its id, upper-cased from the row's lower case, with no nulls for
    // the absent keys.
    EXPECT_EQ(bare.toJson().dump(), R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E"})");
    std::vector<std::string> optionalKeys{"name", "email", "avatar", "role", "status", "organization_name", "timezone"};
    optionalKeys.insert(optionalKeys.end(), preferenceKeys.begin(), preferenceKeys.end());
    // Every key but id is listed as one the row may lack.
    expectOptionalKeysMayBeAbsent<Profile>(profileRow(), optionalKeys);
}

TEST(ProfileRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // Enum strings are case sensitive, and the switches must be JSON booleans, so the string
    // "true" and the number 0 both fail as wrongType.
    expectDefectsFail<Profile>(profileRow(),
                               {{"id", removed(), missingKey},
                                {"id", nullptr, nullValue},
                                {"role", "PM", badEnumValue},
                                {"role", "admin", badEnumValue},
                                {"status", "Active", badEnumValue},
                                {"status", 1, wrongType},
                                {"email_comments", "true", wrongType},
                                {"push_task_due_dates", 0, wrongType}});
}

TEST(ProfileRow, EqualityAndHashSeeEveryFieldAndTellAbsentFromFalse)
{
    // Each non-switch key gets a new value; avatar set to null checks that present and absent
    // differ.
    std::vector<std::pair<std::string, Json>> changes{{"id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                                      {"name", "Dan"},
                                                      {"email", "dan@example.com"},
                                                      {"avatar", nullptr},
                                                      {"role", "member"},
                                                      {"organization_name", "Other"},
                                                      {"status", "expired"},
                                                      {"timezone", "UTC"}};
    const Json row = profileRow();
    // Each switch is flipped to the opposite of its fixture value.
    for (const std::string &key : preferenceKeys)
        changes.emplace_back(key, !row[key].get<bool>());
    changes.emplace_back("pref_status", nullptr); // false in the row; absent differs from false
    expectEveryKeyMatters<Profile>(row, changes);
}

TEST(ProfileEnums, RawValuesAndOrder)
{
    // The case order of each enum; raw values are the lower-case names.
    EXPECT_EQ((allCases<Profile::Role>()), (std::array{Profile::Role::pm, Profile::Role::member}));
    EXPECT_EQ((allCases<Profile::Status>()),
              (std::array{Profile::Status::active, Profile::Status::pending, Profile::Status::expired}));
    EXPECT_EQ(rawValue(Profile::Status::pending), "pending");
    EXPECT_EQ(fromRawValue<Profile::Role>("member"), Profile::Role::member);
    // A differently cased name gives no value.
    EXPECT_FALSE(fromRawValue<Profile::Role>("Member"));
}

TEST(OrganizationRow, WritesItsKeysInOrderAndRoundTrips)
{
    const Organization organization = Organization::fromJson(organizationRow());
    // The visibility object decodes to a map from filter name to flag.
    EXPECT_EQ(organization.smartFilterVisibility,
              (QMap<QString, bool>{{QStringLiteral("pipeline"), true}, {QStringLiteral("status-updates"), false}}));
    // created_at is in the row but not among the written keys.
    EXPECT_EQ(keysOf(organization.toJson()),
              (std::vector<std::string>{"id", "name", "slug", "created_by", "check_ins_enabled", "check_ins_page_note",
                                        "smart_filter_visibility"}));
    expectRoundTrips(organization);
    expectOptionalKeysMayBeAbsent<Organization>(organizationRow(),
                                                {"created_by", "check_ins_page_note", "smart_filter_visibility"});
}

TEST(OrganizationRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // A non-object visibility is wrongType; a bad flag names its path with a dot, and a null flag
    // is wrongType rather than nullValue.
    expectDefectsFail<Organization>(organizationRow(),
                                    {{"check_ins_enabled", removed(), missingKey},
                                     {"check_ins_enabled", nullptr, nullValue},
                                     {"slug", removed(), missingKey},
                                     {"created_by", "acme-owner", badUuid},
                                     {"smart_filter_visibility", Json::array({true}), wrongType},
                                     {"smart_filter_visibility", Json::parse(R"({"pipeline": "yes"})"), wrongType,
                                      "smart_filter_visibility.pipeline"},
                                     {"smart_filter_visibility", Json::parse(R"({"pipeline": null})"), wrongType,
                                      "smart_filter_visibility.pipeline"}});
}

TEST(OrganizationRow, VisibilityComparesAsAMap)
{
    // Reordering the object's keys gives an equal value and hash, since the map is ordered by key
    // and not by the row.
    const Json reordered = changed(organizationRow(), "smart_filter_visibility",
                                   Json::parse(R"({"status-updates": false, "pipeline": true})"));
    EXPECT_EQ(Organization::fromJson(reordered), Organization::fromJson(organizationRow()));
    EXPECT_EQ(qHash(Organization::fromJson(reordered)), qHash(Organization::fromJson(organizationRow())));

    // A present, empty map is not an absent one.
    const Organization emptyMap =
        Organization::fromJson(changed(organizationRow(), "smart_filter_visibility", Json::object()));
    // The present empty map and the absent one must differ in both equality and hash, so the hash
    // mixes in presence.
    const Organization noMap = Organization::fromJson(changed(organizationRow(), "smart_filter_visibility", removed()));
    EXPECT_EQ(emptyMap.smartFilterVisibility, (QMap<QString, bool>()));
    EXPECT_NE(emptyMap, noMap);
    EXPECT_NE(qHash(emptyMap), qHash(noMap));
    EXPECT_EQ(emptyMap.toJson()["smart_filter_visibility"], Json::object());

    // pipeline flipping to false is the only visibility change, so a single flag counts for
    // equality.
    expectEveryKeyMatters<Organization>(
        organizationRow(),
        {{"id", "aaaaaaaa-bbbb-4ccc-8ddd-ffffffffffff"},
         {"name", "Other"},
         {"slug", "other"},
         {"created_by", nullptr},
         {"check_ins_enabled", false},
         {"check_ins_page_note", "Post after ten"},
         {"smart_filter_visibility", Json::parse(R"({"pipeline": false, "status-updates": false})")}});
}

TEST(ProfileRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // The same shared any-value check, run on the profile fixture.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<Profile>(profileRow());
}

TEST(OrganizationRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<Organization>(organizationRow());
}

} // namespace
