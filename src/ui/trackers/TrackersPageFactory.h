#pragma once

#include "ui/trackers/MacProjectCycleTrackersSection.h"
#include "ui/trackers/MacTrackersPage.h"

#include <QtCore/QUuid>

#include <optional>

// Makes what the Trackers page and a project page's Trackers card stand on. The application hands
// its factory, over its own store and services, to the QML engine (QmlEngineServices); a test or
// a benchmark hands over another. GUI thread.
class TrackersPageFactory {
public:
    virtual ~TrackersPageFactory() = default;

    // The Trackers page of `user`, before the shell's session and sections are added.
    virtual MacTrackersPage::Parts trackersPageParts(const QUuid &user) = 0;
    // The Trackers card of the project; none when the user's workspace does not hold it.
    virtual std::optional<MacProjectCycleTrackersSection::Parts> projectTrackersParts(const QUuid &user,
                                                                                      const QUuid &projectId) = 0;
};
