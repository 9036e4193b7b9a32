// The request bodies the workspace repositories send: which keys go out, which are null and
// which are left out.
#include "services/workspace/ActivityLogService.h"
#include "services/workspace/CalendarItemInsertPayload.h"
#include "services/workspace/CalendarItemPatch.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectMutationError.h"
#include "services/workspace/ProjectPayloads.h"

#include <gtest/gtest.h>

namespace {

// Checks, without a backend, the JSON bodies the workspace payload builders produce, mostly by
// comparing dump() strings, so key order matters as well as keys and values. The three fixed UUIDs
// are written in lowercase, and every expected body carries them in uppercase, which pins the text
// form the builders use for ids. Table-driven cases carry a name, so a failure points at the case
// that broke.
const QUuid alice{QStringLiteral("a1a1a1a1-0000-4000-8000-000000000001")};
const QUuid bob{QStringLiteral("b2b2b2b2-0000-4000-8000-000000000002")};
const QUuid someId{QStringLiteral("c3c3c3c3-0000-4000-8000-00000000000c")};

using Patch = CalendarItemPatch;

} // namespace

TEST(CalendarItemPatchTest, SendsExactlyTheSetMembersWithNullForClearedOnes)
{
    struct Case {
        const char *name;
        Patch patch;
        Json expected;
    };
    // Each patch sets one field. A Field left unset is left out of the body, while
    // set(std::nullopt) sends an explicit null.
    Patch title;
    title.title = Patch::Field<QString>::set(QStringLiteral("Review"));
    Patch clearedDescription;
    clearedDescription.description = Patch::Field<QString>::set(std::nullopt);
    Patch notAllDay;
    notAllDay.allDay = Patch::Field<bool>::set(false);
    Patch noAssignees;
    // An emptied list sends [], and a cleared list sends null; the two are distinct.
    noAssignees.assigneeIds = Patch::Field<QList<QUuid>>::set(QList<QUuid>{});
    Patch clearedAssignees;
    clearedAssignees.assigneeIds = Patch::Field<QList<QUuid>>::set(std::nullopt);
    Patch several;
    // The fields are set in a different order from the expected body, so toJson must emit keys in
    // a fixed column order, whatever the order of assignment.
    several.endDate = Patch::Field<QString>::set(QStringLiteral("2026-03-02"));
    several.startDate = Patch::Field<QString>::set(QStringLiteral("2026-03-01"));
    several.projectId = Patch::Field<QUuid>::set(alice);
    several.assigneeIds = Patch::Field<QList<QUuid>>::set(QList<QUuid>{bob});

    const Case cases[] = {
        {"only the title", title, Json{{"title", "Review"}}},
        {"description cleared", clearedDescription, Json{{"description", nullptr}}},
        {"all-day off", notAllDay, Json{{"all_day", false}}},
        {"assignees emptied", noAssignees, Json{{"assignee_ids", Json::array()}}},
        {"assignees cleared", clearedAssignees, Json{{"assignee_ids", nullptr}}},
        {"nothing set", Patch{}, Json::object()},
        {"several, in column order", several,
         Json{{"start_date", "2026-03-01"},
              {"end_date", "2026-03-02"},
              {"project_id", "A1A1A1A1-0000-4000-8000-000000000001"},
              {"assignee_ids", Json::array({"B2B2B2B2-0000-4000-8000-000000000002"})}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.patch.toJson().dump(), c.expected.dump()) << c.name;
}

TEST(CalendarItemPatchTest, WorkspaceScopeTransitionChecksTheOrganisationFirst)
{
    using Failure = CalendarItemScopeTransitionFailure;
    // alice appears twice, so the count of 3 below shows duplicates are not collapsed.
    const QList<QUuid> three{alice, bob, alice};
    struct Case {
        const char *name;
        std::optional<QString> organization;
        QList<QUuid> incompatible;
        std::optional<Failure> failure;
    };
    // The organisation is judged before the assignees: an empty or whitespace-only name reports
    // the missing organisation even when three assignees block.
    const Case cases[] = {
        {"no organisation", std::nullopt, {}, Failure::missingWorkspaceOrganization()},
        {"blank organisation", QStringLiteral(" \n\t "), {}, Failure::missingWorkspaceOrganization()},
        {"blank organisation beats assignees", QStringLiteral(""), three, Failure::missingWorkspaceOrganization()},
        {"three blocking, duplicates counted", QStringLiteral("Studio"), three, Failure::incompatibleAssignees(3)},
    };
    for (const Case &c : cases) {
        const auto result = Patch::workspaceScopeTransition(c.organization, c.incompatible);
        ASSERT_TRUE(std::holds_alternative<Failure>(result)) << c.name;
        EXPECT_EQ(std::get<Failure>(result), *c.failure) << c.name;
    }
    // Equality takes the count into account, not just the kind of failure.
    EXPECT_FALSE(Failure::incompatibleAssignees(2) == Failure::incompatibleAssignees(3));

    // Blankness is judged on trimmed text, but the organisation goes into the patch untrimmed,
    // beside a null project_id.
    const auto moved = Patch::workspaceScopeTransition(QStringLiteral("  Studio "), {});
    ASSERT_TRUE(std::holds_alternative<Patch>(moved));
    EXPECT_EQ(std::get<Patch>(moved).toJson().dump(),
              (Json{{"project_id", nullptr}, {"organization_name", "  Studio "}}).dump());
}

TEST(CalendarItemInsertPayloadTest, CarriesAllThirteenKeysWithNullsForMissingValues)
{
    CalendarItemInsertPayload payload;
    payload.title = QStringLiteral("Standup");
    payload.startDate = QStringLiteral("2026-03-01T09:00:00Z");
    payload.eventTimezone = QStringLiteral("Europe/Berlin");
    payload.createdBy = alice;
    // Six keys carry values: the four set fields plus all_day false and an empty assignee list.
    // That leaves 13 − 6 = 7 nulls.
    const Json json = payload.toJson();
    const std::vector<std::string> keys{"title",       "start_date",     "end_date",       "all_day",
                                        "description", "color",          "project_id",     "organization_name",
                                        "recurrence",  "recurrence_end", "event_timezone", "assignee_ids",
                                        "created_by"};
    std::vector<std::string> sent;
    int nulls = 0;
    // items() keeps the body's own key order, so the comparison checks order as well as the names.
    for (const auto &[key, value] : json.items()) {
        sent.push_back(key);
        nulls += value.is_null() ? 1 : 0;
    }
    EXPECT_EQ(sent, keys);
    EXPECT_EQ(nulls, 7);
    EXPECT_EQ(json["assignee_ids"], Json::array());
    EXPECT_EQ(json["all_day"], false);
    EXPECT_EQ(json["created_by"], "A1A1A1A1-0000-4000-8000-000000000001");
}

TEST(ProjectPayloadsTest, TeamProjectListsTheCreatorFirstAndEachMemberOnce)
{
    // The creator comes first and duplicates are dropped in first-seen order: {bob, alice, bob,
    // someId} with creator alice gives {alice, bob, someId}.
    EXPECT_EQ(ProjectPayloads::teamMemberIds(alice, {bob, alice, bob, someId}), (QList<QUuid>{alice, bob, someId}));
    EXPECT_EQ(ProjectPayloads::teamMemberIds(alice, {}), QList<QUuid>{alice});

    // With no icon or colour given, those keys are omitted rather than sent as null; has_trackers
    // is not sent by this builder.
    const Json bare = ProjectPayloads::teamProjectInsert(someId, QStringLiteral("Launch"), std::nullopt, std::nullopt,
                                                         {alice, bob}, QStringLiteral("Studio"));
    EXPECT_FALSE(bare.contains("icon"));
    EXPECT_FALSE(bare.contains("color"));
    EXPECT_FALSE(bare.contains("has_trackers"));
    EXPECT_EQ(bare["member_ids"],
              Json::array({"A1A1A1A1-0000-4000-8000-000000000001", "B2B2B2B2-0000-4000-8000-000000000002"}));
    EXPECT_EQ(bare["is_personal"], false);
    EXPECT_EQ(bare["has_calendar"], true);

    const Json dressed =
        ProjectPayloads::teamProjectInsert(someId, QStringLiteral("Launch"), QStringLiteral("🚀"),
                                           QStringLiteral("bg-blue-500"), {alice}, QStringLiteral("S"));
    EXPECT_EQ(dressed["icon"], "🚀");
    EXPECT_EQ(dressed["color"], "bg-blue-500");
}

TEST(ProjectPayloadsTest, PersonalRowsSendExplicitNullsAndEmptyValues)
{
    // Unlike the team insert, the personal bucket sends every key. Absent values go out as null,
    // an empty string or an empty array, and comparing dumps also fixes the order.
    const Json bucket = ProjectPayloads::personalTaskBucketInsert(someId, alice);
    const Json expected = {{"id", "C3C3C3C3-0000-4000-8000-00000000000C"},
                           {"name", "__personal__"},
                           {"icon", "\xF0\x9F\x93\x9D"},
                           {"color", "bg-violet-500"},
                           {"avatar", nullptr},
                           {"member_ids", Json::array({"A1A1A1A1-0000-4000-8000-000000000001"})},
                           {"organization_name", nullptr},
                           {"is_personal", true},
                           {"is_archived", false},
                           {"has_calendar", true},
                           {"has_trackers", false},
                           {"website", ""},
                           {"media", ""},
                           {"links", Json::array()},
                           {"project_notes", Json::array()},
                           {"notes", nullptr}};
    EXPECT_EQ(bucket.dump(), expected.dump());
}

TEST(ProjectPayloadsTest, PersonalProjectNamesAreTrimmedAndTheBucketNameIsReserved)
{
    using Kind = ProjectMutationError::Kind;
    // Returns the kind of refusal, or nullopt when the name was accepted.
    const auto refusal = [](const QString &name) -> std::optional<Kind> {
        try {
            ProjectPayloads::validatedPersonalProjectName(name);
        } catch (const ProjectMutationError &error) {
            return error.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(refusal(QStringLiteral(" \n ")), Kind::emptyName);
    // The reserved check runs on the trimmed name and ignores case.
    EXPECT_EQ(refusal(QStringLiteral("  __Personal__ ")), Kind::reservedPersonalName);
    EXPECT_EQ(refusal(QStringLiteral("__PERSONAL__")), Kind::reservedPersonalName);
    // A longer name that only starts with the reserved word is accepted, trimmed.
    EXPECT_EQ(ProjectPayloads::validatedPersonalProjectName(QStringLiteral(" __personal__ ideas ")),
              QStringLiteral("__personal__ ideas"));
    EXPECT_EQ(ProjectPayloads::validatedPersonalProjectName(QStringLiteral("\tReading List ")),
              QStringLiteral("Reading List"));
}

TEST(ProjectPayloadsTest, NotesPatchMirrorsTheContentsJoinedByLineFeeds)
{
    const QList<ProjectNote> notes{
        {alice, QStringLiteral("a")}, {bob, QStringLiteral("b")}, {someId, QStringLiteral("c")}};
    const Json patch = ProjectPayloads::notesPatch(notes);
    // Contents are joined with line feeds and no trailing one, while project_notes keeps each id
    // (uppercase) beside its content.
    EXPECT_EQ(patch["notes"], "a\nb\nc");
    ASSERT_EQ(patch["project_notes"].size(), 3u);
    EXPECT_EQ(patch["project_notes"][1].dump(),
              (Json{{"id", "B2B2B2B2-0000-4000-8000-000000000002"}, {"content", "b"}}).dump());

    const Json empty = ProjectPayloads::notesPatch({});
    // An empty list still sends both keys, with notes as an empty string rather than null.
    EXPECT_EQ(empty.dump(), (Json{{"project_notes", Json::array()}, {"notes", ""}}).dump());
}

TEST(ProjectPayloadsTest, SearchPatternEscapesWildcardsAndTheEscapeCharacter)
{
    // Whitespace-only input gives no pattern at all.
    EXPECT_EQ(ProjectPayloads::searchPattern(QStringLiteral(" \n\t ")), std::nullopt);
    EXPECT_EQ(ProjectPayloads::searchPattern(QStringLiteral("  Web ")), QStringLiteral("%Web%"));
    // After trimming, %, _ and the backslash itself each gain a backslash, and the result is
    // wrapped in %: 50%_a\b becomes %50\%\_a\\b%.
    EXPECT_EQ(ProjectPayloads::searchPattern(QStringLiteral("50%_a\\b")), QStringLiteral("%50\\%\\_a\\\\b%"));
}

TEST(ProfileRepositoryTest, PreferencePatchHoldsOneKeyNamedAfterTheColumn)
{
    const NotificationPreferenceColumn column{NotificationPreferenceColumn::Family::email,
                                              NotificationPreferenceColumn::Category::status};
    // The single key joins the family and the category, so email with status gives email_status.
    EXPECT_EQ(ProfileRepository::notificationPreferencePatch(column, false).dump(), R"({"email_status":false})");
}

TEST(ActivityLogServiceTest, RowCarriesEveryKeyAndNeverNull)
{
    struct Case {
        ActivityEvent::TargetType type;
        const char *raw;
    };
    for (const Case &c :
         {Case{ActivityEvent::TargetType::task, "task"}, Case{ActivityEvent::TargetType::project, "project"},
          Case{ActivityEvent::TargetType::user, "user"}}) {
        // An empty QString target name goes out as "", not null, and each target type is sent as
        // its lowercase word.
        const Json row =
            ActivityLogService::insertPayload(alice, QStringLiteral("completed task"), c.type, bob, QString());
        const Json expected = {{"user_id", "A1A1A1A1-0000-4000-8000-000000000001"},
                               {"action", "completed task"},
                               {"target_type", c.raw},
                               {"target_id", "B2B2B2B2-0000-4000-8000-000000000002"},
                               {"target_name", ""}};
        EXPECT_EQ(row.dump(), expected.dump());
    }
}
