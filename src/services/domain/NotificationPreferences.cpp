/*
 * Reads one family's six optional switches from a profile into a flat struct, and treats each
 * absent switch as on.
 */
#include "services/domain/NotificationPreferences.h"

namespace {

bool onUnlessOff(const std::optional<bool> &flag)
{
    // Only an explicit false turns a category off; an unset prefComments reads as true.
    return flag.value_or(true);
}

} // namespace

NotificationPreferences NotificationPreferences::fromProfile(const Profile &profile, Family family)
{
    switch (family) {
    case Family::mainSwitch:
        // Aggregate initialisation fills the fields by position: comments, status, assignments,
        // projects, trackers, due dates.
        return {onUnlessOff(profile.prefComments),    onUnlessOff(profile.prefStatus),
                onUnlessOff(profile.prefAssignments), onUnlessOff(profile.prefProjects),
                onUnlessOff(profile.prefTrackers),    onUnlessOff(profile.prefTaskDueDates)};
    case Family::email:
        return {onUnlessOff(profile.emailComments),    onUnlessOff(profile.emailStatus),
                onUnlessOff(profile.emailAssignments), onUnlessOff(profile.emailProjects),
                onUnlessOff(profile.emailTrackers),    onUnlessOff(profile.emailTaskDueDates)};
    case Family::push:
        return {onUnlessOff(profile.pushComments),    onUnlessOff(profile.pushStatus),
                onUnlessOff(profile.pushAssignments), onUnlessOff(profile.pushProjects),
                onUnlessOff(profile.pushTrackers),    onUnlessOff(profile.pushTaskDueDates)};
    }
    // Reached only with a value outside the enum; every category is then on.
    return {};
}
