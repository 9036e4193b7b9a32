/*
 * Builds the Trackers page and the cycle trackers section of a project page for a user. Both
 * models are wired to and hydrated from the workspace store, and both carry the viewer's
 * organisation name from the directory. The page uses the environment's calendar, while the
 * section's calendar is tied to the project page's day clock. The section is made only for a
 * project the user owns.
 */
#include "app/AppTrackersPageFactory.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "store/MacStoreModelWiring.h"
#include "ui/projectpage/MacProjectPageClock.h"

// Empty when the directory has no current user profile; otherwise the profile's organisation name.
std::optional<QString> AppTrackersPageFactory::viewerOrgName() const
{
    const std::optional<Profile> &profile = m_services.directory.currentUserProfile();
    return profile ? profile->organizationName : std::nullopt;
}

MacTrackersPage::Parts AppTrackersPageFactory::trackersPageParts(const QUuid &user)
{
    TrackersServices services;
    services.client = m_services.environment.client;
    // The user id is pinned to the page's user rather than read from the session, so the model
    // keeps this user even if the signed-in user changes.
    services.currentUserId = [user] { return std::optional<QUuid>(user); };
    services.calendar = m_services.environment.calendar;
    MacTrackersPage::Parts parts;
    parts.userId = user;
    parts.model = std::make_unique<TrackersViewModel>(services);
    // The cycle tracker source is set before wiring and hydration.
    parts.model->setCycleTrackerStore(m_services.store.makeCycleTrackerStoreSource(user));
    MacStoreModelWiring::wireAndHydrate(m_services.store, *parts.model, user);
    parts.store = &m_services.store;
    parts.dayClock = &m_services.dayClock;
    parts.viewerOrgName = viewerOrgName();
    parts.calendar = m_services.environment.calendar;
    return parts;
}

std::optional<MacProjectCycleTrackersSection::Parts>
AppTrackersPageFactory::projectTrackersParts(const QUuid &user, const QUuid &projectId)
{
    // Same ownership scan as the project page: an unknown project, or one the user does not own,
    // yields nullopt.
    for (const Project &project : m_services.store.projectsForOwner(user)) {
        if (project.id != projectId)
            continue;
        MacProjectCycleTrackersModel::Services services;
        services.client = m_services.environment.client;
        // The card is part of the project page: its rows, counts and saves take the page's present.
        services.calendar = MacProjectPageClock::pageCalendar(m_services.environment.calendar, &m_services.dayClock);
        MacProjectCycleTrackersSection::Parts parts;
        parts.model = std::make_unique<MacProjectCycleTrackersModel>(project, user, services);
        MacStoreModelWiring::wireAndHydrate(m_services.store, *parts.model, user);
        parts.store = &m_services.store;
        parts.dayClock = &m_services.dayClock;
        parts.viewerOrgName = viewerOrgName();
        // The section's candidates are the directory's members of this project, captured when the
        // parts are built.
        parts.candidates = m_services.directory.projectMembers(project);
        return parts;
    }
    return std::nullopt;
}
