#pragma once

#include "models/Profile.h"

// One family of a profile's notification switches, category by category. A switch the profile
// does not carry counts as on.
struct NotificationPreferences {
    enum class Family {
        mainSwitch, // the "pref_" switches: turning a category off stops its e-mail and push too
        email,      // the "email_" switches
        push,       // the "push_" switches
    };

    bool comments = true;
    bool status = true;
    bool assignments = true;
    bool projects = true;
    bool trackers = true;
    bool taskDueDates = true;

    static NotificationPreferences fromProfile(const Profile &profile, Family family);

    friend bool operator==(const NotificationPreferences &, const NotificationPreferences &) = default;
};
