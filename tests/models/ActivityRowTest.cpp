/*
 * Tests the JSON row types for activity events, app notifications and task views, using the shared
 * rowtest helpers. Each type is decoded from a fixed sample row. The tests check the key order
 * toJson writes and that the value round-trips. They change single keys to see which defects fail,
 * with which error kind and key, and that every field affects equality. Keys the type does not
 * model are dropped on decode and not written back, such as organization_name in the activity row
 * and the numeric id in the task view row.
 */
#include "RowTestSupport.h"

#include "models/ActivityEvent.h"
#include "models/AppNotification.h"
#include "models/TaskView.h"

using namespace rowtest;

namespace {

// Complete sample activity row; each test starts from a fresh parse of it.
Json activityRow()
{
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "action": "completed task",
        "target_type": "task",
        "target_id": "22222222-2222-4333-8444-555555555555",
        "target_name": "Write the notes",
        "created_at": "2026-01-02T03:04:05.123456+00:00",
        "organization_name": "Acme"
    })");
}

Json notificationRow()
{
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "message": "Dana assigned you a task",
        "task_id": "22222222-2222-4333-8444-555555555555",
        "project_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",
        "read": false,
        "created_at": "2026-01-02T03:04:05.123456+00:00",
        "actor_id": "7c9e6679-7425-40de-944b-e07fc1f90ae7"
    })");
}

// Besides the three modeled keys, it carries a numeric id that the type does not keep.
Json taskViewRow()
{
    return Json::parse(R"({
        "user_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "task_id": "22222222-2222-4333-8444-555555555555",
        "last_read_at": "2026-01-02T03:04:05.123456+00:00",
        "id": 41
    })");
}

TEST(ActivityEventRow, WritesItsKeysInOrderAndRoundTrips)
{
    const ActivityEvent event = ActivityEvent::fromJson(activityRow());
    EXPECT_EQ(event.targetType, ActivityEvent::TargetType::task);
    EXPECT_EQ(
        keysOf(event.toJson()),
        (std::vector<std::string>{"id", "action", "user_id", "target_type", "target_id", "target_name", "created_at"}));
    EXPECT_EQ(event.toJson()["target_type"], "task");
    expectRoundTrips(event);
    // Only id and created_at are optional; removing either one still decodes.
    expectOptionalKeysMayBeAbsent<ActivityEvent>(activityRow(), {"id", "created_at"});
}

TEST(ActivityEventRow, RowsWithoutIdShareTheAbsentIdentity)
{
    // With id and created_at removed, two decodes of the same row are equal and hash alike, so the
    // absent id is one shared value.
    Json row = changed(activityRow(), "id", removed());
    row.erase("created_at");
    const ActivityEvent first = ActivityEvent::fromJson(row);
    const ActivityEvent second = ActivityEvent::fromJson(row);
    EXPECT_FALSE(first.id);
    EXPECT_EQ(first.id, second.id);
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    // Seven written keys minus the two absent ones leaves five, so absent optionals are omitted
    // rather than written as null.
    EXPECT_EQ(first.toJson().size(), 5u);
}

TEST(ActivityEventRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // Each entry is a key, a replacement value and the expected error kind. Enum text is
    // case-sensitive, so a capitalized Task fails like an unknown type. An empty id is a bad UUID,
    // not an absent one.
    expectDefectsFail<ActivityEvent>(activityRow(),
                                     {{"target_type", "Task", badEnumValue},
                                      {"target_type", "comment", badEnumValue},
                                      {"target_type", removed(), missingKey},
                                      {"target_type", Json::object({{"task", 1}}), wrongType},
                                      {"user_id", nullptr, nullValue},
                                      {"action", removed(), missingKey},
                                      {"target_id", "task-1", badUuid},
                                      {"target_name", removed(), missingKey},
                                      {"id", "", badUuid}});
}

