// The rules of the workspace repositories that need no backend: day keys, the canonical
// personal bucket, duplicate detection and the readers of procedure answers.
#include "services/workspace/CheckInRepository.h"
#include "services/workspace/CheckInsPageNoteResponse.h"
#include "services/workspace/NotificationPreferenceColumn.h"
#include "services/workspace/OrganizationRenameOutcome.h"
#include "services/workspace/ProjectRepository.h"
#include "services/workspace/WorkspaceWriteError.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/TimestampText.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

using zelvor::backend::BackendError;

namespace {

// Parses ISO-8601 text, with or without milliseconds, into a Timestamp. The result is unwrapped
// with value(), so only text the conversion accepts can reach a test.
Timestamp at(const char *isoText)
{
    return Timestamp::fromQDateTime(QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODateWithMs)).value();
}

// Builds a candidate with the fixed bucket name and sets only what the canonical pick compares:
// the archived flag, the optional personal flag, the creation time and the id.
Project bucket(const char *id, bool archived, std::optional<bool> personal, const char *created)
{
    Project project;
    project.id = QUuid(QString::fromLatin1(id));
    project.name = QStringLiteral("__personal__");
    project.isArchived = archived;
    project.isPersonal = personal;
    project.createdAt = at(created);
    return project;
}

} // namespace

// The day key is computed in the zone passed in, not in UTC or the machine's zone, and is always
// formatted as yyyy-MM-dd.
TEST(LocalCalendarDateTest, IsTheLocalGregorianDayWithAsciiDigits)
{
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    // 23:30 in New York is already the next day in UTC and in Berlin.
    const Timestamp lateEvening = at("2026-01-10T04:30:00Z");
    // New York is UTC−5 in January, so 04:30Z is 23:30 on the 9th.
    EXPECT_EQ(CheckInRepository::localCalendarDate(lateEvening, newYork), QStringLiteral("2026-01-09"));
    // Berlin is UTC+1 in January, so 04:30Z is 05:30 on the 10th.
    EXPECT_EQ(CheckInRepository::localCalendarDate(lateEvening, berlin), QStringLiteral("2026-01-10"));
    EXPECT_EQ(CheckInRepository::localCalendarDate(lateEvening, QTimeZone::utc()), QStringLiteral("2026-01-10"));
    // Early years keep four digits.
    EXPECT_EQ(CheckInRepository::localCalendarDate(at("0987-01-05T12:00:00Z"), QTimeZone::utc()),
              QStringLiteral("0987-01-05"));

    // A locale with its own digits and calendar does not change the key.
    const QLocale previous;
    // The default locale is process-wide, so the change would leak into later tests if it were not
    // undone.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(CheckInRepository::localCalendarDate(lateEvening, berlin), QStringLiteral("2026-01-10"));
    // EXPECT_EQ does not abort the test, so this restore runs even when the check above fails.
    QLocale::setDefault(previous);
}

// Candidates are ordered by key: not archived beats archived, then personal flag true beats false
// or absent, then the earlier createdAt, then the smaller id.
TEST(CanonicalPersonalTaskBucketTest, PrefersActiveThenFlaggedThenOldestThenSmallestId)
{
    const char *older = "2026-01-01T00:00:00Z";
    const char *newer = "2026-02-01T00:00:00Z";
    // value() throws on an empty result, so pick is only used on non-empty lists.
    const auto pick = [](const QList<Project> &projects) {
        return ProjectRepository::canonicalPersonalTaskBucket(projects).value().id;
    };
    const Project archivedOld = bucket("00000000-0000-4000-8000-000000000001", true, true, older);
    const Project activeNew = bucket("00000000-0000-4000-8000-000000000002", false, true, newer);
    // Being active outranks age: the archived bucket is older but still loses.
    EXPECT_EQ(pick({archivedOld, activeNew}), activeNew.id);

    const Project unflaggedOld = bucket("00000000-0000-4000-8000-000000000003", false, std::nullopt, older);
    // The unflagged bucket is active and older, yet the flagged newer one wins, so the flag ranks
    // above createdAt.
    EXPECT_EQ(pick({unflaggedOld, activeNew}), activeNew.id);

    const Project sameTimeSmall = bucket("0a000000-0000-4000-8000-000000000001", false, true, older);
    const Project sameTimeLarge = bucket("fb000000-0000-4000-8000-000000000001", false, true, older);
    // Both are active, flagged and equally old, so the smaller id wins even though the larger one
    // is listed first.
    EXPECT_EQ(pick({sameTimeLarge, sameTimeSmall}), sameTimeSmall.id);

    // With every key equal the first in the list wins.
    Project twin = sameTimeSmall;
    // The icon is the only difference between the two copies, which lets the check tell which copy
    // was returned.
    twin.icon = QStringLiteral("first");
    EXPECT_EQ(ProjectRepository::canonicalPersonalTaskBucket({twin, sameTimeSmall})->icon, QStringLiteral("first"));

    // An empty list has no bucket.
    EXPECT_EQ(ProjectRepository::canonicalPersonalTaskBucket({}), std::nullopt);
    const Project archivedUnflagged = bucket("00000000-0000-4000-8000-000000000009", true, false, newer);
    // The keys only order the candidates and never exclude one: a lone archived, unflagged project
    // is still returned.
    EXPECT_EQ(pick({archivedUnflagged}), archivedUnflagged.id);
}

