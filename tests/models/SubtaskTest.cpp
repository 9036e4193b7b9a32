/*
 * Tests three small models in turn: Subtask entries with camelCase keys, the raw texts of
 * TaskRecurrenceFrequency, and TaskCompletionActor with its optional avatar. For each it checks
 * what decodes, what is written back, and that equality and hashing tell the right values apart.
 * The last test checks that one bad actor fails a whole decoded list.
 */
#include "models/Subtask.h"
#include "models/TaskCompletionActor.h"
#include "models/TaskRecurrenceFrequency.h"

#include "platform/foundation/JsonDecodingError.h"
#include "platform/foundation/JsonValue.h"

#include <gtest/gtest.h>

namespace {

const QUuid user("{0f8fad5b-d9cb-469f-a165-70867728950e}");

TEST(Subtask, DecodesTheTwoRequiredKeysAndWritesOnlyThem)
{
    // The extra id key is ignored, and only text and done are written back, in that order.
    const Subtask subtask = Subtask::fromJson(Json::parse(R"({"done": true, "text": "Call Dana", "id": 4})"));
    EXPECT_EQ(subtask.text, QStringLiteral("Call Dana"));
    EXPECT_TRUE(subtask.done);
    EXPECT_FALSE(subtask.completedByUserId);
    EXPECT_FALSE(subtask.mentionedUserIds);
    EXPECT_EQ(subtask.toJson().dump(), R"({"text":"Call Dana","done":true})");
}

TEST(Subtask, OptionalKeysReadEitherCaseAndWriteUpperCase)
{
    // The ids arrive lower-case and are written back upper-case; decoding the written form gives
    // an equal Subtask.
    const Subtask subtask = Subtask::fromJson(Json::parse(
        R"({"text": "a", "done": false, "completedByUserId": "0f8fad5b-d9cb-469f-a165-70867728950e",
            "mentionedUserIds": ["0F8FAD5B-D9CB-469F-A165-70867728950E"]})"));
    EXPECT_EQ(subtask.completedByUserId, user);
    EXPECT_EQ(subtask.mentionedUserIds, QList<QUuid>{user});
    EXPECT_EQ(subtask.toJson().dump(),
              R"({"text":"a","done":false,"completedByUserId":"0F8FAD5B-D9CB-469F-A165-70867728950E",)"
              R"("mentionedUserIds":["0F8FAD5B-D9CB-469F-A165-70867728950E"]})");
    EXPECT_EQ(Subtask::fromJson(subtask.toJson()), subtask);

    // A null completedByUserId decodes as absent and is left out on write.
    const Subtask nullCompleter =
        Subtask::fromJson(Json::parse(R"({"text": "a", "done": false, "completedByUserId": null})"));
    EXPECT_FALSE(nullCompleter.completedByUserId);
    EXPECT_FALSE(nullCompleter.toJson().contains("completedByUserId"));
}

TEST(Subtask, RejectsEntriesWithoutTextOrDone)
{
    // In turn: done missing, text missing, text null, done as a string, and Text with a capital
    // letter, which shows key names are case-sensitive.
    for (const char *text : {R"({"text": "a"})", R"({"done": true})", R"({"text": null, "done": true})",
                             R"({"text": "a", "done": "yes"})", R"({"Text": "a", "done": true})"})
        EXPECT_THROW(Subtask::fromJson(Json::parse(text)), JsonDecodingError) << text;
}

TEST(Subtask, EqualityAndHashCoverEveryField)
{
    // mentionedUserIds starts as a present, empty list; resetting it in the copy makes it absent,
    // which must differ from empty in equality and hash.
    Subtask a{QStringLiteral("a"), false, std::nullopt, QList<QUuid>{}};
    Subtask b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.mentionedUserIds.reset();
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}

TEST(TaskRecurrenceFrequency, RawTextsMatchExactlyInDeclarationOrder)
{
    // allCases lists the cases in declaration order.
    EXPECT_EQ(allCases<TaskRecurrenceFrequency>(),
              (std::array<TaskRecurrenceFrequency, 5>{
                  TaskRecurrenceFrequency::daily, TaskRecurrenceFrequency::weekly, TaskRecurrenceFrequency::biweekly,
                  TaskRecurrenceFrequency::monthly, TaskRecurrenceFrequency::yearly}));
    EXPECT_EQ(fromRawValue<TaskRecurrenceFrequency>("weekly"), TaskRecurrenceFrequency::weekly);
    // Raw texts match exactly, so a capitalised word finds no case.
    EXPECT_FALSE(fromRawValue<TaskRecurrenceFrequency>("Weekly"));
    EXPECT_EQ(rawValue(TaskRecurrenceFrequency::biweekly), "biweekly");
    try {
        // An unknown raw text throws JsonDecodingError whose message quotes the rejected text.
        JsonValue<TaskRecurrenceFrequency>::decode(Json("fortnightly"), TimestampFormat::backendText);
        FAIL() << "decoded";
    } catch (const JsonDecodingError &error) {
        EXPECT_NE(std::string(error.what()).find("fortnightly"), std::string::npos);
    }
}

TEST(TaskCompletionActor, AvatarIsOptionalAndPartOfEquality)
{
    const auto withoutAvatar =
        TaskCompletionActor::fromJson(Json::parse(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Dana"})"));
    const auto nullAvatar = TaskCompletionActor::fromJson(
        Json::parse(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Dana", "avatar": null})"));
    const auto withAvatar = TaskCompletionActor::fromJson(
        Json::parse(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Dana", "avatar": "https://a/b.png"})"));
    // A missing avatar and a null avatar decode to equal actors.
    EXPECT_EQ(withoutAvatar, nullAvatar);
    EXPECT_NE(withoutAvatar, withAvatar);
    EXPECT_NE(qHash(withoutAvatar), qHash(withAvatar));
    EXPECT_EQ(withoutAvatar.toJson().dump(), R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Dana"})");
    EXPECT_EQ(TaskCompletionActor::fromJson(withAvatar.toJson()), withAvatar);
    // name is required; an actor with only an id fails.
    EXPECT_THROW(TaskCompletionActor::fromJson(Json::parse(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e"})")),
                 JsonDecodingError);
}

TEST(TaskCompletionActor, OneBadActorFailsTheWholeAnswer)
{
    // The second actor's id is not a UUID, so decoding the list throws rather than returning only
    // the good actor.
    const Json actors = Json::parse(R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "name": "Dana"},
                                         {"id": "nobody", "name": "Eve"}])");
    EXPECT_THROW(decodeJsonList<TaskCompletionActor>(actors, TimestampFormat::backendText), JsonDecodingError);
}

} // namespace