TEST(ActivityEventRow, EqualityAndHashSeeEveryField)
{
    // Pins the full list of target types; adding or reordering a case makes this expectation fail.
    EXPECT_EQ((allCases<ActivityEvent::TargetType>()),
              (std::array{ActivityEvent::TargetType::task, ActivityEvent::TargetType::project,
                          ActivityEvent::TargetType::user}));
    // Each replacement differs from the sample in that key alone, so a field ignored by equality
    // or hashing shows up as a failure.
    expectEveryKeyMatters<ActivityEvent>(activityRow(),
                                         {{"id", nullptr},
                                          {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                          {"action", "reopened task"},
                                          {"target_type", "project"},
                                          {"target_id", "22222222-2222-4333-8444-555555555556"},
                                          {"target_name", "Other"},
                                          {"created_at", nullptr}});
}

TEST(AppNotificationRow, WritesItsKeysInOrderAndRoundTrips)
{
    const AppNotification notification = AppNotification::fromJson(notificationRow());
    EXPECT_EQ(keysOf(notification.toJson()),
              (std::vector<std::string>{"id", "message", "read", "user_id", "task_id", "project_id", "created_at",
                                        "actor_id"}));
    expectRoundTrips(notification);
    // Only the task, project and actor ids are optional; read, message, user_id and created_at are
    // required, as the defect cases below show.
    expectOptionalKeysMayBeAbsent<AppNotification>(notificationRow(), {"task_id", "project_id", "actor_id"});
}

TEST(AppNotificationRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    expectDefectsFail<AppNotification>(notificationRow(),
                                       {{"read", removed(), missingKey},
                                        {"read", nullptr, nullValue},
                                        {"read", "false", wrongType},
                                        {"created_at", removed(), missingKey},
                                        {"message", removed(), missingKey},
                                        {"user_id", removed(), missingKey},
                                        {"actor_id", "dana", badUuid}});
}

TEST(AppNotificationRow, MarkingReadKeepsTheIdButMakesAnotherValue)
{
    const AppNotification unread = AppNotification::fromJson(notificationRow());
    // Copies the row, then flips read: the id is unchanged, but the two values no longer compare
    // equal.
    AppNotification read = unread;
    read.read = true;
    EXPECT_EQ(read.id, unread.id);
    EXPECT_NE(read, unread);
    expectEveryKeyMatters<AppNotification>(notificationRow(),
                                           {{"id", "11111111-2222-4333-8444-555555555556"},
                                            {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                            {"message", "Other"},
                                            {"task_id", nullptr},
                                            {"project_id", nullptr},
                                            {"read", true},
                                            {"created_at", "2026-01-02T03:04:06+00:00"},
                                            {"actor_id", nullptr}});
}

TEST(TaskViewRow, RoundTripsAndNeedsAllThreeKeys)
{
    const TaskView view = TaskView::fromJson(taskViewRow());
    // The sample's numeric id is not written back; only the three modeled keys appear.
    EXPECT_EQ(keysOf(view.toJson()), (std::vector<std::string>{"user_id", "task_id", "last_read_at"}));
    expectRoundTrips(view);

    using enum JsonDecodingErrorKind;
    // last_read_at must be present and may not be null.
    expectDefectsFail<TaskView>(taskViewRow(),
                                {{"user_id", removed(), missingKey},
                                 {"task_id", removed(), missingKey},
                                 {"last_read_at", removed(), missingKey},
                                 {"last_read_at", nullptr, nullValue}});
    expectEveryKeyMatters<TaskView>(taskViewRow(),
                                    {{"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                                     {"task_id", "22222222-2222-4333-8444-555555555556"},
                                     {"last_read_at", "2026-01-02T03:04:05.123455+00:00"}});
}

TEST(ActivityEventRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    // Per its name, the helper puts assorted values under each key and expects either a full
    // decode or an error naming that key.
    expectAnyValueDecodesWholeOrFailsNamingTheKey<ActivityEvent>(activityRow());
}

TEST(AppNotificationRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<AppNotification>(notificationRow());
}

TEST(TaskViewRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<TaskView>(taskViewRow());
}

} // namespace
