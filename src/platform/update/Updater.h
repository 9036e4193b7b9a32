#pragma once

#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <optional>

namespace zelvor::update {

class UpdaterDelegate;

// The self-update machinery as the application drives it. Checks run in the background and
// report through the delegate.
class Updater {
public:
    virtual ~Updater() = default;

    virtual void setDelegate(UpdaterDelegate *delegate) = 0;
    // Starts the updater; false with the reason when it cannot run.
    virtual bool startUpdater(QString *error) = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual bool sessionInProgress() const = 0;
    virtual std::optional<Timestamp> lastUpdateCheckDate() const = 0;
    virtual void checkForUpdatesInBackground() = 0;
    // A check that only gathers what is available.
    virtual void checkForUpdateInformation() = 0;
    // A check the user asked for; its outcome is shown to the user.
    virtual void checkForUpdates() = 0;
};

} // namespace zelvor::update
