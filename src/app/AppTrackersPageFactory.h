#pragma once

#include "ui/trackers/TrackersPageFactory.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

class DirectoryStore;
class MacDataStore;
class MacDayClock;

// The application's Trackers page and project Trackers cards: their models over its workspace
// store and backend client, the day clock, and the people directory for permissions and owners.
class AppTrackersPageFactory final : public TrackersPageFactory {
public:
    struct Services {
        MacDataStore &store;
        DirectoryStore &directory;
        MacDayClock &dayClock;
        TaskPageEnvironment environment;
    };

    explicit AppTrackersPageFactory(Services services) : m_services(std::move(services)) { }

    MacTrackersPage::Parts trackersPageParts(const QUuid &user) override;
    std::optional<MacProjectCycleTrackersSection::Parts> projectTrackersParts(const QUuid &user,
                                                                              const QUuid &projectId) override;

private:
    std::optional<QString> viewerOrgName() const;

    Services m_services;
};