// A BackendError is matched by its code "23505" alone. Any other exception is matched when its
// message contains either personal-bucket constraint name anywhere in the text.
TEST(ProjectRepositoryTest, UniqueViolationsAreRecognisedByCodeOrConstraintName)
{
    const BackendError duplicate(BackendError::Kind::Api, QStringLiteral("duplicate key"), 409,
                                 QStringLiteral("23505"));
    const BackendError otherCode(BackendError::Kind::Api, QStringLiteral("denied"), 403, QStringLiteral("42501"));
    // The constraint name follows other text, so the match is not anchored to the start of the
    // message.
    const std::runtime_error named("insert failed: uniq_personal_project_name_per_owner");
    const std::runtime_error bucketNamed("uniq_personal_task_bucket_per_owner");
    const std::runtime_error unrelated("connection reset");
    EXPECT_TRUE(ProjectRepository::isUniqueViolation(duplicate));
    EXPECT_FALSE(ProjectRepository::isUniqueViolation(otherCode));
    EXPECT_TRUE(ProjectRepository::isUniqueViolation(named));
    EXPECT_TRUE(ProjectRepository::isUniqueViolation(bucketNamed));
    EXPECT_FALSE(ProjectRepository::isUniqueViolation(unrelated));
    // A ProjectMutationError of another kind carries neither the code nor a constraint name.
    EXPECT_FALSE(ProjectRepository::isUniqueViolation(ProjectMutationError(ProjectMutationError::Kind::emptyName)));
}

TEST(ProjectMemberMutationResultTest, CountsAreOptionalAndTheMemberListRequired)
{
    const Json added = Json::parse(R"({"project_id": "20000000-0000-4000-8000-000000000001",
        "user_id": "10000000-0000-4000-8000-000000000002", "changed": false,
        "member_ids": ["10000000-0000-4000-8000-000000000001"]})");
    // Without any count keys, each count decodes to nullopt rather than zero.
    const auto result = ProjectMemberMutationResult::fromJson(added);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.memberIds.size(), 1);
    EXPECT_EQ(result.tasksUnassigned, std::nullopt);
    EXPECT_EQ(result.calendarDeliveriesCancelled, std::nullopt);

    Json withCounts = added;
    withCounts["tasks_unassigned"] = 2;
    // An explicit null decodes the same way as a missing key.
    withCounts["calendar_items_unassigned"] = nullptr;
    // Zero stays zero and is kept distinct from absent.
    withCounts["cycle_trackers_unassigned"] = 0;
    withCounts["calendar_deliveries_cancelled"] = 1;
    const auto counted = ProjectMemberMutationResult::fromJson(withCounts);
    EXPECT_EQ(counted.tasksUnassigned, 2);
    EXPECT_EQ(counted.calendarItemsUnassigned, std::nullopt);
    EXPECT_EQ(counted.cycleTrackersUnassigned, 0);
    // Equality compares the decoded fields, so two decodes of the same JSON are equal and a
    // difference in any count makes them unequal.
    EXPECT_EQ(counted, ProjectMemberMutationResult::fromJson(withCounts));
    EXPECT_FALSE(counted == result);

    Json missing = added;
    missing.erase("member_ids");
    // member_ids is required; without it decoding throws rather than yielding an empty list.
    EXPECT_THROW(ProjectMemberMutationResult::fromJson(missing), JsonDecodingError);
}

