#pragma once

#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>

#include <memory>

class ActivityFeedViewModel;
class MacDataStore;

// Makes the Activity page's model wired to the store for the signed-in user and hydrated once,
// so a page opened on a ready store shows its timeline in the first frame.
class ActivityFeedViewModelFactory {
public:
    static std::unique_ptr<ActivityFeedViewModel> make(MacDataStore &store, const QUuid &user,
                                                       TaskPageEnvironment environment);
};
