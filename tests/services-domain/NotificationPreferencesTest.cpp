/*
 * Checks that NotificationPreferences::fromProfile reads one family of switches (pref_, email_ or
 * push_) across six categories, treating a missing or null switch as on, and that a profile
 * without switches gives the default value for every family.
 */
#include "services/domain/NotificationPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Family = NotificationPreferences::Family;

// Every switch of the row holds a different pattern per family, so reading the wrong family or
// the wrong category shows.
Profile profileWithSwitches()
{
    // The JSON is parsed with Json::parse and turned into a Profile; email_projects is left out
    // and pref_assignments is null to cover both absent forms.
    return Profile::fromJson(Json::parse(R"({
        "id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "pref_comments": false, "pref_status": true, "pref_assignments": null,
        "pref_projects": true, "pref_trackers": true, "pref_task_due_dates": false,
        "email_comments": true, "email_status": false, "email_assignments": false,
        "email_trackers": false, "email_task_due_dates": true,
        "push_comments": true, "push_status": true, "push_assignments": true,
        "push_projects": false, "push_trackers": false, "push_task_due_dates": true
    })"));
}

TEST(NotificationPreferences, ReadsOneFamilyCategoryByCategoryWithAbsentAsOn)
{
    const Profile profile = profileWithSwitches();
    struct Case {
        Family family;
        NotificationPreferences expected;
    };
    const std::vector<Case> cases{
        {Family::mainSwitch, {false, true, true, true, true, false}}, // "pref_assignments" null: on
        {Family::email, {true, false, false, true, false, true}},     // "email_projects" missing: on
        {Family::push, {true, true, true, false, false, true}},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE labels any failure inside the loop with the family's integer value.
        SCOPED_TRACE(static_cast<int>(c.family));
        EXPECT_EQ(NotificationPreferences::fromProfile(profile, c.family), c.expected);
    }
}

TEST(NotificationPreferences, AProfileWithoutSwitchesHasEverythingOn)
{
    Profile bare;
    bare.id = QUuid::createUuid();
    for (Family family : {Family::mainSwitch, Family::email, Family::push})
        EXPECT_EQ(NotificationPreferences::fromProfile(bare, family), (NotificationPreferences{}));
}

} // namespace
