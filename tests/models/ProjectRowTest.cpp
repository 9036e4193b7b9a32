/*
 * Checks that a projects row decodes into Project, writes its keys back in a fixed order,
 * round-trips through every timestamp coder, treats optional columns as absent when missing or
 * null, and fails with the offending key path when malformed. Each row test starts from
 * projectRow(), a complete valid row, and the shared rowtest helpers change one key at a time
 * against it. Further tests cover withMemberIds and the ProjectNote and LinkEntry entry types on
 * their own.
 */
#include "RowTestSupport.h"

#include "models/Project.h"

using namespace rowtest;

namespace {

// Braced, upper-or-lower-case forms parse to the same QUuid, so these equal the two lower-case
// member_ids in projectRow().
const QUuid memberA("{0f8fad5b-d9cb-469f-a165-70867728950e}");
const QUuid memberB("{7c9e6679-7425-40de-944b-e07fc1f90ae7}");

// A "projects" row as the backend returns it: every column, lower-case UUIDs, its own order,
// and a column the record does not carry.
Json projectRow()
{
    // The column the record does not carry is has_calendar; the first test shows it is dropped on
    // decode.
    return Json::parse(R"({
        "id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "name": "Launch",
        "icon": "🚀",
        "color": "bg-violet-500",
        "avatar": "L",
        "member_ids": ["0f8fad5b-d9cb-469f-a165-70867728950e", "7c9e6679-7425-40de-944b-e07fc1f90ae7"],
        "is_archived": false,
        "is_personal": false,
        "has_trackers": true,
        "has_calendar": true,
        "organization_name": "Acme",
        "notes": "Kick-off on Monday",
        "project_notes": [{"id": "11111111-2222-4333-8444-555555555555", "content": "Kick-off on Monday"}],
        "links": [{"url": "https://example.com", "title": "Site"}, {"url": "https://docs.example.com"}],
        "website": "https://acme.example",
        "media": "https://media.example",
        "created_at": "2026-01-02T03:04:05.123456+00:00"
    })");
}

TEST(ProjectRow, DecodesEveryColumnAndIgnoresUnknownOnes)
{
    // The one-argument fromJson form; the shared helpers pass TimestampFormat::backendText
    // explicitly.
    const Project project = Project::fromJson(projectRow());
    EXPECT_EQ(project.name, QStringLiteral("Launch"));
    EXPECT_EQ(project.icon, QStringLiteral("🚀"));
    EXPECT_EQ(project.memberIds, (QList<QUuid>{memberA, memberB}));
    EXPECT_EQ(project.isArchived, false);
    EXPECT_EQ(project.hasTrackers, true);
    // ASSERT rather than EXPECT, because links is optional and the next lines dereference it.
    ASSERT_TRUE(project.links);
    EXPECT_EQ(project.links->at(0), (LinkEntry{"https://example.com", QStringLiteral("Site")}));
    // The second link has no title key, so its title decodes as std::nullopt.
    EXPECT_EQ(project.links->at(1), (LinkEntry{"https://docs.example.com", std::nullopt}));
    ASSERT_TRUE(project.projectNotes);
    EXPECT_EQ(project.projectNotes->at(0).content, QStringLiteral("Kick-off on Monday"));
    // has_calendar was read from the row but not kept, so re-encoding leaves it out.
    EXPECT_FALSE(project.toJson().contains("has_calendar"));
}

