/*
 * Checks the team and web-app decoders and request builders on hand-written JSON, without a
 * backend. The decoders keep only the fields the directory uses. One bad element fails a whole
 * list, and decode failures throw JsonDecodingError. The web-app parser throws WebAppResponseError
 * on bodies that are not JSON.
 */
#include "platform/foundation/JsonDecodingError.h"
#include "services/directory/TeamExternalAPIService.h"
#include "services/directory/TeamRoleAPIService.h"
#include "services/directory/WebAppRequest.h"
#include "services/directory/WebAppResponseError.h"

#include <gtest/gtest.h>

namespace {

// An upper-case id, so the role body's serialised text can be compared with it character for
// character.
const char *const someId = "1E3C4A56-0000-4000-8000-00000000000A";

TEST(TeamResponses, InviteAnswersMayNameNobody)
{
    // A missing or null "user" decodes to no invitee rather than an error.
    EXPECT_FALSE(TeamExternalAPIService::decodeInviteResponse(Json::object()));
    EXPECT_FALSE(TeamExternalAPIService::decodeInviteResponse(Json{{"user", nullptr}}));
    const auto invited = TeamExternalAPIService::decodeInviteResponse(Json{{"user", {{"id", someId}}}});
    ASSERT_TRUE(invited);
    EXPECT_FALSE(invited->name);
    // A user object without "id" is an error, not an absent invitee.
    EXPECT_THROW(TeamExternalAPIService::decodeInviteResponse(Json{{"user", {{"name", "x"}}}}), JsonDecodingError);
}

TEST(TeamResponses, ExternalProfilesKeepOnlyTheDirectoryFields)
{
    // A pending profile with a null role and fields the directory does not keep.
    const Json body{{"profiles",
                     {{{"id", someId},
                       {"name", "Ext"},
                       {"role", nullptr},
                       {"status", "pending"},
                       {"timezone", "Europe/Berlin"},
                       {"pref_comments", true}}}}};
    const QList<Profile> profiles = TeamExternalAPIService::decodeExternalProfiles(body);
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].status, Profile::Status::pending);
    EXPECT_FALSE(profiles[0].role);
    // The time zone and comment preference in the body are dropped.
    EXPECT_FALSE(profiles[0].timezone);
    EXPECT_FALSE(profiles[0].prefComments);
}

TEST(TeamResponses, OneBadElementFailsTheWholeList)
{
    // The unknown role "owner" in one element fails the entire decode, and a body without
    // "profiles" fails as well.
    EXPECT_THROW(
        TeamExternalAPIService::decodeExternalProfiles(Json{{"profiles", {{{"id", someId}, {"role", "owner"}}}}}),
        JsonDecodingError);
    EXPECT_THROW(TeamExternalAPIService::decodeExternalProfiles(Json::object()), JsonDecodingError);
    // This member lacks the "avatar" key. Once the key is added, even empty, the member decodes,
    // and its missing membership status stays unset.
    const Json member{{"id", someId}, {"name", "n"}, {"email", "e"}, {"status", "active"}};
    EXPECT_THROW(TeamExternalAPIService::decodeExternalMembers(Json{{"members", {member}}}), JsonDecodingError)
        << "a member without \"avatar\"";
    Json complete = member;
    complete["avatar"] = "";
    const auto members = TeamExternalAPIService::decodeExternalMembers(Json{{"members", {complete}}});
    ASSERT_EQ(members.size(), 1);
    EXPECT_FALSE(members[0].membershipStatus);
    // An organisation entry carrying only an unrecognised status is rejected.
    EXPECT_THROW(TeamExternalAPIService::decodeInvitingOrganizations(Json{{"organizations", {{{"status", "x"}}}}}),
                 JsonDecodingError);
}

TEST(TeamResponses, AnEmptyBodyIsNotJsonButAnEmptyObjectIs)
{
    // An empty body and a truncated "{" both throw, while "{}" parses to an empty object.
    EXPECT_THROW(WebAppRequest::parse(QByteArray()), WebAppResponseError);
    EXPECT_THROW(WebAppRequest::parse(QByteArray("{")), WebAppResponseError);
    EXPECT_TRUE(WebAppRequest::parse(QByteArray("{}")).is_object());
}

TEST(TeamResponses, RoleBodyCarriesTheUpperCaseIdAndTheRawRole)
{
    const QUuid id = QUuid::fromString(QString::fromLatin1(someId));
    const Json body = TeamRoleAPIService::roleBody(id, Profile::Role::pm);
    // The serialised body puts userId before role and writes the role as its raw value "pm".
    EXPECT_EQ(body.dump(), std::string(R"({"userId":")") + someId + R"(","role":"pm"})");
}

} // namespace