// Each known error code maps to its own Kind and message. Two codes share the message that asks
// the user to reopen Settings. Anything unrecognised becomes Kind::other with the general message.
TEST(OrganizationRenameOutcomeTest, MapsEveryAnswerToTheNameOrARefusalWithItsMessage)
{
    const QString changedWhileEditing = QStringLiteral(
        "This organization changed while you were editing. Close Settings, open it again, and try once more.");
    const QString general = QStringLiteral("Could not rename this organization. Please try again.");
    using Kind = OrganizationRenameRefusal::Kind;
    struct Case {
        const char *answer;
        Kind kind;
        QString message;
    };
    const Case cases[] = {
        {R"({"ok": false, "error": "not_authenticated"})", Kind::notAuthenticated,
         QStringLiteral("Your session expired. Sign in again to rename this organization.")},
        {R"({"ok": false, "error": "no_organization"})", Kind::noOrganization,
         QStringLiteral("You are not in an organization, so there is nothing to rename.")},
        {R"({"ok": false, "error": "not_your_organization"})", Kind::notYourOrganization, changedWhileEditing},
        {R"({"ok": false, "error": "organization_not_found"})", Kind::organizationNotFound, changedWhileEditing},
        {R"({"ok": false, "error": "not_owner"})", Kind::notOwner,
         QStringLiteral("Only the person who created this organization can rename it.")},
        {R"({"ok": false, "error": "name_empty"})", Kind::nameEmpty, QStringLiteral("Enter a name first.")},
        {R"({"ok": false, "error": "name_too_long"})", Kind::nameTooLong,
         QStringLiteral("That name is too long. Keep it to 100 characters or fewer.")},
        {R"({"ok": false, "error": "name_not_addressable"})", Kind::nameNotAddressable,
         QStringLiteral("The name needs at least one letter or number in it.")},
        {R"({"ok": false, "error": "name_taken"})", Kind::nameTaken,
         QStringLiteral("That name is already taken. Try a different one.")},
        {R"({"ok": false, "error": "NAME_TAKEN"})", Kind::other, general},
        {R"({"ok": false, "error": "server_busy"})", Kind::other, general},
        {R"({"ok": true, "name": ""})", Kind::other, general},
        {R"({"ok": true})", Kind::other, general},
    };
    // ASSERT rather than EXPECT, so the checks on refusal() below never run for an outcome that
    // succeeded.
    for (const Case &c : cases) {
        const auto outcome = OrganizationRenameOutcome::fromResponse(Json::parse(c.answer));
        ASSERT_FALSE(outcome.isSuccess()) << c.answer;
        EXPECT_EQ(outcome.refusal()->kind(), c.kind) << c.answer;
        EXPECT_EQ(outcome.refusal()->message(), c.message) << c.answer;
    }
    // For an unknown code, code() still returns the raw error text even though the Kind is other.
    EXPECT_EQ(OrganizationRenameOutcome::fromResponse(Json::parse(R"({"ok": false, "error": "server_busy"})"))
                  .refusal()
                  ->code(),
              QStringLiteral("server_busy"));
    // An ok:true answer without a usable name is refused with an empty code.
    EXPECT_EQ(OrganizationRenameOutcome::fromResponse(Json::parse(R"({"ok": true})")).refusal()->code(), QString());

    const auto renamed = OrganizationRenameOutcome::fromResponse(Json::parse(R"({"ok": true, "name": "Harbor"})"));
    EXPECT_EQ(renamed, OrganizationRenameOutcome::success(QStringLiteral("Harbor")));
    // A missing "ok" key is a decoding error, not a refusal.
    EXPECT_THROW(OrganizationRenameOutcome::fromResponse(Json::parse(R"({"name": "Harbor"})")), JsonDecodingError);
}

TEST(CheckInsPageNoteResponseTest, NeedsBothKeys)
{
    // Both keys are required: ok=false is still decoded along with its note.
    EXPECT_EQ(CheckInsPageNoteResponse::fromJson(Json::parse(R"({"ok": false, "note": "x"})")),
              (CheckInsPageNoteResponse{false, QStringLiteral("x")}));
    // An empty object throws instead of giving defaults.
    EXPECT_THROW(CheckInsPageNoteResponse::fromJson(Json::object()), JsonDecodingError);
}

TEST(NotificationPreferenceColumnTest, NamesAreFamilyThenCategory)
{
    using Family = NotificationPreferenceColumn::Family;
    using Category = NotificationPreferenceColumn::Category;
    // The column name is the family prefix, an underscore, then the category in snake case. The
    // mainSwitch family uses the prefix "pref", so comments becomes pref_comments.
    EXPECT_EQ((NotificationPreferenceColumn{Family::push, Category::taskDueDates}).columnName(),
              QStringLiteral("push_task_due_dates"));
    EXPECT_EQ((NotificationPreferenceColumn{Family::mainSwitch, Category::comments}).columnName(),
              QStringLiteral("pref_comments"));
    EXPECT_EQ((NotificationPreferenceColumn{Family::email, Category::trackers}).columnName(),
              QStringLiteral("email_trackers"));
}