TEST(ProjectRow, WritesItsKeysInOrderAndRoundTripsInEveryCoder)
{
    const Project project = Project::fromJson(projectRow());
    // The write order is Project's own: notes and links come before member_ids, and only 16 of the
    // row's 17 keys return because has_calendar is gone.
    EXPECT_EQ(keysOf(project.toJson()),
              (std::vector<std::string>{"id", "name", "icon", "color", "avatar", "notes", "links", "website", "media",
                                        "project_notes", "member_ids", "is_archived", "is_personal", "has_trackers",
                                        "organization_name", "created_at"}));
    // An untitled link writes only url, not "title": null.
    EXPECT_EQ(project.toJson()["links"][1].dump(), R"({"url":"https://docs.example.com"})");
    expectRoundTrips(project);
}

TEST(ProjectRow, OptionalColumnsMayBeMissingOrNull)
{
    // id, name and created_at are not listed because they are required; each listed key, removed
    // or null, must still decode, be left out on write and make the value differ from the full
    // row's.
    expectOptionalKeysMayBeAbsent<Project>(projectRow(),
                                           {"icon", "color", "avatar", "member_ids", "is_archived", "is_personal",
                                            "has_trackers", "organization_name", "notes", "project_notes", "links",
                                            "website", "media"});
    // A row of only the three required keys encodes back to exactly three keys, so no optional
    // field writes a default.
    Json bare = Json::object();
    for (const char *key : {"id", "name", "created_at"})
        bare[key] = projectRow()[key];
    EXPECT_EQ(Project::fromJson(bare).toJson().size(), 3u);
}

TEST(ProjectRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // Each entry is key, replacement value (removed() erases the key), expected error kind and,
    // for nested failures, the full key path; for example "me" as the second member fails at
    // "member_ids[1]", and project_notes as an object instead of an array fails at "project_notes"
    // itself.
    expectDefectsFail<Project>(
        projectRow(),
        {{"id", removed(), missingKey},
         {"id", "not-a-uuid", badUuid},
         {"name", nullptr, nullValue},
         {"name", 7, wrongType},
         {"created_at", removed(), missingKey},
         {"created_at", "yesterday", badTimestamp},
         {"is_archived", "false", wrongType},
         {"member_ids", Json::array({"0f8fad5b-d9cb-469f-a165-70867728950e", "me"}), badUuid, "member_ids[1]"},
         {"links", Json::parse(R"([{"title": "no url"}])"), missingKey, "links[0].url"},
         {"links", Json::parse(R"([{"url": "https://a.example", "title": 3}])"), wrongType, "links[0].title"},
         {"project_notes", Json::parse(R"([{"id": "11111111-2222-4333-8444-555555555555"}])"), missingKey,
          "project_notes[0].content"},
         {"project_notes", Json::parse(R"({"id": "x"})"), wrongType}});
}

TEST(ProjectRow, EqualityAndHashSeeEveryField)
{
    // Each pair changes one key and the decoded Project must then differ in both equality and hash
    // from the unchanged one.
    expectEveryKeyMatters<Project>(
        projectRow(),
        {{"id", "aaaaaaaa-bbbb-4ccc-8ddd-ffffffffffff"},
         {"name", "Other"},
         {"icon", "star"},
         {"color", "bg-red-500"},
         {"avatar", "M"},
         // Same members, other order.
         {"member_ids", Json::array({"7c9e6679-7425-40de-944b-e07fc1f90ae7", "0f8fad5b-d9cb-469f-a165-70867728950e"})},
         {"is_archived", nullptr}, // absent is not false
         {"is_personal", true},
         {"has_trackers", false},
         {"organization_name", "Other"},
         {"notes", "Other"},
         {"project_notes", Json::array()},
         {"links", Json::parse(R"([{"url": "https://example.com"}])")},
         {"website", "https://other.example"},
         {"media", "https://other.example"},
         {"created_at", "2026-01-02T03:04:05.123457+00:00"}});
}

TEST(ProjectRow, WithMemberIdsReplacesOnlyTheMembers)
{
    // icon is removed first so the test can check withMemberIds keeps an absent optional field
    // absent.
    Json row = projectRow();
    row.erase("icon");
    const Project project = Project::fromJson(row);

    // Passing an empty list sets memberIds to a present, empty list rather than clearing it.
    const Project emptied = project.withMemberIds({});
    EXPECT_EQ(emptied.memberIds, QList<QUuid>()); // present and empty, not absent
    EXPECT_FALSE(emptied.icon);
    // A copy with only memberIds replaced; equality with it proves withMemberIds touched no other
    // field.
    Project expected = project;
    expected.memberIds = QList<QUuid>();
    EXPECT_EQ(emptied, expected);
    EXPECT_EQ(project.withMemberIds({memberB}).memberIds, QList<QUuid>{memberB});
}

TEST(ProjectEntries, NotesAndLinksUseTheirFieldNamesAsKeys)
{
    const ProjectNote note{memberA, QStringLiteral("Hello")};
    // The id is written upper-case without braces, and the keys come in the order id, content.
    EXPECT_EQ(note.toJson().dump(), R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","content":"Hello"})");
    EXPECT_EQ(ProjectNote::fromJson(note.toJson()), note);

    const LinkEntry titled{QStringLiteral("https://a.example"), QStringLiteral("A")};
    const LinkEntry untitled{QStringLiteral("https://a.example"), std::nullopt};
    // An explicit null title decodes the same as a missing one.
    EXPECT_EQ(LinkEntry::fromJson(Json::parse(R"({"url": "https://a.example", "title": null})")), untitled);
    EXPECT_NE(titled, untitled);
    // The title takes part in the hash, not only in equality.
    EXPECT_NE(qHash(titled), qHash(untitled));
    EXPECT_NE(qHash(note), qHash(ProjectNote{memberA, QStringLiteral("Hello!")}));
}

TEST(ProjectRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // Tries each of the helper's sixteen JSON values under every key of the full row.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<Project>(projectRow());
}

} // namespace
