/*
 * Checks comment rows and sidebar section rows against two fixtures, commentRow and sectionRow.
 * Each type gets the same battery: the key order toJson writes, a round trip, which keys may be
 * missing, which malformed values fail with which error kind, and that every field counts for
 * equality and hashing. Sidebar sections keep their project ids as the stored text, letter case
 * included, while containsProject matches ids regardless of case.
 */
#include "RowTestSupport.h"

#include "models/Comment.h"
#include "models/SidebarSection.h"

using namespace rowtest;

namespace {

Json commentRow()
{
    // created_at has microseconds so that the whole-second replacement in the equality test is
    // still a different value.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "task_id": "22222222-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "content": "Looks good",
        "created_at": "2026-01-02T03:04:05.123456+00:00",
        "parent_id": "33333333-2222-4333-8444-555555555555",
        "edited": true
    })");
}

Json sectionRow()
{
    // The second project id is upper case on purpose: the tests check that it is kept as written
    // and still matched without regard to case.
    return Json::parse(R"({
        "id": "section-1",
        "organization_name": "Acme",
        "label": "Clients",
        "project_ids": ["aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee", "BBBBBBBB-BBBB-4CCC-8DDD-EEEEEEEEEEEE"],
        "position": 3,
        "created_by": "0f8fad5b-d9cb-469f-a165-70867728950e"
    })");
}

TEST(CommentRow, WritesItsKeysInOrderAndRoundTrips)
{
    const Comment comment = Comment::fromJson(commentRow());
    // edited is in the row but not among the written keys, so decoding accepts it and encoding
    // leaves it out.
    EXPECT_EQ(
        keysOf(comment.toJson()),
        (std::vector<std::string>{"id", "content", "project_id", "task_id", "user_id", "created_at", "parent_id"}));
    expectRoundTrips(comment);
    // Only project_id, task_id and parent_id are listed as keys the row may lack.
    expectOptionalKeysMayBeAbsent<Comment>(commentRow(), {"project_id", "task_id", "parent_id"});
}

TEST(CommentRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // An empty parent_id string fails as badUuid instead of meaning no parent, and a number where
    // timestamp text belongs is wrongType, not badTimestamp.
    expectDefectsFail<Comment>(commentRow(),
                               {{"id", removed(), missingKey},
                                {"user_id", removed(), missingKey},
                                {"user_id", "someone", badUuid},
                                {"content", nullptr, nullValue},
                                {"created_at", removed(), missingKey},
                                {"created_at", 1767323045, wrongType},
                                {"parent_id", "", badUuid},
                                {"task_id", 5, wrongType}});
}

TEST(CommentRow, EqualityAndHashSeeEveryField)
{
    // Setting an optional id to null counts as a change, so a present id and no id never compare
    // equal.
    expectEveryKeyMatters<Comment>(commentRow(),
                                   {{"id", "11111111-2222-4333-8444-555555555556"},
                                    {"project_id", nullptr},
                                    {"task_id", nullptr},
                                    {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                    {"content", "Looks bad"},
                                    {"created_at", "2026-01-02T03:04:06+00:00"},
                                    {"parent_id", nullptr}});
}

TEST(SidebarSectionRow, KeepsProjectIdsAsStoredText)
{
    const SidebarSection section = SidebarSection::fromJson(sectionRow());
    EXPECT_EQ(section.projectIds.at(1), QStringLiteral("BBBBBBBB-BBBB-4CCC-8DDD-EEEEEEEEEEEE"));
    EXPECT_EQ(section.position, 3);
    // created_by is in the row but not among the written keys.
    EXPECT_EQ(keysOf(section.toJson()),
              (std::vector<std::string>{"id", "label", "position", "organization_name", "project_ids"}));
    // The project ids come back exactly as read, with the upper-case one unchanged.
    EXPECT_EQ(section.toJson()["project_ids"], sectionRow()["project_ids"]);
    expectRoundTrips(section);

    // An empty array decodes to an empty list, whereas a missing or null project_ids fails.
    const SidebarSection empty = SidebarSection::fromJson(changed(sectionRow(), "project_ids", Json::array()));
    EXPECT_TRUE(empty.projectIds.isEmpty());
}

TEST(SidebarSectionRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // position must be a JSON integer, so both 2.5 and the string "2" fail as wrongType; a
    // non-string element reports its index, project_ids[0].
    expectDefectsFail<SidebarSection>(sectionRow(),
                                      {{"project_ids", removed(), missingKey},
                                       {"project_ids", nullptr, nullValue},
                                       {"project_ids", Json::array({1}), wrongType, "project_ids[0]"},
                                       {"position", 2.5, wrongType},
                                       {"position", "2", wrongType},
                                       {"id", 12, wrongType},
                                       {"label", removed(), missingKey},
                                       {"organization_name", nullptr, nullValue}});
}

TEST(SidebarSectionRow, EqualityAndHashSeeEveryFieldAndTheProjectOrder)
{
    // Reversing the two project ids must count as a change, so the list is compared in order.
    expectEveryKeyMatters<SidebarSection>(
        sectionRow(),
        {{"id", "section-2"},
         {"organization_name", "Other"},
         {"label", "Partners"},
         {"project_ids", Json::array({"BBBBBBBB-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"})},
         {"position", 4}});
}

TEST(SidebarSectionRow, ContainsProjectIgnoresLetterCase)
{
    const SidebarSection section = SidebarSection::fromJson(sectionRow());
    // Each probe flips the letter case of a stored id; the third differs in its first group and
    // must not match.
    EXPECT_TRUE(section.containsProject(QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE")));
    EXPECT_TRUE(section.containsProject(QStringLiteral("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee")));
    EXPECT_FALSE(section.containsProject(QStringLiteral("cccccccc-bbbb-4ccc-8ddd-eeeeeeeeeeee")));

    // A copy with its list cleared contains no project at all.
    SidebarSection empty = section;
    empty.projectIds.clear();
    EXPECT_FALSE(empty.containsProject(QStringLiteral("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee")));
}

TEST(CommentRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // Runs the fixture through the shared any-value check, as every row type in these files does.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<Comment>(commentRow());
}

TEST(SidebarSectionRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<SidebarSection>(sectionRow());
}

} // namespace
