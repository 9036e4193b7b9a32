#pragma once

#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>

#include <memory>

class MacDataStore;
class NotificationsViewModel;

// The one way a notifications model is made: wired to the store for the signed-in user (its task
// source and its notification list) and hydrated once, so a view opened on a ready store shows its
// notifications in the first frame.
class NotificationsViewModelFactory {
public:
    static std::unique_ptr<NotificationsViewModel> make(MacDataStore &store, const QUuid &user,
                                                        TaskPageEnvironment environment);
};
